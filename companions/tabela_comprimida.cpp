// The table's zstd and gzip streams, through libzstd and zlib, both ways.
#include "tabela_comprimida.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>

saida_da_tabela::saida_da_tabela(std::FILE *f, forma como, unsigned tarefas) : f_(f), como_(como) {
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

entrada_da_tabela::~entrada_da_tabela() {
    if (z_ != nullptr) ZSTD_freeDCtx(z_);
    if (g_aberto_) inflateEnd(&g_);
}

bool entrada_da_tabela::passa(const char *dados, std::size_t n, tabela_varredura::leitura &l,
                              std::string &erro) {
    if (forma_ != forma::indecisa) return passa_(dados, n, l, erro);
    // Four bytes tell the forms apart.
    inicio_.append(dados, n);
    if (inicio_.size() < 4) return true;
    decide();
    return passa_guardados(l, erro);
}

bool entrada_da_tabela::termina(tabela_varredura::leitura &l, std::string &erro) {
    if (forma_ == forma::indecisa) {
        decide();
        if (!passa_guardados(l, erro)) return false;
    }
    if (!no_meio_) return true;
    erro = forma_ == forma::zstd ? "the zstd data ends in the middle of a frame"
                                 : "the gzip data ends in the middle of a member";
    return false;
}

void entrada_da_tabela::decide() {
    const auto byte = [this](std::size_t i) {
        return i < inicio_.size() ? static_cast<unsigned char>(inicio_[i]) : 256u;
    };
    forma_ = byte(0) == 0x28 && byte(1) == 0xB5 && byte(2) == 0x2F && byte(3) == 0xFD ? forma::zstd
             : byte(0) == 0x1F && byte(1) == 0x8B                                     ? forma::gzip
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

bool entrada_da_tabela::passa_guardados(tabela_varredura::leitura &l, std::string &erro) {
    std::string guardados;
    guardados.swap(inicio_);
    return guardados.empty() || passa_(guardados.data(), guardados.size(), l, erro);
}

bool entrada_da_tabela::passa_(const char *dados, std::size_t n, tabela_varredura::leitura &l,
                               std::string &erro) {
    if (forma_ == forma::csv) return l.le(dados, n, erro);
    if (forma_ == forma::zstd) return passa_zstd(dados, n, l, erro);
    return passa_gzip(dados, n, l, erro);
}

bool entrada_da_tabela::passa_zstd(const char *dados, std::size_t n, tabela_varredura::leitura &l,
                                   std::string &erro) {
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

bool entrada_da_tabela::passa_gzip(const char *dados, std::size_t n, tabela_varredura::leitura &l,
                                   std::string &erro) {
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
