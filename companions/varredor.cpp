// quelvanos-sweep: the navigation rule over every target, every start and many worlds, written as
// a table (sweep.csv), a map (sweep.png) and a page (sweep.html).
#include "escrita.h"
#include "execucao_varredura.h"
#include "grafico_manchas.h"
#include "inicio.h"
#include "mapa.h"
#include "mensagens.h"
#include "opcoes.h"
#include "pagina_varredura.h"
#include "quelvano.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <zlib.h>
#include <zstd.h>

namespace {

const char *const kUso =
    "usage: quelvanos-sweep [--vary target|start|none] [--start X,Y] [--target X,Y]\n"
    "                       [--stride S] [--seed N | --seeds A-B] [--patches N|A-B|A-B:S]\n"
    "                       [--jobs N] [--shard K/N] [--table csv|zstd|gzip|none] [--out DIR]\n"
    "       quelvanos-sweep --from TABLE [--vary target|start] [--out DIR]\n"
    "\n"
    "Walks the robot, exactly as the program does, to the end of every walk of a sweep and\n"
    "writes into DIR (default: the current directory):\n"
    "  sweep.csv   one row per walk: seed, start, target, how it ended, steps, end, cycle,\n"
    "              patches\n"
    "  sweep.png   the map: each swept point in the colour of its end\n"
    "  sweep.svg   with more than one patch count: how the walks end against the count\n"
    "  sweep.html  the map (and the chart) with legend and summary; hover for the figures\n"
    "A run that writes fewer of these (--vary none, --shard, --table, --from) removes the others\n"
    "from DIR (but not the table --from draws from), so DIR never holds two runs' files.\n"
    "\n"
    "  --vary WHAT     target (default): every target from the start; start: every start\n"
    "                  toward the target; none: just the one walk (no map)\n"
    "  --start X,Y     the start, 0 to 599 each (default 16,300)\n"
    "  --target X,Y    the target, 0 to 599 each (default 530,280)\n"
    "  --stride S      the varied point's x and y run 0, S, 2S, ... up to 599; 1 to 600\n"
    "                  (default 10)\n"
    "  --seed N        the world's seed, 0 to 4294967295 (default 87)\n"
    "  --seeds A-B     every seed from A to B, each its own world\n"
    "  --patches P     vegetation patches in each world, 0 to 100000 (default 300, the\n"
    "                  program's): N, every count from A to B (A-B), or A, A + S, ... up to B\n"
    "                  (A-B:S); each count and seed is a world of its own\n"
    "  --jobs N        threads, 1 to 4096 (default: every core it may run on); the files are\n"
    "                  the same for any N\n"
    "  --shard K/N     walk only the K-th of N equal blocks of the rows and write only its\n"
    "                  sweep.csv; the N tables, headers but the first dropped, are the whole one\n"
    "  --table FORM    the table as sweep.csv (csv, the default), compressed as sweep.csv.zst\n"
    "                  (zstd) or sweep.csv.gz (gzip), or not at all (none: the map and the\n"
    "                  page alone)\n"
    "  --from TABLE    draw sweep.png and sweep.html from a whole sweep's table (as csv,\n"
    "                  zstd or gzip; a pipe too, such as /dev/stdin)\n"
    "  --out DIR       folder to write into; it must exist\n"
    "  --help          this text\n"
    "  --version       the version\n";

struct pedido {
    std::string pasta = ".";
    std::string varia;
    std::string de_tabela;
    int xi = -1, yi = -1, xf = -1, yf = -1;
    int passo = 0;
    long long semente = -1;
    long long semente_a = -1, semente_b = -1;
    long long manchas_a = -1, manchas_b = -1, manchas_passo = 1;
    unsigned tarefas = 0;
    long long parte = 0, partes = 0;
    std::string tabela;
};

pedido le_pedido(int argc, char *argv[]) {
    pedido p;
    opcoes o(kUso, "the folder goes after --out, the table after --from");
    o.texto("--out", "a folder", p.pasta);
    o.escolha("--vary", {"target", "start", "none"}, p.varia);
    o.ponto("--start", p.xi, p.yi);
    o.ponto("--target", p.xf, p.yf);
    o.inteiro("--stride", 1, 600, p.passo);
    o.inteiro("--seed", 0LL, 4294967295LL, p.semente);
    o.faixa("--seeds", 0, 4294967295LL, p.semente_a, p.semente_b);
    o.serie("--patches", 0, terreno::MAX_MANCHAS, p.manchas_a, p.manchas_b, p.manchas_passo);
    o.inteiro("--jobs", 1u, 4096u, p.tarefas);
    o.parte("--shard", 1000000, p.parte, p.partes);
    o.texto("--from", "a table", p.de_tabela);
    o.escolha("--table", {"csv", "zstd", "gzip", "none"}, p.tabela);
    o.le(argc, argv);
    if (p.semente >= 0 && p.semente_a >= 0) mensagens::uso("--seed and --seeds do not go together");
    if (!p.de_tabela.empty()) {
        const char *sozinha = p.xi >= 0          ? "--start"
                              : p.xf >= 0        ? "--target"
                              : p.passo > 0      ? "--stride"
                              : p.semente >= 0   ? "--seed"
                              : p.semente_a >= 0 ? "--seeds"
                              : p.manchas_a >= 0 ? "--patches"
                              : p.tarefas > 0    ? "--jobs"
                              : p.partes > 0     ? "--shard"
                                                 : nullptr;
        if (sozinha != nullptr)
            mensagens::uso(std::string(sozinha) + " does not go with --from: the table says it");
        if (p.varia == "none") mensagens::uso("--from draws a map, which --vary none has not");
        if (!p.tabela.empty())
            mensagens::uso("--table does not go with --from, which writes no table");
    }
    if (p.tabela == "none" && (p.varia == "none" || p.partes > 0))
        mensagens::uso(std::string("--table none leaves nothing to write with ") +
                       (p.partes > 0 ? "--shard" : "--vary none") + ", which has no map");
    if (p.varia == "start" && p.xi >= 0)
        mensagens::uso("--start does not go with --vary start: the start is what varies");
    if ((p.varia.empty() || p.varia == "target") && p.xf >= 0)
        mensagens::uso("--target does not go with --vary target: the target is what varies");
    return p;
}

tabela_varredura::plano plano_de(const pedido &p) {
    tabela_varredura::plano q;
    const quelvano padrao;
    q.o_que = p.varia == "start"  ? tabela_varredura::varia::partida
              : p.varia == "none" ? tabela_varredura::varia::nenhum
                                  : tabela_varredura::varia::alvo;
    q.passo = p.passo > 0 ? p.passo : 10;
    q.semente_a = q.semente_b = inicio::SEMENTE_PADRAO;
    if (p.semente >= 0) q.semente_a = q.semente_b = static_cast<unsigned>(p.semente);
    if (p.semente_a >= 0) {
        q.semente_a = static_cast<unsigned>(p.semente_a);
        q.semente_b = static_cast<unsigned>(p.semente_b);
    }
    if (p.manchas_a >= 0) {
        // The last count is the last the step reaches: 0-100:30 is 0, 30, 60 and 90.
        q.manchas_a = static_cast<int>(p.manchas_a);
        q.manchas_passo = static_cast<int>(p.manchas_passo);
        q.manchas_b =
            q.manchas_a +
            static_cast<int>((p.manchas_b - p.manchas_a) / p.manchas_passo) * q.manchas_passo;
    }
    // Only the fixed point is kept; the varied one comes from each row.
    q.xi = q.o_que == tabela_varredura::varia::partida ? 0 : p.xi >= 0 ? p.xi : padrao.xi;
    q.yi = q.o_que == tabela_varredura::varia::partida ? 0 : p.yi >= 0 ? p.yi : padrao.yi;
    q.xf = q.o_que == tabela_varredura::varia::alvo ? 0 : p.xf >= 0 ? p.xf : padrao.xf;
    q.yf = q.o_que == tabela_varredura::varia::alvo ? 0 : p.yf >= 0 ? p.yf : padrao.yf;
    return q;
}

// The cores this process may run on (taskset, cgroups' cpusets), not merely those the machine has.
unsigned nucleos() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

// A progress line on standard error, only when it is a terminal.
execucao_varredura::progresso progresso_no_terminal() {
    if (isatty(STDERR_FILENO) != 1) return nullptr;
    return [](std::uint64_t feitas, std::uint64_t total) {
        std::fprintf(stderr, "\r%s: %llu of %llu walks", mensagens::programa().c_str(),
                     static_cast<unsigned long long>(feitas),
                     static_cast<unsigned long long>(total));
        if (feitas == total) std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    };
}

// The table's bytes on their way into its file: as they are, or through a zstd or gzip stream
// (one frame or member, as any reader of either takes it).
class saida_da_tabela {
  public:
    enum class forma { csv, zstd, gzip };

