// Frame differencing and GIF encoding (giflib does the LZW) for the recorded walk.
#include "filme.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// The vectors start empty; the first call to adiciona sizes them, so the dimensions set here fix
// the frame size it accepts.
filme::filme(int largura, int altura) : largura_(largura), altura_(altura) {}

// indices_ is the inverse of paleta_: a colour maps to its position there, so an index stays valid
// as the palette grows. On failure neither container changes and `indice` is left unwritten.
bool filme::indice_de(std::uint32_t cor, std::uint8_t &indice, std::string &erro) {
    const auto achado = indices_.find(cor);
    if (achado != indices_.end()) {
        indice = achado->second;
        return true;
    }
    // Tested before the cast below, so a new index is at most 255 and fits a byte. The 256th
    // distinct colour gets 255; the 257th is refused.
    if (paleta_.size() == 256) {
        erro = "the frames hold more than 256 colours, more than a GIF colour table takes";
        return false;
    }
    indice = static_cast<std::uint8_t>(paleta_.size());
    indices_.emplace(cor, indice);
    paleta_.push_back(cor);
    return true;
}

// A false return leaves quadros_, anterior_ and mudancas_ as they were, though colours registered
// before the failure stay in the palette.
bool filme::adiciona(const std::vector<std::uint32_t> &rgb, std::string &erro) {
    const std::size_t total = static_cast<std::size_t>(largura_) * altura_;
    if (rgb.size() != total) {
        erro = "a frame of the wrong size";
        return false;
    }
    if (quadros_ == 0) {
        primeiro_.resize(total);
        for (std::size_t i = 0; i < total; i++)
            if (!indice_de(rgb[i], primeiro_[i], erro)) return false;
    } else {
        // An inverted, empty box: the first differing pixel sets both sides of each axis, and x1
        // still at -1 after the scan means nothing differed.
        int x0 = largura_, y0 = altura_, x1 = -1, y1 = -1;
        for (int y = 0; y < altura_; y++) {
            const std::uint32_t *a = anterior_.data() + static_cast<std::size_t>(y) * largura_;
            const std::uint32_t *b = rgb.data() + static_cast<std::size_t>(y) * largura_;
            // A row that gets past this test has at least one differing pixel, so y0 and y1 can
            // move before its columns are scanned.
            if (std::memcmp(a, b, sizeof(std::uint32_t) * largura_) == 0) continue;
            y0 = std::min(y0, y);
            y1 = y;
            for (int x = 0; x < largura_; x++) {
                if (a[x] != b[x]) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
            }
        }
        // A frame equal to the one before still needs an image: one unchanged pixel.
        if (x1 < 0) x0 = x1 = y0 = y1 = 0;
        // Both corners are inclusive, hence the + 1: changes at (3,2) and (5,2) give x 3, y 2, w
        // 3, h 1.
        Mudanca m{x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}};
        m.indices.reserve(static_cast<std::size_t>(m.w) * m.h);
        for (int y = y0; y <= y1; y++) {
            for (int x = x0; x <= x1; x++) {
                std::uint8_t i = 0;
                // Unchanged pixels inside the rectangle are stored too. Their colours came with
                // the previous frame, so only a changed pixel can overflow the palette.
                if (!indice_de(rgb[static_cast<std::size_t>(y) * largura_ + x], i, erro))
                    return false;
                m.indices.push_back(i);
            }
        }
        // Entry k describes frame k + 1, since the first frame lives in primeiro_.
        mudancas_.push_back(std::move(m));
    }
    anterior_ = rgb;
    quadros_++;
    return true;
}

namespace {

// Reaches the write callback through giflib's UserData and carries the system error back to grava.
struct Saida {
    std::FILE *arquivo;
    int erro = 0;
};

int escreve(GifFileType *gif, const GifByteType *dados, int n) {
    Saida *s = static_cast<Saida *>(gif->UserData);
    const std::size_t escritos = std::fwrite(dados, 1, static_cast<std::size_t>(n), s->arquivo);
    // Keeps the first failure only, and falls back to EIO so that a short write never looks like
    // success.
    if (escritos != static_cast<std::size_t>(n) && s->erro == 0) s->erro = errno != 0 ? errno : EIO;
    return static_cast<int>(escritos);
}

// The block governs the image that follows it, so this must run just before each imagem.
bool controle(GifFileType *gif, int atraso_cs) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT; // each frame draws over the one before
    gcb.UserInputFlag = false;
    gcb.DelayTime = atraso_cs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    EGifGCBToExtension(&gcb, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes) == GIF_OK;
}

