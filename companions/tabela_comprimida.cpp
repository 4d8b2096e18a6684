// The table's zstd and gzip streams on its way into its file, through libzstd and zlib.
#include "tabela_comprimida.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/resource.h>

saida_da_tabela::saida_da_tabela(std::FILE *f, forma como) : f_(f), como_(como) {
    if (como_ == forma::zstd) {
        z_ = ZSTD_createCCtx();
        if (z_ == nullptr) throw std::bad_alloc();
        ZSTD_CCtx_setParameter(z_, ZSTD_c_compressionLevel, 3);
        ZSTD_CCtx_setParameter(z_, ZSTD_c_checksumFlag, 1);
    } else if (como_ == forma::gzip) {
        // 15 bits of window, plus 16: a gzip header and trailer around the deflate stream.
        if (deflateInit2(&g_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw std::bad_alloc();
        g_aberto_ = true;
    }
    buffer_.resize(1 << 17);
}

saida_da_tabela::~saida_da_tabela() {
    if (z_ != nullptr) ZSTD_freeCCtx(z_);
    if (g_aberto_) deflateEnd(&g_);
}

void saida_da_tabela::trabalhadores(unsigned n) {
    if (z_ == nullptr) return;
    // Only under a limit of the address space or the data (ulimit -v, -d) can an allocation
    // fail; elsewhere memory runs out as the kernel decides, and the trial would only cost time.
    rlimit espaco{}, dados{};
    const bool limitado =
        (getrlimit(RLIMIT_AS, &espaco) == 0 && espaco.rlim_cur != RLIM_INFINITY) ||
        (getrlimit(RLIMIT_DATA, &dados) == 0 && dados.rlim_cur != RLIM_INFINITY);
    // Room held back meanwhile, as while the sweep's threads start: the workers must leave the
    // walks what they need for their blocks.
    const std::size_t kReserva = std::size_t{32} << 20;
    void *reserva = limitado ? mmap(nullptr, kReserva, PROT_NONE,
                                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
                             : MAP_FAILED;
    for (int w = static_cast<int>(std::min(n, 8u));; w = w > 1 ? w / 2 : 0) {
        ZSTD_CCtx_reset(z_, ZSTD_reset_session_only);
        ZSTD_CCtx_setParameter(z_, ZSTD_c_nbWorkers, w);
        if (w == 0 || !limitado) break;
        if (cabem(static_cast<std::size_t>(w)) && ensaia(static_cast<std::size_t>(w))) break;
    }
    if (reserva != MAP_FAILED) munmap(reserva, kReserva);
    ZSTD_CCtx_reset(z_, ZSTD_reset_session_only);
}

bool saida_da_tabela::cabem(std::size_t w) {
    // A job at level 3 is 8 MB; a worker's context about 2 MB, its thread's stack 8 MB.
    const std::size_t mb = std::size_t{1} << 20, trabalho = 8 * mb;
    const std::size_t precisa = w * (8 * mb + 2 * mb + 2 * trabalho) + 2 * trabalho;
    const std::size_t prova = precisa + precisa / 2;
    // Writable and private, so a limit of the data counts it as well as one of the address
    // space; never touched, so it takes no memory.
    void *p = mmap(nullptr, prova, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    munmap(p, prova);
    return true;
}

bool saida_da_tabela::ensaia(std::size_t w) {
    // A job at level 3 is 8 MB: four windows of 2 MB.
    const std::size_t trabalho = std::size_t{8} << 20;
    const std::vector<char> zeros(std::size_t{1} << 20);
    for (std::size_t falta = (2 * w + 2) * trabalho;;) {
        const std::size_t n = std::min(falta, zeros.size());
        falta -= n;
        ZSTD_inBuffer entra{zeros.data(), n, 0};
        for (;;) {
            ZSTD_outBuffer sai{buffer_.data(), buffer_.size(), 0};
            const std::size_t r =
                ZSTD_compressStream2(z_, &sai, &entra, falta == 0 ? ZSTD_e_end : ZSTD_e_continue);
            if (ZSTD_isError(r)) return false;
            if (falta == 0 ? r == 0 : entra.pos == entra.size) break;
        }
        if (falta == 0) return true;
    }
}

bool saida_da_tabela::grava(const char *dados, std::size_t n, std::string &erro) {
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

bool saida_da_tabela::passa(const char *dados, std::size_t n, bool fim, std::string &erro) {
    switch (como_) {
    case forma::csv:
        return n == 0 || grava(dados, n, erro);
    case forma::zstd:
        return passa_zstd(dados, n, fim, erro);
    case forma::gzip:
        break;
    }
    return passa_gzip(dados, n, fim, erro);
}

bool saida_da_tabela::passa_zstd(const char *dados, std::size_t n, bool fim, std::string &erro) {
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

bool saida_da_tabela::passa_gzip(const char *dados, std::size_t n, bool fim, std::string &erro) {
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