    saida_da_tabela(std::FILE *f, forma como, unsigned tarefas) : f_(f), como_(como) {
        if (como_ == forma::zstd) {
            z_ = ZSTD_createCCtx();
            if (z_ == nullptr) throw std::bad_alloc();
            ZSTD_CCtx_setParameter(z_, ZSTD_c_compressionLevel, 3);
            ZSTD_CCtx_setParameter(z_, ZSTD_c_checksumFlag, 1);
            // Compressed on threads of zstd's own where the library has them (the walks leave
            // the main thread free to feed them); without them this fails and one thread does it.
            ZSTD_CCtx_setParameter(z_, ZSTD_c_nbWorkers, static_cast<int>(std::min(tarefas, 8u)));
        } else if (como_ == forma::gzip) {
            // 15 bits of window, plus 16: a gzip header and trailer around the deflate stream.
            if (deflateInit2(&g_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                             Z_DEFAULT_STRATEGY) != Z_OK)
                throw std::bad_alloc();
            g_aberto_ = true;
        }
        buffer_.resize(1 << 17);
    }
    ~saida_da_tabela() {
        if (z_ != nullptr) ZSTD_freeCCtx(z_);
        if (g_aberto_) deflateEnd(&g_);
    }
    saida_da_tabela(const saida_da_tabela &) = delete;
    saida_da_tabela &operator=(const saida_da_tabela &) = delete;

    bool escreve(const char *dados, std::size_t n, std::string &erro) {
        return passa(dados, n, false, erro);
    }
    // The end of the stream (the frame's or member's trailer).
    bool termina(std::string &erro) { return passa(nullptr, 0, true, erro); }

  private:
    bool grava(const char *dados, std::size_t n, std::string &erro) {
        if (std::fwrite(dados, 1, n, f_) != n) {
            erro = std::strerror(errno);
            return false;
        }
        escritos_ += n;
        // The disk is set to work on the table as it grows, a few megabytes at a time, so that
        // the sync at its end (which the commit waits for) has only its last part to write; the
        // data is the same, and a failure still shows at that sync.
        if (escritos_ - adiantados_ >= kAdianta) {
            sync_file_range(fileno(f_), static_cast<off_t>(adiantados_),
                            static_cast<off_t>(escritos_ - adiantados_), SYNC_FILE_RANGE_WRITE);
            adiantados_ = escritos_;
        }
        return true;
    }
    bool passa(const char *dados, std::size_t n, bool fim, std::string &erro) {
        if (como_ == forma::csv) return n == 0 || grava(dados, n, erro);
        if (como_ == forma::zstd) {
            ZSTD_inBuffer entra{dados, n, 0};
            for (;;) {
                ZSTD_outBuffer sai{buffer_.data(), buffer_.size(), 0};
                const std::size_t falta =
                    ZSTD_compressStream2(z_, &sai, &entra, fim ? ZSTD_e_end : ZSTD_e_continue);
                if (ZSTD_isError(falta)) {
                    erro = std::string("zstd: ") + ZSTD_getErrorName(falta);
                    return false;
                }
                if (!grava(buffer_.data(), sai.pos, erro)) return false;
                if (fim ? falta == 0 : entra.pos == entra.size) return true;
            }
        }
        g_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados));
        g_.avail_in = static_cast<uInt>(n);
        for (;;) {
            g_.next_out = reinterpret_cast<Bytef *>(buffer_.data());
            g_.avail_out = static_cast<uInt>(buffer_.size());
            const int r = deflate(&g_, fim ? Z_FINISH : Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR) {
                erro = "zlib could not compress";
                return false;
            }
            if (!grava(buffer_.data(), buffer_.size() - g_.avail_out, erro)) return false;
            if (fim ? r == Z_STREAM_END : g_.avail_in == 0 && g_.avail_out != 0) return true;
        }
    }

    static constexpr std::uint64_t kAdianta = 4 << 20;
    std::FILE *f_;
    forma como_;
    std::uint64_t escritos_ = 0;
    std::uint64_t adiantados_ = 0;
    ZSTD_CCtx *z_ = nullptr;
    z_stream g_{};
    bool g_aberto_ = false;
    std::vector<char> buffer_;
};

