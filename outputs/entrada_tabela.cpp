// Reading a table plain or out of zstd frames and gzip members, with libzstd's and zlib's own
// decoders, telling each frame or member from the next as zstd -dc does.
#include "entrada_tabela.h"

#include <new>
#include <utility>
#include <zlib.h>
#include <zstd.h>

struct entrada_tabela::zstd_ {
    ZSTD_DCtx *c = ZSTD_createDCtx();
    zstd_() {
        if (c == nullptr) throw std::bad_alloc();
    }
    ~zstd_() { ZSTD_freeDCtx(c); }
    zstd_(const zstd_ &) = delete;
    zstd_ &operator=(const zstd_ &) = delete;
};

struct entrada_tabela::gzip_ {
    z_stream s{};
    gzip_() {
        // 15 bits of window, plus 16: a gzip header and trailer around the deflate stream.
        if (inflateInit2(&s, 15 + 16) != Z_OK) throw std::bad_alloc();
    }
    ~gzip_() { inflateEnd(&s); }
    gzip_(const gzip_ &) = delete;
    gzip_ &operator=(const gzip_ &) = delete;
};

namespace {

bool zstd_ou_saltavel(const std::string &b) {
    const auto u = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 4) return false;
    // A frame (28 B5 2F FD), or a skippable one (5? 2A 4D 18), little-endian magic numbers.
    return (u(0) == 0x28 && u(1) == 0xB5 && u(2) == 0x2F && u(3) == 0xFD) ||
           ((u(0) & 0xF0) == 0x50 && u(1) == 0x2A && u(2) == 0x4D && u(3) == 0x18);
}

bool gzip(const std::string &b) {
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0x1F &&
           static_cast<unsigned char>(b[1]) == 0x8B;
}

} // namespace

entrada_tabela::entrada_tabela(destino d) : destino_(std::move(d)), saida_(1 << 17) {}

entrada_tabela::~entrada_tabela() {
    delete z_;
    delete g_;
}

bool entrada_tabela::passa(const char *dados, std::size_t n, std::string &erro) {
    return n == 0 || passa_(dados, n, false, erro);
}

// A loop rather than calls within calls, so that thousands of small members in one piece (cat
// of many shards) take no more stack than one.
bool entrada_tabela::passa_(const char *dados, std::size_t n, bool no_fim, std::string &erro) {
    std::string guardados;
    for (;;) {
        std::size_t usados = n;
        switch (forma_) {
        case forma::csv:
            return n == 0 || destino_(dados, n, erro);
        case forma::zstd:
            if (!em_zstd(dados, n, usados, erro)) return false;
            break;
        case forma::gzip:
            if (!em_gzip(dados, n, usados, erro)) return false;
            break;
        case forma::zeros:
            for (usados = 0; usados < n && dados[usados] == 0; usados++) {
            }
            // Not padding after all: the gzip decoder says what it is.
            if (usados < n) {
                forma_ = forma::gzip;
                if (inflateReset(&g_->s) != Z_OK) throw std::bad_alloc();
                dados += usados;
                n -= usados;
                continue;
            }
            return true;
        case forma::indecisa:
            inicio_.append(dados, n);
            if (!decide(no_fim)) return true;
            guardados.swap(inicio_);
            inicio_.clear();
            dados = guardados.data();
            n = guardados.size();
            continue;
        }
        // A frame or member ended `usados` bytes in: what follows is told apart again.
        if (usados == n) return true;
        dados += usados;
        n -= usados;
    }
}

bool entrada_tabela::decide(bool no_fim) {
    if (inicio_.empty()) return false;
    const bool apos_gzip = anterior_ == forma::gzip;
    if (apos_gzip && inicio_[0] == 0) {
        forma_ = forma::zeros;
    } else if (inicio_.size() < 4 && !no_fim) {
        return false; // four bytes tell the forms apart
    } else if (zstd_ou_saltavel(inicio_)) {
        forma_ = forma::zstd;
    } else if (gzip(inicio_)) {
        forma_ = forma::gzip;
    } else {
        // At the start, a plain table; after a frame or a member, its decoder's to refuse.
        forma_ = anterior_ == forma::indecisa ? forma::csv : anterior_;
    }
    if (forma_ == forma::zstd && z_ == nullptr) z_ = new zstd_;
    if (forma_ == forma::gzip) {
        if (g_ == nullptr) {
            g_ = new gzip_;
        } else if (inflateReset(&g_->s) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    return true;
}

// Where a frame or a member ended.
void entrada_tabela::acabou() {
    anterior_ = forma_;
    forma_ = forma::indecisa;
    no_meio_ = false;
}

bool entrada_tabela::em_zstd(const char *dados, std::size_t n, std::size_t &usados,
                             std::string &erro) {
    ZSTD_inBuffer entra{dados, n, 0};
    for (;;) {
        ZSTD_outBuffer sai{saida_.data(), saida_.size(), 0};
        const std::size_t r = ZSTD_decompressStream(z_->c, &sai, &entra);
        if (ZSTD_isError(r)) {
            erro = std::string("zstd: ") + ZSTD_getErrorName(r);
            return false;
        }
        no_meio_ = r != 0;
        if (sai.pos > 0 && !destino_(saida_.data(), sai.pos, erro)) return false;
        // A frame ended where the next begins (or the file does).
        if (r == 0) {
            usados = entra.pos;
            acabou();
            return true;
        }
        if (entra.pos == entra.size && sai.pos < sai.size) {
            usados = n;
            return true;
        }
    }
}

bool entrada_tabela::em_gzip(const char *dados, std::size_t n, std::size_t &usados,
                             std::string &erro) {
    z_stream &g = g_->s;
    g.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados));
    g.avail_in = static_cast<uInt>(n);
    for (;;) {
        g.next_out = reinterpret_cast<Bytef *>(saida_.data());
        g.avail_out = static_cast<uInt>(saida_.size());
        const int r = inflate(&g, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
            erro = std::string("gzip: ") + (g.msg != nullptr ? g.msg : "damaged data");
            return false;
        }
        no_meio_ = r != Z_STREAM_END;
        const std::size_t saiu = saida_.size() - g.avail_out;
        if (saiu > 0 && !destino_(saida_.data(), saiu, erro)) return false;
        // A member ended: what follows is told apart again.
        if (r == Z_STREAM_END) {
            usados = n - g.avail_in;
            acabou();
            return true;
        }
        if (g.avail_in == 0 && g.avail_out != 0) {
            usados = n;
            return true;
        }
    }
}

bool entrada_tabela::termina(std::string &erro) {
    // Fewer than four bytes held back: what they are is decided with what there is.
    if (forma_ == forma::indecisa && !inicio_.empty()) {
        std::string guardados;
        guardados.swap(inicio_);
        if (!passa_(guardados.data(), guardados.size(), true, erro)) return false;
    }
    if (!no_meio_ || forma_ == forma::zeros || forma_ == forma::csv) return true;
    erro = forma_ == forma::zstd ? "the zstd data ends in the middle of a frame"
                                 : "the gzip data ends in the middle of a member";
    return false;
}