// One rectangle of indices, each pixel an escala x escala square.
bool imagem(GifFileType *gif, int x, int y, int w, int h, const std::uint8_t *indices, int escala) {
    // Position and size are scaled alike, so rectangles stay aligned with the first frame. A null
    // colour map selects the global one.
    if (EGifPutImageDesc(gif, x * escala, y * escala, w * escala, h * escala, false, nullptr) !=
        GIF_OK)
        return false;
    std::vector<GifPixelType> linha(static_cast<std::size_t>(w) * escala);
    for (int j = 0; j < h; j++) {
        const std::uint8_t *origem = indices + static_cast<std::size_t>(j) * w;
        // With w 2, escala 3 and indices 5, 7 the line becomes 5 5 5 7 7 7, and is then written
        // three times.
        for (int i = 0; i < w; i++)
            std::fill_n(linha.begin() + static_cast<std::ptrdiff_t>(i) * escala, escala, origem[i]);
        for (int k = 0; k < escala; k++)
            if (EGifPutLine(gif, linha.data(), static_cast<int>(linha.size())) != GIF_OK)
                return false;
    }
    return true;
}

} // namespace

// Being const, it can run again with other timings or another scale. `arquivo` is left open for
// the caller to close.
bool filme::grava(std::FILE *arquivo, int atraso_cs, int espera_cs, int escala,
                  std::string &erro) const {
    if (quadros_ == 0) {
        erro = "no frames to write";
        return false;
    }
    // giflib holds this address until EGifCloseFile, so it must outlive `gif`.
    Saida saida{arquivo};
    int codigo = 0;
    GifFileType *gif = EGifOpen(&saida, escreve, &codigo);
    if (gif == nullptr) {
        erro = GifErrorString(codigo);
        return false;
    }
    // The table's size is a power of two, at least 2; unused entries stay black.
    int tamanho = 2;
    // 5 colours give 8 entries, 256 give 256.
    while (tamanho < static_cast<int>(paleta_.size()))
        tamanho *= 2;
    std::vector<GifColorType> cores(static_cast<std::size_t>(tamanho), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < paleta_.size(); i++)
        cores[i] = GifColorType{static_cast<GifByteType>(paleta_[i] >> 16),
                                static_cast<GifByteType>(paleta_[i] >> 8),
                                static_cast<GifByteType>(paleta_[i])};
    ColorMapObject *mapa = GifMakeMapObject(tamanho, cores.data());
    bool ok = mapa != nullptr;
    // The extensions below need GIF89a, and the version goes out with the screen descriptor, so it
    // is set first.
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, largura_ * escala, altura_ * escala, mapa->BitsPerPixel, 0,
                                 mapa) == GIF_OK;
    // NETSCAPE2.0 with a loop count of 0: play forever.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType repete[] = {1, 0, 0};
    // Each step runs only if the ones before succeeded, which also guards the use of a null `mapa`
    // above.
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof repete, repete) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    // A lone frame is also the last, so it takes the longer-named role of espera_cs.
    ok = ok && controle(gif, quadros_ == 1 ? espera_cs : atraso_cs) &&
         imagem(gif, 0, 0, largura_, altura_, primeiro_.data(), escala);
    for (std::size_t k = 0; ok && k < mudancas_.size(); k++) {
        const Mudanca &m = mudancas_[k];
        const bool ultimo = k + 1 == mudancas_.size();
        ok = controle(gif, ultimo ? espera_cs : atraso_cs) &&
             imagem(gif, m.x, m.y, m.w, m.h, m.indices.data(), escala);
    }
    // Read before closing, which frees `gif`.
    if (!ok) codigo = gif->Error;
    int fechamento = 0;
    // Closing writes the trailer and can fail itself, but an earlier error keeps precedence.
    if (EGifCloseFile(gif, &fechamento) != GIF_OK && ok) {
        ok = false;
        codigo = fechamento;
    }
    GifFreeMapObject(mapa);
    if (!ok) {
        // The system error says more than giflib's general write failure, so it wins when present.
        erro = saida.erro != 0 ? std::strerror(saida.erro) : GifErrorString(codigo);
        return false;
    }
    return true;
}