escrita::escritor texto(const std::string &conteudo) {
    return [&conteudo](std::FILE *a, std::string &erro) {
        const bool ok = std::fwrite(conteudo.data(), 1, conteudo.size(), a) == conteudo.size();
        if (!ok) erro = std::strerror(errno);
        return ok;
    };
}

// A table's bytes on their way to the reader: as they are, or out of the zstd frames or gzip
// members --table writes them in (or several one after another, as cat joins them), told apart by
// their first bytes as zstd -dc and gzip -dc tell them. A CSV table begins with its header (or a
// byte-order mark), never with either mark.
class entrada_da_tabela {
  public:
    entrada_da_tabela() : saida_(1 << 17) {}
    ~entrada_da_tabela() {
        if (z_ != nullptr) ZSTD_freeDCtx(z_);
        if (g_aberto_) inflateEnd(&g_);
    }
    entrada_da_tabela(const entrada_da_tabela &) = delete;
    entrada_da_tabela &operator=(const entrada_da_tabela &) = delete;

    // The next `n` bytes of the file; false at the reader's first fault or the data's, with the
    // reason in `erro`.
    bool passa(const char *dados, std::size_t n, tabela_varredura::leitura &l, std::string &erro) {
        if (forma_ != forma::indecisa) return passa_(dados, n, l, erro);
        // Four bytes tell the forms apart.
        inicio_.append(dados, n);
        if (inicio_.size() < 4) return true;
        decide();
        return passa_guardados(l, erro);
    }
    // The end of the file: false when it ends in the middle of a frame or member.
    bool termina(tabela_varredura::leitura &l, std::string &erro) {
        if (forma_ == forma::indecisa) {
            decide();
            if (!passa_guardados(l, erro)) return false;
        }
        if (!no_meio_) return true;
        erro = forma_ == forma::zstd ? "the zstd data ends in the middle of a frame"
                                     : "the gzip data ends in the middle of a member";
        return false;
    }

  private:
    enum class forma { indecisa, csv, zstd, gzip };

    void decide() {
        const auto byte = [this](std::size_t i) {
            return i < inicio_.size() ? static_cast<unsigned char>(inicio_[i]) : 256u;
        };
        forma_ = byte(0) == 0x28 && byte(1) == 0xB5 && byte(2) == 0x2F && byte(3) == 0xFD
                     ? forma::zstd
                 : byte(0) == 0x1F && byte(1) == 0x8B ? forma::gzip
                                                      : forma::csv;
        if (forma_ == forma::zstd) {
            z_ = ZSTD_createDCtx();
            if (z_ == nullptr) throw std::bad_alloc();
        } else if (forma_ == forma::gzip) {
            // 15 bits of window, plus 16: a gzip header and trailer around the deflate stream.
            if (inflateInit2(&g_, 15 + 16) != Z_OK) throw std::bad_alloc();
            g_aberto_ = true;
        }
    }
    bool passa_guardados(tabela_varredura::leitura &l, std::string &erro) {
        std::string guardados;
        guardados.swap(inicio_);
        return guardados.empty() || passa_(guardados.data(), guardados.size(), l, erro);
    }
    bool passa_(const char *dados, std::size_t n, tabela_varredura::leitura &l, std::string &erro) {
        if (forma_ == forma::csv) return l.le(dados, n, erro);
        if (forma_ == forma::zstd) {
            ZSTD_inBuffer entra{dados, n, 0};
            for (;;) {
                ZSTD_outBuffer sai{saida_.data(), saida_.size(), 0};
                const std::size_t r = ZSTD_decompressStream(z_, &sai, &entra);
                if (ZSTD_isError(r)) {
                    erro = std::string("zstd: ") + ZSTD_getErrorName(r);
                    return false;
                }
                no_meio_ = r != 0;
                if (sai.pos > 0 && !l.le(saida_.data(), sai.pos, erro)) return false;
                if (entra.pos == entra.size && sai.pos < sai.size) return true;
            }
        }
        g_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados));
        g_.avail_in = static_cast<uInt>(n);
        for (;;) {
            g_.next_out = reinterpret_cast<Bytef *>(saida_.data());
            g_.avail_out = static_cast<uInt>(saida_.size());
            const int r = inflate(&g_, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
                erro = std::string("gzip: ") + (g_.msg != nullptr ? g_.msg : "damaged data");
                return false;
            }
            no_meio_ = r != Z_STREAM_END;
            const std::size_t saiu = saida_.size() - g_.avail_out;
            if (saiu > 0 && !l.le(saida_.data(), saiu, erro)) return false;
            // A member ended: another may follow.
            if (r == Z_STREAM_END && inflateReset(&g_) != Z_OK) throw std::bad_alloc();
            if (g_.avail_in == 0 && (r == Z_STREAM_END || g_.avail_out != 0)) return true;
        }
    }

    forma forma_ = forma::indecisa;
    std::string inicio_; // the first bytes, until they tell the form
    std::vector<char> saida_;
    ZSTD_DCtx *z_ = nullptr;
    z_stream g_{};
    bool g_aberto_ = false;
    bool no_meio_ = false; // inside a frame or member
};

