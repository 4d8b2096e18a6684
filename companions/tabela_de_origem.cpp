// Reading --from's table: its bytes through the reader twice, held to be the same bytes both times.
#include "tabela_de_origem.h"

#include "entrada_tabela.h"
#include "escrita.h"
#include "mensagens.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

// Reads one table in two passes over the same bytes. confere parses it first and keeps its plan,
// CRC and byte count; percorre then parses it again, handing each row to the caller, and fails
// unless all of those agree. A regular file with a size is read twice through one descriptor and
// its stat compared after each pass; any other source is copied during the first pass, and the
// second reads the copy. So confere must run before percorre.
void tabela_de_origem::falha_de_leitura(int erro) const {
    mensagens::falha(caminho_ + ": " + std::strerror(erro != 0 ? erro : EIO));
}

// The path is opened from the member, as the parameter has already been moved from; caminho_ must
// therefore stay declared before fd_.
tabela_de_origem::tabela_de_origem(std::string caminho, std::string pasta)
    : caminho_(std::move(caminho)), pasta_(std::move(pasta)),
      fd_(open(caminho_.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) mensagens::falha(caminho_ + ": " + std::strerror(errno));
    if (fstat(fd_, &visto_) != 0) falha_de_leitura(errno);
    // A file that says it is empty may still give bytes (those of /proc, of some FUSE file
    // systems): it is read once too, as a pipe is.
    arquivo_ = S_ISREG(visto_.st_mode) && visto_.st_size > 0;
}

tabela_de_origem::~tabela_de_origem() {
    close(fd_);
    if (copia_ >= 0) close(copia_);
}

varredura::plano tabela_de_origem::confere(varredura::varia se_um) {
    tabela_varredura::leitura l(
        se_um, [](std::uint64_t, const varredura::plano &, const caminhada::desfecho &) {});
    if (pares_a_ >= 0) l.pares(pares_a_, pares_b_);
    std::string erro;
    if (!le(fd_, l, true, crc_, bytes_, erro) || !l.fim(q_, erro))
        mensagens::falha(caminho_ + ": " + erro);
    if (arquivo_) confere_o_arquivo();
    return q_;
}

// Rows reach `r` before the closing checks run, so what it gathered counts only once this returns.
void tabela_de_origem::percorre(varredura::varia se_um, const recebe &r) {
    const int fd = copia_ >= 0 ? copia_ : fd_;
    if (lseek(fd, 0, SEEK_SET) != 0) falha_de_leitura(errno);
    const std::uint64_t linhas = q_.linhas();
    tabela_varredura::leitura l(
        se_um, [&](std::uint64_t k, const varredura::plano &, const caminhada::desfecho &d) {
            // A table that grew since confere can give more rows than its plan had; those are held
            // back here, and the comparison below then fails.
            if (k < linhas) r(k, d);
        });
    if (pares_a_ >= 0) l.pares(pares_a_, pares_b_);
    std::uint32_t crc = 0;
    std::uint64_t bytes = 0;
    std::string erro;
    varredura::plano q;
    // A parse error here is also reported as a change, since the first pass accepted these bytes.
    const bool igual = le(fd, l, false, crc, bytes, erro) && l.fim(q, erro) && crc == crc_ &&
                       bytes == bytes_ && q.o_que == q_.o_que && q.passo == q_.passo &&
                       q.linhas() == linhas;
    if (!igual) mudou();
    if (arquivo_) confere_o_arquivo();
}

void tabela_de_origem::mudou() const {
    mensagens::falha(caminho_ + ": the table changed while it was read (--from reads it "
                                "twice); nothing was written");
}

void tabela_de_origem::confere_o_arquivo() const {
    struct stat agora {};
    if (fstat(fd_, &agora) != 0) falha_de_leitura(errno);
    if (agora.st_dev != visto_.st_dev || agora.st_ino != visto_.st_ino ||
        agora.st_size != visto_.st_size || static_cast<std::uint64_t>(agora.st_size) != bytes_ ||
        agora.st_mtim.tv_sec != visto_.st_mtim.tv_sec ||
        agora.st_mtim.tv_nsec != visto_.st_mtim.tv_nsec)
        mudou();
}

void tabela_de_origem::copia(const char *dados, std::size_t n) {
    if (copia_ < 0) copia_ = escrita::sem_nome(pasta_, "sweep.csv");
    // A write may take only part: of 65536 bytes, 40000 taken leaves 25536 for the next turn. One
    // that returns 0 leaves errno at 0, reported as EIO.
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

bool tabela_de_origem::le(int fd, tabela_varredura::leitura &l, bool primeira, std::uint32_t &crc,
                          std::uint64_t &bytes, std::string &erro) {
    std::vector<char> pedaco(1 << 16);
    entrada_tabela entrada(
        [&l](const char *dados, std::size_t n, std::string &e) { return l.le(dados, n, e); });
    crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    bytes = 0;
    for (;;) {
        const ssize_t n = read(fd, pedaco.data(), pedaco.size());
        if (n < 0 && errno == EINTR) continue;
        // A folder opens, then fails its first read: that reason, not the header's.
        if (n < 0) falha_de_leitura(errno);
        if (n == 0) return entrada.termina(erro);
        const auto k = static_cast<std::size_t>(n);
        // The copy takes the bytes as read, before any decompression, so the second pass repeats
        // the same path and its CRC and count can match.
        if (primeira && !arquivo_) copia(pedaco.data(), k);
        crc = static_cast<std::uint32_t>(
            crc32(crc, reinterpret_cast<const Bytef *>(pedaco.data()), static_cast<uInt>(k)));
        bytes += k;
        if (!entrada.passa(pedaco.data(), k, erro)) return false;
    }
}

std::string tabela_de_origem::caminho_real() const {
    char c[4096];
    // readlink adds no terminator, so the string is built from its length. A pipe's link reads
    // like "pipe:[123]", without a leading slash, and gives the path as it was passed.
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd_)).c_str(), c, sizeof c - 1);
    return n > 0 && c[0] == '/' ? std::string(c, static_cast<std::size_t>(n)) : caminho_;
}
