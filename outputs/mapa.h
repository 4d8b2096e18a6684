// The sweep as a picture: sweep.png, 600 x 600, one square of stride x stride pixels per swept
// point, written with libpng.
#ifndef QUELVANOS_MAPA_H
#define QUELVANOS_MAPA_H

#include "caminhada.h"
#include "tabela_varredura.h"
#include "varredura/mundo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class mapa {
  public:
    // Viridis, 256 entries from dark purple to yellow: perceptually uniform and read the same by
    // colour-blind readers and in grey.
    static const std::uint8_t viridis[256][3];
    // Apart from every shade of viridis and from each other, as the map shows them over bare
    // ground, for normal sight and for the three dichromacies: maroon for a walk that stopped,
    // violet for one that cycles.
    static const std::uint8_t cor_parou[3];
    static const std::uint8_t cor_ciclo[3];
    // A colour as the map of one world shows it over bare ground: four parts colour to one part
    // white. The legend shows these.
    static void sobre_chao(const std::uint8_t cor[3], std::uint8_t saida[3]);

    // What the colours of a map mean: for one world the steps of the arrivals from `menor` (the
    // first entry) to `maior` (the last); for several, the share of worlds in which the walk
    // arrived, from none to all.
    struct escala {
        bool varios_mundos = false;
        std::uint64_t mundos = 1;
        long menor = 0;
        long maior = 0;
        bool ha_chegadas = false;
    };
    static escala escala_de(const varredura::plano &p,
                            const std::vector<caminhada::desfecho> &resultados);
    // The viridis entry of an arrival in `steps` steps, or of `chegaram` arrivals in all worlds.
    static int entrada_passos(const escala &e, long passos);
    static int entrada_parte(const escala &e, std::uint64_t chegaram);

    // What the map and its scale keep of a sweep's rows, taken in row order, in memory bounded by
    // one world: for one world each point's end, for several each point's count of arrivals.
    class acumulador {
      public:
        explicit acumulador(const varredura::plano &p);
        void recebe(std::uint64_t linha, const caminhada::desfecho &d);
        const escala &escala_() const { return e_; }
        // The rows taken so far (the last one's number plus one).
        std::uint64_t recebidas() const { return recebidas_; }

      private:
        friend class mapa;
        std::uint64_t pontos_;
        std::uint64_t recebidas_ = 0;
        std::uint64_t ponto_ = 0; // the point of row recebidas_ within its world
        escala e_;
        // One world: each point's end as the map needs it, its steps times four plus how it
        // ended (a quarter of a whole row's bytes: a stride-1 sweep's 360,000 points in 2.9 MB).
        std::vector<std::int64_t> fins_;
        std::vector<std::uint64_t> chegadas_; // several
    };
    static std::vector<std::uint8_t> desenha(const varredura::plano &p, const acumulador &a,
                                             const varredura::mundo *m);

    // The 600 x 600 picture as RGB rows from the top. For one world `m` is that world, drawn
    // faintly under the colours (the fixed point's square cleared); for several it is null. The
    // fixed point is ringed in black and white.
    static std::vector<std::uint8_t> desenha(const varredura::plano &p,
                                             const std::vector<caminhada::desfecho> &resultados,
                                             const varredura::mundo *m);
    // Row `y` of that picture, 600 x 3 bytes into `rgb`, as drawn from the first `recebidas` rows
    // of `a` with the scale `e`.
    static void desenha_linha(const varredura::plano &p, const acumulador &a, const escala &e,
                              std::uint64_t recebidas, const varredura::mundo *m, int y,
                              std::uint8_t *rgb);
    // How many of the picture's rows, from the top, the first `recebidas` rows of the sweep
    // settle: a row is settled when every point it shows has its last world's row.
    static int linhas_prontas(const varredura::plano &p, std::uint64_t recebidas);

    // What sweep.png says of itself in its text chunks, keyword then text: a title, what the
    // colours mean (by the sweep's scale `e`), its summary `resumo`, the run's options and the
    // program. Plain ASCII, as tEXt wants Latin-1.
    using textos = std::vector<std::pair<std::string, std::string>>;
    static textos textos_de(const varredura::plano &p, const escala &e, const std::string &resumo);
    // The same from the rows themselves.
    static textos textos_de(const varredura::plano &p,
                            const std::vector<caminhada::desfecho> &resultados);

    // The picture as PNG bytes with `t` in its text chunks; false with the reason in `erro` when
    // libpng fails.
    static bool png(const std::vector<std::uint8_t> &rgb, std::string &bytes, std::string &erro,
                    const textos &t = {});

    // The same PNG made while the sweep's rows still come in: the picture's rows that the rows
    // received so far settle are drawn and compressed at once, so that once the last row is in
    // only the rows it settles are left. A scale that changes (a new fewest or most steps of one
    // world) recolours the rows done, which are then done again from the top. The text chunks,
    // which need the whole sweep, are put in at the end before the pixels, where png() writes
    // them: the bytes are png()'s for the whole picture, whatever came in when.
    class png_aos_poucos {
      public:
        // `a` (and `m`) must outlive it; it reads only rows that avanca() was told are in.
        png_aos_poucos(const varredura::plano &p, const acumulador &a, const varredura::mundo *m);
        ~png_aos_poucos();
        png_aos_poucos(const png_aos_poucos &) = delete;
        png_aos_poucos &operator=(const png_aos_poucos &) = delete;

        // The rows settled by the first `recebidas` rows, drawn with the scale `e` they have
        // made so far. False with the reason in `erro` when libpng fails.
        bool avanca(const escala &e, std::uint64_t recebidas, std::string &erro);
        // Row `y` of the picture drawn by someone else (as desenha_linha draws it), so that it
        // can be drawn while the rows before it are compressed.
        using fonte = std::function<const std::uint8_t *(int y)>;
        // The whole PNG with `t` in its text chunks, from every row received (`recebidas`) and
        // the final scale `e`; the rows not done yet drawn here, or taken from `linhas`.
        bool termina(const escala &e, std::uint64_t recebidas, const textos &t, std::string &bytes,
                     std::string &erro, const fonte &linhas = nullptr);
        // How many times the rows done were thrown away for a new scale.
        int recomecos() const { return recomecos_; }

      private:
        struct estado;
        bool comeca(const escala &e, std::string &erro);
        bool escreve_ate(int linhas, std::uint64_t recebidas, std::string &erro,
                         const fonte &de_fora = nullptr);
        void larga();

        const varredura::plano &p_;
        const acumulador &a_;
        const varredura::mundo *m_;
        estado *s_ = nullptr;
        escala e_;
        int feitas_ = 0;
        int recomecos_ = 0;
        std::vector<std::uint8_t> linha_;
    };
};

#endif