// The table --from draws from, read twice and each time a piece at a time, so that no reading
// holds more of it than a row: first through the reader alone, which learns the whole sweep the
// table is (the map, the page and the chart are sized by it) and refuses the table at its first
// fault; then through a new reader, every row handed on in order to what a walked sweep's rows
// feed, so the files are the walked sweep's. Files drawn from a table that changed in between
// would be of neither table, so the second reading must see the very bytes of the first, in a
// file of the same size and modification time. Input that cannot be read twice (a pipe, a FIFO,
// a device) is copied as the first reading goes into a file of no name in the output folder,
// which goes with the process however it ends.
class tabela_de_origem {
  public:
    using recebe = std::function<void(std::uint64_t linha, const caminhada::desfecho &d)>;

    tabela_de_origem(std::string caminho, std::string pasta)
        : caminho_(std::move(caminho)), pasta_(std::move(pasta)),
          fd_(open(caminho_.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) mensagens::falha(caminho_ + ": " + std::strerror(errno));
        if (fstat(fd_, &visto_) != 0) falha_de_leitura(errno);
        // A file that says it is empty may still give bytes (those of /proc, of some FUSE file
        // systems): it is read once too, as a pipe is.
        arquivo_ = S_ISREG(visto_.st_mode) && visto_.st_size > 0;
    }
    ~tabela_de_origem() {
        close(fd_);
        if (copia_ >= 0) close(copia_);
    }
    tabela_de_origem(const tabela_de_origem &) = delete;
    tabela_de_origem &operator=(const tabela_de_origem &) = delete;

    // The first reading: the sweep the table is, or the run ended with the table's first fault.
    tabela_varredura::plano confere(tabela_varredura::varia se_um) {
        tabela_varredura::leitura l(se_um, [](std::uint64_t, const tabela_varredura::plano &,
                                              const caminhada::desfecho &) {});
        std::string erro;
        if (!le(fd_, l, true, crc_, bytes_, erro) || !l.fim(q_, erro))
            mensagens::falha(caminho_ + ": " + erro);
        if (arquivo_) confere_o_arquivo();
        return q_;
    }

    // The second: each row to `r`, in order. The run ends, saying why, when the table is not
    // what the first reading saw; `r` may then have been told rows of another table.
    void percorre(tabela_varredura::varia se_um, const recebe &r) {
        const int fd = copia_ >= 0 ? copia_ : fd_;
        if (lseek(fd, 0, SEEK_SET) != 0) falha_de_leitura(errno);
        const std::uint64_t linhas = q_.linhas();
        tabela_varredura::leitura l(se_um, [&](std::uint64_t k, const tabela_varredura::plano &,
                                               const caminhada::desfecho &d) {
            if (k < linhas) r(k, d);
        });
        std::uint32_t crc = 0;
        std::uint64_t bytes = 0;
        std::string erro;
        tabela_varredura::plano q;
        const bool igual = le(fd, l, false, crc, bytes, erro) && l.fim(q, erro) && crc == crc_ &&
                           bytes == bytes_ && q.o_que == q_.o_que && q.passo == q_.passo &&
                           q.linhas() == linhas;
        if (!igual) mudou();
        if (arquivo_) confere_o_arquivo();
    }

  private:
    [[noreturn]] void falha_de_leitura(int erro) const {
        mensagens::falha(caminho_ + ": " + std::strerror(erro != 0 ? erro : EIO));
    }
    [[noreturn]] void mudou() const {
        mensagens::falha(caminho_ + ": the table changed while it was read (--from reads it "
                                    "twice); nothing was written");
    }
    // The file as it was when opened: its size the bytes read, its inode and times the same.
    void confere_o_arquivo() const {
        struct stat agora {};
        if (fstat(fd_, &agora) != 0) falha_de_leitura(errno);
        if (agora.st_dev != visto_.st_dev || agora.st_ino != visto_.st_ino ||
            agora.st_size != visto_.st_size ||
            static_cast<std::uint64_t>(agora.st_size) != bytes_ ||
            agora.st_mtim.tv_sec != visto_.st_mtim.tv_sec ||
            agora.st_mtim.tv_nsec != visto_.st_mtim.tv_nsec)
            mudou();
    }
    // Writes the piece into the copy, made at the first piece.
    void copia(const char *dados, std::size_t n) {
        if (copia_ < 0) copia_ = escrita::sem_nome(pasta_, "sweep.csv");
        while (copia_ >= 0 && n > 0) {
            errno = 0;
            const ssize_t k = write(copia_, dados, n);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) break;
            dados += k;
            n -= static_cast<std::size_t>(k);
        }
        if (copia_ < 0 || n > 0)
            mensagens::falha(pasta_ + ": " + std::strerror(errno != 0 ? errno : EIO) +
                             " (keeping a copy of " + caminho_ + ", which can be read only once)");
    }
    // Every byte of `fd` from where it stands through `l` (and, in the first reading of input
    // that is read only once, into the copy), with their count and CRC-32. False with the reader's
    // reason in `erro` at the table's first fault.
    bool le(int fd, tabela_varredura::leitura &l, bool primeira, std::uint32_t &crc,
            std::uint64_t &bytes, std::string &erro) {
        std::vector<char> pedaco(1 << 16);
        entrada_da_tabela entrada;
        crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
        bytes = 0;
        for (;;) {
            const ssize_t n = read(fd, pedaco.data(), pedaco.size());
            if (n < 0 && errno == EINTR) continue;
            // A folder opens, then fails its first read: that reason, not the header's.
            if (n < 0) falha_de_leitura(errno);
            if (n == 0) return entrada.termina(l, erro);
            const auto k = static_cast<std::size_t>(n);
            if (primeira && !arquivo_) copia(pedaco.data(), k);
            crc = static_cast<std::uint32_t>(
                crc32(crc, reinterpret_cast<const Bytef *>(pedaco.data()), static_cast<uInt>(k)));
            bytes += k;
            if (!entrada.passa(pedaco.data(), k, l, erro)) return false;
        }
    }

    std::string caminho_;
    std::string pasta_;
    int fd_;
    int copia_ = -1;
    struct stat visto_ {};
    bool arquivo_ = false; // a regular file, which can be read again
    tabela_varredura::plano q_;
    std::uint32_t crc_ = 0;
    std::uint64_t bytes_ = 0;
};

