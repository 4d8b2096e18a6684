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
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

namespace {

const char *const kUso =
    "usage: quelvanos-sweep [--vary target|start|none] [--start X,Y] [--target X,Y]\n"
    "                       [--stride S] [--seed N | --seeds A-B] [--patches N|A-B|A-B:S]\n"
    "                       [--jobs N] [--shard K/N] [--table csv|zstd|gzip|none] [--out DIR]\n"
    "       quelvanos-sweep --from TABLE.csv [--vary target|start] [--out DIR]\n"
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
    "  --from TABLE    draw sweep.png and sweep.html from a whole sweep's table\n"
    "  --out DIR       folder to write into; it must exist\n"
    "  --help          this text\n";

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
        if (std::fwrite(dados, 1, n, f_) == n) return true;
        erro = std::strerror(errno);
        return false;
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

    std::FILE *f_;
    forma como_;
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

// The table at `caminho`, read as a stream: refused at its first fault, whatever follows it (a
// table of endless bytes or a device is refused as soon as it shows it is none).
void le_tabela(const std::string &caminho, tabela_varredura::varia se_um,
               tabela_varredura::plano &q, std::vector<caminhada::desfecho> &resultados) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::fopen(caminho.c_str(), "rb"),
                                                             std::fclose);
    if (f == nullptr) mensagens::falha(caminho + ": " + std::strerror(errno));
    tabela_varredura::leitura l(
        se_um, [&resultados](std::uint64_t, const tabela_varredura::plano &,
                             const caminhada::desfecho &d) { resultados.push_back(d); });
    std::vector<char> pedaco(1 << 16);
    std::string erro;
    for (;;) {
        errno = 0;
        const std::size_t n = std::fread(pedaco.data(), 1, pedaco.size(), f.get());
        if (n > 0 && !l.le(pedaco.data(), n, erro))
            mensagens::falha(std::string(caminho).append(": ").append(erro));
        if (n < pedaco.size()) {
            // A folder opens, then fails its first read: that reason, not the header's.
            if (std::ferror(f.get()) != 0)
                mensagens::falha(caminho + ": " + std::strerror(errno != 0 ? errno : EIO));
            break;
        }
    }
    if (!l.fim(q, erro)) mensagens::falha(caminho + ": " + erro);
}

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

// What the rows of a sweep walked here leave for the files and the summary, taken block by block
// as the table is written: the map's and the page's accumulators and the ends' counts.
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

int varre(int argc, char *argv[]) {
    const pedido p = le_pedido(argc, argv);
    limite_da_pagina();
    if (const int erro = escrita::verifica_pasta(p.pasta))
        mensagens::falha(p.pasta + ": " + std::strerror(erro) +
                         " (--out takes an existing folder)");
    escrita::protege_sinais();
    const auto comeco = std::chrono::steady_clock::now();

    tabela_varredura::plano q;
    std::vector<caminhada::desfecho> resultados;
    std::string quais;
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    const unsigned tarefas = p.tarefas > 0 ? p.tarefas : nucleos();
    const bool de_tabela = !p.de_tabela.empty();
    if (de_tabela) {
        const auto se_um =
            p.varia == "start" ? tabela_varredura::varia::partida : tabela_varredura::varia::alvo;
        le_tabela(p.de_tabela, se_um, q, resultados);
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
    colheita c(q, desenha, desenha, grafico && !de_tabela);
    if (c.pagina_ != nullptr) c.pagina_->tabela(com_tabela ? nome_da_tabela : "");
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
        execucao_varredura::corre(
            q, inicio, fim, tarefas, false, progresso_no_terminal(),
            [&](const execucao_varredura::bloco &b) { c.recebe(b); }, &em_quantas);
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
                if (ok)
                    execucao_varredura::corre(
                        q, inicio, fim, tarefas, true, progresso_no_terminal(),
                        [&](const execucao_varredura::bloco &b) {
                            if (!ok) return;
                            ok = t.escreve(b.texto.data(), b.texto.size(), erro);
                            // Nothing more is worth walking.
                            if (!ok) throw std::runtime_error(erro);
                            c.recebe(b);
                        },
                        &em_quantas);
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
    std::string png;
    if (desenha) {
        e.adiciona("sweep.png", [&](std::FILE *a, std::string &erro) {
            try {
                std::unique_ptr<varredura::mundo> mundo;
                if (q.mundos() == 1)
                    mundo = std::make_unique<varredura::mundo>(q.semente_a, q.manchas_a);
                const std::vector<std::uint8_t> rgb =
                    de_tabela ? mapa::desenha(q, resultados, mundo.get())
                              : mapa::desenha(q, *c.mapa_, mundo.get());
                // What the picture says of itself: the whole sweep's scale and counts.
                const mapa::escala escala =
                    de_tabela ? mapa::escala_de(q, resultados) : c.mapa_->escala_();
                const std::string resumo =
                    (de_tabela ? tabela_varredura::resume(resultados) : c.conta_.total()).texto();
                if (!mapa::png(rgb, png, erro, mapa::textos_de(q, escala, resumo))) return false;
                return texto(png)(a, erro);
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
                const std::string svg = grafico_manchas::svg(
                    de_tabela ? grafico_manchas::de_varredura(q, resultados) : c.mundos_);
                return texto(svg)(a, erro);
            } catch (...) {
                falhou = std::current_exception();
                erro = "the chart could not be drawn";
                return false;
            }
        });
    if (desenha) {
        e.adiciona("sweep.html", [&](std::FILE *a, std::string &erro) {
            try {
                pagina_varredura::partes partes;
                if (de_tabela) {
                    // The page names the table it was drawn from, by its file's name.
                    const std::string tabela = p.de_tabela.substr(p.de_tabela.rfind('/') + 1);
                    if (!pagina_varredura::prepara(q, resultados, partes, erro, tabela))
                        return false;
                } else {
                    if (!c.erro_.empty()) {
                        erro = c.erro_;
                        return false;
                    }
                    partes = c.pagina_->parte(c.mapa_->escala_(), c.conta_.total());
                }
                return pagina_varredura::monta(partes, png, [&](const char *b, std::size_t n) {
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
    const std::string resumo =
        (de_tabela ? tabela_varredura::resume(resultados) : c.conta_.total()).texto();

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
