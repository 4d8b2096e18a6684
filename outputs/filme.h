// The walk as a film: frames kept as one full picture plus the rectangle each later frame changed,
// written as a looping GIF through giflib.
#ifndef QUELVANOS_FILME_H
#define QUELVANOS_FILME_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

class filme {
  public:
    // Frames of largura x altura pixels.
    filme(int largura, int altura);

    // Adds the next frame: 0xRRGGBB per pixel, row after row. False, with `erro` set, when the
    // frames so far hold more than 256 colours (a GIF's colour table cannot take them).
    bool adiciona(const std::vector<std::uint32_t> &rgb, std::string &erro);

    int largura() const { return largura_; }
    int altura() const { return altura_; }
    std::size_t quadros() const { return quadros_; }
    // The colours met so far, 0xRRGGBB, in the order they were first seen.
    const std::vector<std::uint32_t> &paleta() const { return paleta_; }
    // The first frame as indices into the palette, row after row.
    const std::vector<std::uint8_t> &primeiro() const { return primeiro_; }
    // The last frame added, 0xRRGGBB, row after row.
    const std::vector<std::uint32_t> &ultimo() const { return anterior_; }

    // Writes the GIF: every frame `atraso_cs` hundredths of a second, the last one `espera_cs`,
    // looping forever, each pixel as an escala x escala square. False, with `erro` set, when
    // the file cannot be written.
    bool grava(std::FILE *arquivo, int atraso_cs, int espera_cs, int escala,
               std::string &erro) const;

  private:
    // What one frame changed: the smallest rectangle holding every pixel that differs from the
    // frame before, as palette indices.
    struct Mudanca {
        int x, y, w, h;
        std::vector<std::uint8_t> indices;
    };
    bool indice_de(std::uint32_t cor, std::uint8_t &indice, std::string &erro);

    int largura_;
    int altura_;
    std::size_t quadros_ = 0;
    std::vector<std::uint32_t> paleta_;
    std::unordered_map<std::uint32_t, std::uint8_t> indices_;
    std::vector<std::uint32_t> anterior_;
    std::vector<std::uint8_t> primeiro_;
    std::vector<Mudanca> mudancas_;
};

#endif