// For the suite only: QUELVANOS_SWEEP_PAGE_ROWS, when set, is the most walks a page carries row by
// row in place of the 16,000,000 of a real sweep, so that a test of the page of per-point figures
// (and of its memory) runs a small sweep, in seconds even under a sanitizer.
void limite_da_pagina() {
    const char *v = std::getenv("QUELVANOS_SWEEP_PAGE_ROWS");
    if (v == nullptr) return;
    char *fim = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(v, &fim, 10);
    if (*v < '0' || *v > '9' || *fim != '\0' || errno != 0)
        mensagens::uso("QUELVANOS_SWEEP_PAGE_ROWS takes a whole number of walks, not '" +
                       std::string(v) + "'");
    pagina_varredura::limite_de_linhas(n);
}

// Whether the two paths name one file (through links too).
bool mesmo_arquivo(const std::string &a, const std::string &b) {
    struct stat sa {};
    struct stat sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// What the rows of a sweep leave for the files and the summary, taken block by block as they are
// walked (and the table written) or read again from a table: the map's and the page's
// accumulators and the ends' counts.
struct colheita {
    colheita(const tabela_varredura::plano &q, bool desenha, bool com_pagina, bool grafico)
        : mapa_(desenha ? std::make_unique<mapa::acumulador>(q) : nullptr),
          pagina_(com_pagina ? std::make_unique<pagina_varredura::acumulador>(q) : nullptr),
          mundos_(grafico ? grafico_manchas::vazios(q) : std::vector<grafico_manchas::mundo>()),
          pontos_(q.pontos()) {}
    void recebe(const execucao_varredura::bloco &b) {
        for (std::size_t i = 0; i < b.fins.size(); i++) {
            const caminhada::desfecho &d = b.fins[i];
            conta_.conta(d);
            if (!mundos_.empty()) mundos_[(b.primeira + i) / pontos_].conta(d);
            if (mapa_ == nullptr) continue;
            mapa_->recebe(b.primeira + i, d);
            if (pagina_ != nullptr && erro_.empty()) pagina_->recebe(b.primeira + i, d, erro_);
        }
    }
    std::unique_ptr<mapa::acumulador> mapa_;
    std::unique_ptr<pagina_varredura::acumulador> pagina_;
    tabela_varredura::contagem conta_;
    // Across patch counts, each world's figures for the chart.
    std::vector<grafico_manchas::mundo> mundos_;
    std::uint64_t pontos_;
    std::string erro_;
};

// A thread joined when this goes, whichever way its scope is left.
struct junta_no_fim {
    explicit junta_no_fim(std::thread &t) : t_(t) {}
    ~junta_no_fim() {
        if (t_.joinable()) t_.join();
    }
    junta_no_fim(const junta_no_fim &) = delete;
    junta_no_fim &operator=(const junta_no_fim &) = delete;
    std::thread &t_;
};

// The map's side in pixels.
constexpr int kLado = 600;

// What the files after the table are made of: the map drawn and encoded as PNG, the page's parts
// and the chart. The map's rows are drawn and compressed on a thread of its own while the walks
// still run, as the rows that settle them come in; the page's parts and the chart need the whole
// sweep, so each starts on a thread of its own as soon as the last row is in, while the table
// is finished, flushed and synced. A file's writer then only waits for its part. Where the
// system starts no thread, the part is made when it is asked for, as it was before.
class acabamento {
  public:
    acabamento(const tabela_varredura::plano &q, const colheita &c, bool desenha, bool grafico)
        : q_(q), c_(c), desenha_(desenha), grafico_(grafico) {
        if (desenha_) inicia(partes_[0], [this] { faz_mapa(); });
    }
    ~acabamento() {
        {
            const std::lock_guard<std::mutex> trava(m_);
            parar_ = true;
            novidade_.notify_all();
        }
        for (parte &p : partes_)
            if (p.fio.joinable()) p.fio.join();
    }
    acabamento(const acabamento &) = delete;
    acabamento &operator=(const acabamento &) = delete;

    // After each block taken in (on the thread that takes them): the map's rows it settles.
    void recebeu() {
        if (!desenha_) return;
        const std::lock_guard<std::mutex> trava(m_);
        escala_ = c_.mapa_->escala_();
        recebidas_ = c_.mapa_->recebidas();
        novas_++;
        novidade_.notify_all();
    }
    // Once every row is in (again and again, it starts them only once).
    void comeca() {
        if (comecou_) return;
        comecou_ = true;
        if (desenha_) {
            const std::lock_guard<std::mutex> trava(m_);
            escala_ = c_.mapa_->escala_();
            recebidas_ = c_.mapa_->recebidas();
            todas_ = true;
            novidade_.notify_all();
        }
        if (desenha_) inicia(partes_[1], [this] { faz_pagina(); });
        if (grafico_) inicia(partes_[2], [this] { svg_ = grafico_manchas::svg(c_.mundos_); });
    }
    // The map's PNG bytes; false with the reason in `erro` when libpng failed. Rethrows what
    // its making threw.
    bool png(const std::string *&bytes, std::string &erro) {
        espera(partes_[0]);
        bytes = &png_;
        erro = erro_png_;
        return erro_png_.empty();
    }
    const pagina_varredura::partes &pagina() {
        espera(partes_[1]);
        return pagina_;
    }
    const std::string &svg() {
        espera(partes_[2]);
        return svg_;
    }

  private:
    struct parte {
        std::function<void()> corpo;
        std::thread fio;
        std::exception_ptr erro;
        bool feita = false;
    };
    void inicia(parte &p, std::function<void()> corpo) {
        p.corpo = [&p, corpo = std::move(corpo)] {
            try {
                corpo();
            } catch (...) {
                p.erro = std::current_exception();
            }
        };
        try {
            p.fio = escrita::fio(p.corpo);
        } catch (const std::system_error &) {
            // Made on the thread that asks for it.
        }
    }
    void espera(parte &p) {
        comeca();
        if (!p.feita) {
            if (p.fio.joinable()) {
                p.fio.join();
            } else if (p.corpo) {
                p.corpo();
            }
            p.feita = true;
        }
        if (p.erro != nullptr) std::rethrow_exception(p.erro);
    }
    void faz_mapa() {
        std::unique_ptr<varredura::mundo> mundo;
        if (q_.mundos() == 1)
            mundo = std::make_unique<varredura::mundo>(q_.semente_a, q_.manchas_a);
        mapa::png_aos_poucos png(q_, *c_.mapa_, mundo.get());
        // Rows of several worlds are settled by the last world's rows and keep their colours;
        // those of one world take theirs from its fewest and most steps, which the last rows of
        // a sweep often change (its far targets' walks are its longest), so they wait for all.
        const bool aos_poucos = q_.mundos() > 1;
        std::string erro;
        std::unique_lock<std::mutex> trava(m_);
        std::uint64_t vistas = 0;
        for (;;) {
            novidade_.wait(trava,
                           [&] { return parar_ || todas_ || (aos_poucos && novas_ != vistas); });
            if (parar_) return;
            vistas = novas_;
            const mapa::escala escala = escala_;
            const std::uint64_t recebidas = recebidas_;
            const bool todas = todas_;
            trava.unlock();
            if (todas) {
                // What the picture says of itself: the whole sweep's scale and counts.
                const std::string resumo = c_.conta_.total().texto();
                // One world's rows, all still to do, are drawn on a thread of their own a little
                // ahead of their compression, which takes several times as long.
                std::vector<std::uint8_t> rgb;
                std::atomic<int> desenhadas{0};
                std::thread desenho;
                const junta_no_fim j(desenho);
                mapa::png_aos_poucos::fonte linhas;
                if (!aos_poucos) {
                    rgb.resize(static_cast<std::size_t>(kLado) * kLado * 3);
                    try {
                        desenho = escrita::fio([&] {
                            for (int y = 0; y < kLado; y++) {
                                mapa::desenha_linha(q_, *c_.mapa_, escala, recebidas, mundo.get(),
                                                    y,
                                                    &rgb[static_cast<std::size_t>(y) * kLado * 3]);
                                desenhadas.store(y + 1, std::memory_order_release);
                            }
                        });
                        linhas = [&](int y) {
                            while (desenhadas.load(std::memory_order_acquire) <= y)
                                std::this_thread::yield();
                            return &rgb[static_cast<std::size_t>(y) * kLado * 3];
                        };
                    } catch (const std::system_error &) {
                        // Drawn by the thread that compresses them.
                    }
                }
                if (!png.termina(escala, recebidas, mapa::textos_de(q_, escala, resumo), png_, erro,
                                 linhas))
                    erro_png_ = erro.empty() ? "libpng failed" : erro;
                return;
            }
            if (!png.avanca(escala, recebidas, erro)) {
                erro_png_ = erro.empty() ? "libpng failed" : erro;
                return;
            }
            trava.lock();
        }
    }
    void faz_pagina() {
        // A row the page could not pack leaves the page unmade: its writer says why.
        if (c_.erro_.empty()) pagina_ = c_.pagina_->parte(c_.mapa_->escala_(), c_.conta_.total());
    }

    const tabela_varredura::plano &q_;
    const colheita &c_;
    bool desenha_;
    bool grafico_;
    bool comecou_ = false;
    // What the map's thread is told: the rows in so far and their scale, whether they are all
    // in, whether to stop (the run ends before its files are made).
    std::mutex m_;
    std::condition_variable novidade_;
    mapa::escala escala_;
    std::uint64_t recebidas_ = 0;
    std::uint64_t novas_ = 0;
    bool todas_ = false;
    bool parar_ = false;
    parte partes_[3];
    std::string png_;
    std::string erro_png_;
    pagina_varredura::partes pagina_;
    std::string svg_;
};

// The blocks' figures taken in (colheita::recebe, then acabamento::recebeu, and the rest started
// after the last row) on a thread of their own, in the order the blocks are handed over, while
// the thread that hands them over writes the table: one thread doing both held the walks back,
// which may run only so far ahead of what has been handed over. Where the system starts no
// thread, each block is taken in as it comes.
class colhedor {
  public:
    colhedor(colheita &c, acabamento &resto, std::uint64_t fim) : c_(c), resto_(resto), fim_(fim) {
        // Room for the largest block, taken before the walks start: once their threads have
        // taken what a limit on the address space leaves, nothing more may be there to take.
        for (execucao_varredura::bloco &l : lugares_)
            l.fins.reserve(execucao_varredura::linhas_por_bloco);
        b_.fins.reserve(execucao_varredura::linhas_por_bloco);
        try {
            fio_ = escrita::fio([this] { colhe(); });
        } catch (const std::system_error &) {
        }
    }
    ~colhedor() {
        para();
        if (fio_.joinable()) fio_.join();
    }
    colhedor(const colhedor &) = delete;
    colhedor &operator=(const colhedor &) = delete;

    // A block handed over (its rows are copied: the block itself goes back to the walks).
    void recebe(const execucao_varredura::bloco &b) {
        if (!fio_.joinable()) {
            toma(b);
            return;
        }
        std::unique_lock<std::mutex> trava(m_);
        vaga_.wait(trava, [&] { return parar_ || erro_ != nullptr || n_ < kLugares; });
        if (erro_ != nullptr) std::rethrow_exception(erro_);
        if (parar_) return;
        execucao_varredura::bloco &l = lugares_[(primeiro_ + n_) % kLugares];
        l.primeira = b.primeira;
        l.fins.assign(b.fins.begin(), b.fins.end());
        n_++;
        pronto_.notify_all();
    }
    // Once every block is handed over: waits until all are taken in, and raises what taking
    // them in raised.
    void termina() {
        if (fio_.joinable()) {
            {
                std::unique_lock<std::mutex> trava(m_);
                acabou_ = true;
                pronto_.notify_all();
            }
            fio_.join();
        }
        if (erro_ != nullptr) std::rethrow_exception(erro_);
    }

  private:
    // Enough to ride out the hand-over's unevenness; each holds one block's ends.
    static constexpr std::size_t kLugares = 8;

    void toma(const execucao_varredura::bloco &b) {
        c_.recebe(b);
        resto_.recebeu();
        if (b.primeira + b.fins.size() == fim_) resto_.comeca();
    }
    void para() {
        const std::lock_guard<std::mutex> trava(m_);
        parar_ = true;
        pronto_.notify_all();
        vaga_.notify_all();
    }
    void colhe() {
        try {
            for (;;) {
                {
                    std::unique_lock<std::mutex> trava(m_);
                    pronto_.wait(trava, [&] { return parar_ || acabou_ || n_ > 0; });
                    if (n_ == 0) return;
                    if (parar_) return;
                    // Taken out of its place while it is taken in: no other thread touches it.
                    std::swap(b_, lugares_[primeiro_]);
                }
                toma(b_);
                const std::lock_guard<std::mutex> trava(m_);
                primeiro_ = (primeiro_ + 1) % kLugares;
                n_--;
                vaga_.notify_all();
            }
        } catch (...) {
            const std::lock_guard<std::mutex> trava(m_);
            erro_ = std::current_exception();
            vaga_.notify_all();
        }
    }

    colheita &c_;
    acabamento &resto_;
    std::uint64_t fim_;
    std::thread fio_;
    std::mutex m_;
    std::condition_variable pronto_, vaga_;
    execucao_varredura::bloco lugares_[kLugares];
    execucao_varredura::bloco b_;
    std::size_t primeiro_ = 0, n_ = 0;
    bool parar_ = false, acabou_ = false;
    std::exception_ptr erro_;
};

int varre(int argc, char *argv[]) {
    const pedido p = le_pedido(argc, argv);
    limite_da_pagina();
    if (const int erro = escrita::verifica_pasta(p.pasta))
        mensagens::falha(p.pasta + ": " + std::strerror(erro) +
                         " (--out takes an existing folder)");
    escrita::protege_sinais();
    const auto comeco = std::chrono::steady_clock::now();

    tabela_varredura::plano q;
    std::unique_ptr<tabela_de_origem> origem;
    std::string quais;
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    const unsigned tarefas = p.tarefas > 0 ? p.tarefas : nucleos();
    const bool de_tabela = !p.de_tabela.empty();
    const auto se_um =
        p.varia == "start" ? tabela_varredura::varia::partida : tabela_varredura::varia::alvo;
    if (de_tabela) {
        origem = std::make_unique<tabela_de_origem>(p.de_tabela, p.pasta);
        q = origem->confere(se_um);
    } else {
        q = plano_de(p);
        fim = q.linhas();
        if (p.partes > 0) {
            tabela_varredura::fatia(q.linhas(), static_cast<std::uint64_t>(p.parte),
                                    static_cast<std::uint64_t>(p.partes), inicio, fim);
            quais = "shard " + std::to_string(p.parte) + "/" + std::to_string(p.partes) + ": ";
        }
    }

    // The map and the page need the whole sweep; a shard and a single walk have neither.
    const bool desenha = p.partes == 0 && q.o_que != tabela_varredura::varia::nenhum;
    const bool com_tabela = !de_tabela && p.tabela != "none";
    const std::string nome_da_tabela = p.tabela == "zstd"   ? "sweep.csv.zst"
                                       : p.tabela == "gzip" ? "sweep.csv.gz"
                                                            : "sweep.csv";
    // Said, so that a page that shows no rows is no surprise: where the rows are instead.
    if (desenha && !pagina_varredura::cabe(q)) {
        const std::string linhas = de_tabela ? "the rows are in " + mensagens::visivel(p.de_tabela)
                                   : com_tabela ? "the rows are in " + nome_da_tabela
                                                : "and no table keeps the rows";
        std::fprintf(stderr,
                     "%s: %llu walks are more than a page carries row by row (at most %llu): "
                     "sweep.html shows each point's figures over its %llu world%s, %s\n",
                     mensagens::programa().c_str(), static_cast<unsigned long long>(q.linhas()),
                     static_cast<unsigned long long>(pagina_varredura::limite_de_linhas()),
                     static_cast<unsigned long long>(q.mundos()), q.mundos() == 1 ? "" : "s",
                     linhas.c_str());
    }
    // Across patch counts, the chart of the ends against the count (a shard has too few rows).
    const bool grafico = p.partes == 0 && q.contagens() > 1;
    colheita c(q, desenha, desenha, grafico);
    acabamento resto(q, c, desenha, grafico);
    // Where a page of figures says the rows are: the table written, or the one drawn from (by
    // its file's name), or none.
    if (c.pagina_ != nullptr)
        c.pagina_->tabela(de_tabela    ? p.de_tabela.substr(p.de_tabela.rfind('/') + 1)
                          : com_tabela ? nome_da_tabela
                                       : "");
    if (de_tabela) {
        // The table's rows, read again, go where a walked sweep's go, in blocks as its do.
        execucao_varredura::bloco b;
        const std::size_t kBloco = 4096;
        b.fins.reserve(kBloco);
        origem->percorre(se_um, [&](std::uint64_t k, const caminhada::desfecho &d) {
            if (b.fins.empty()) b.primeira = k;
            b.fins.push_back(d);
            if (b.fins.size() < kBloco) return;
            c.recebe(b);
            resto.recebeu();
            b.fins.clear();
        });
        if (!b.fins.empty()) c.recebe(b);
        resto.comeca();
        // Its copy, if it had one, is not needed any more.
        origem.reset();
    }
    // A failure inside a file's writing other than the file's own (memory, threads) is kept to
    // be raised once the writing has cleaned up.
    std::exception_ptr falhou;
    escrita e(p.pasta);
    const saida_da_tabela::forma forma = p.tabela == "zstd"   ? saida_da_tabela::forma::zstd
                                         : p.tabela == "gzip" ? saida_da_tabela::forma::gzip
                                                              : saida_da_tabela::forma::csv;
    if (!de_tabela && !com_tabela) {
        // No table: the walks still run first, the map and the page then made from them.
        unsigned em_quantas = tarefas;
        colhedor col(c, resto, fim);
        execucao_varredura::corre(
            q, inicio, fim, tarefas, false, progresso_no_terminal(),
            [&](const execucao_varredura::bloco &b) { col.recebe(b); }, &em_quantas);
        col.termina();
        if (em_quantas < tarefas)
            std::fprintf(stderr, "%s: %u threads asked for, %u could start: the sweep ran on %u\n",
                         mensagens::programa().c_str(), tarefas, em_quantas, em_quantas);
    }
    if (com_tabela) {
        // The walks run as the table is written: rows go to the file in order as the threads
        // finish them, and are kept only as what the map, the page and the summary need.
        e.adiciona(nome_da_tabela, [&](std::FILE *a, std::string &erro) {
            try {
                saida_da_tabela t(a, forma, tarefas);
                const std::string cab = tabela_varredura::cabecalho();
                bool ok = t.escreve(cab.data(), cab.size(), erro);
                unsigned em_quantas = tarefas;
                if (ok) {
                    // The rest of the files need no more than what it takes in: their parts
                    // are made meanwhile.
                    colhedor col(c, resto, fim);
                    execucao_varredura::corre(
                        q, inicio, fim, tarefas, true, progresso_no_terminal(),
                        [&](const execucao_varredura::bloco &b) {
                            if (!ok) return;
                            ok = t.escreve(b.texto.data(), b.texto.size(), erro);
                            // Nothing more is worth walking.
                            if (!ok) throw std::runtime_error(erro);
                            col.recebe(b);
                        },
                        &em_quantas);
                    col.termina();
                }
                if (em_quantas < tarefas)
                    std::fprintf(stderr,
                                 "%s: %u threads asked for, %u could start: the sweep ran on %u\n",
                                 mensagens::programa().c_str(), tarefas, em_quantas, em_quantas);
                ok = ok && t.termina(erro);
                if (!ok && erro.empty()) erro = std::strerror(errno);
                return ok;
            } catch (const std::runtime_error &) {
                if (erro.empty()) throw;
                return false;
            } catch (...) {
                falhou = std::current_exception();
                erro = "the sweep stopped";
                return false;
            }
        });
    }
    if (desenha) {
        e.adiciona("sweep.png", [&](std::FILE *a, std::string &erro) {
            try {
                const std::string *png = nullptr;
                if (!resto.png(png, erro)) return false;
                return texto(*png)(a, erro);
            } catch (...) {
                falhou = std::current_exception();
                erro = "the map could not be drawn";
                return false;
            }
        });
    }
    if (grafico)
        e.adiciona("sweep.svg", [&](std::FILE *a, std::string &erro) {
            try {
                return texto(resto.svg())(a, erro);
            } catch (...) {
                falhou = std::current_exception();
                erro = "the chart could not be drawn";
                return false;
            }
        });
    if (desenha) {
        e.adiciona("sweep.html", [&](std::FILE *a, std::string &erro) {
            try {
                if (!c.erro_.empty()) {
                    erro = c.erro_;
                    return false;
                }
                const std::string *png = nullptr;
                if (!resto.png(png, erro)) return false;
                const pagina_varredura::partes &partes = resto.pagina();
                return pagina_varredura::monta(partes, *png, [&](const char *b, std::size_t n) {
                    if (std::fwrite(b, 1, n, a) == n) return true;
                    erro = std::strerror(errno);
                    return false;
                });
            } catch (...) {
                falhou = std::current_exception();
                erro = "the page could not be made";
                return false;
            }
        });
    }
    // The folder's tables, map and page are one run's set: what this run does not write goes in
    // its commit, except the very table the map is drawn from.
    for (const char *nome :
         {"sweep.csv", "sweep.csv.zst", "sweep.csv.gz", "sweep.png", "sweep.svg", "sweep.html"}) {
        const bool escrito = (com_tabela && nome == nome_da_tabela) ||
                             (desenha && std::strcmp(nome, "sweep.png") == 0) ||
                             (grafico && std::strcmp(nome, "sweep.svg") == 0) ||
                             (desenha && std::strcmp(nome, "sweep.html") == 0);
        if (!escrito && !(de_tabela && mesmo_arquivo(p.de_tabela, p.pasta + "/" + nome)))
            e.retira(nome);
    }
    std::string arquivo, motivo;
    const bool gravou = e.grava(arquivo, motivo);
    if (falhou != nullptr) std::rethrow_exception(falhou);
    if (!gravou || !e.confirma(arquivo, motivo)) mensagens::falha(arquivo + ": " + motivo);
    const std::string resumo = c.conta_.total().texto();

    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%.3f s", segundos);
    std::vector<std::string> escritos;
    if (com_tabela) escritos.push_back(nome_da_tabela);
    if (desenha) escritos.emplace_back("sweep.png");
    if (grafico) escritos.emplace_back("sweep.svg");
    if (desenha) escritos.emplace_back("sweep.html");
    std::string lista;
    for (std::size_t i = 0; i < escritos.size(); i++)
        lista += (i == 0 ? "" : i + 1 == escritos.size() ? " and " : ", ") + escritos[i];
    lista += " in " + mensagens::visivel(p.pasta);
    // Said, so that a file the user saw there a moment ago is not a mystery.
    const std::vector<std::string> removidos = e.removidos();
    for (std::size_t i = 0; i < removidos.size(); i++)
        lista += (i == 0                     ? "; removed the earlier run's "
                  : i + 1 < removidos.size() ? ", "
                                             : " and ") +
                 removidos[i];
    return mensagens::escreve_saida(
        mensagens::programa() + ": " + quais + resumo + "; " + tempo + "; " + lista + "\n",
        "the files are in place in " + p.pasta + ", but this summary could not be written");
}

} // namespace

int main(int argc, char *argv[]) {
#ifdef M_ARENA_MAX
    // The walking threads allocate almost nothing (their buffers go round between them), so one
    // heap serves them all; a heap a thread would reserve 64 MB of address space each, which
    // under a memory limit leaves no room for the sweep once its threads have started.
    mallopt(M_ARENA_MAX, 1);
#endif
    inicio::garante_descritores_padrao();
    mensagens::programa("quelvanos-sweep");
    return mensagens::executa([&] { return varre(argc, argv); });
}
