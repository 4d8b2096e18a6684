// The sweep as a picture: sweep.png, 600 x 600, one square of stride x stride pixels per swept
// point, written with libpng.
#ifndef QUELVANOS_MAPA_H
#define QUELVANOS_MAPA_H

#include "caminhada.h"
#include "tabela_varredura.h"
#include "varredura.h"

#include <cstdint>
#include <string>
#include <vector>

class mapa {
  public:
    // Viridis, 256 entries from dark purple to yellow: perceptually uniform and read the same by
    // colour-blind readers and in grey.
    static const std::uint8_t viridis[256][3];
    // Outside viridis' blue-green-yellow and apart from each other for every common colour
    // blindness: vermillion for a walk that stopped, reddish purple for one that cycles.
    static const std::uint8_t cor_parou[3];
    static const std::uint8_t cor_ciclo[3];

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
    static escala escala_de(const tabela_varredura::plano &p,
                            const std::vector<caminhada::desfecho> &resultados);
    // The viridis entry of an arrival in `steps` steps, or of `chegaram` arrivals in all worlds.
    static int entrada_passos(const escala &e, long passos);
    static int entrada_parte(const escala &e, std::uint64_t chegaram);

    // What the map and its scale keep of a sweep's rows, taken in row order, in memory bounded by
    // one world: for one world each point's end, for several each point's count of arrivals.
    class acumulador {
      public:
        explicit acumulador(const tabela_varredura::plano &p);
        void recebe(std::uint64_t linha, const caminhada::desfecho &d);
        const escala &escala_() const { return e_; }

      private:
        friend class mapa;
        std::uint64_t pontos_;
        std::uint64_t recebidas_ = 0;
        escala e_;
        std::vector<caminhada::desfecho> fins_; // one world
        std::vector<std::uint64_t> chegadas_;   // several
    };
    static std::vector<std::uint8_t> desenha(const tabela_varredura::plano &p, const acumulador &a,
                                             const varredura::mundo *m);

    // The 600 x 600 picture as RGB rows from the top. For one world `m` is that world, drawn
    // faintly under the colours (the fixed point's square cleared); for several it is null. The
    // fixed point is ringed in black and white.
    static std::vector<std::uint8_t> desenha(const tabela_varredura::plano &p,
                                             const std::vector<caminhada::desfecho> &resultados,
                                             const varredura::mundo *m);
    // The picture as PNG bytes; false with the reason in `erro` when libpng fails.
    static bool png(const std::vector<std::uint8_t> &rgb, std::string &bytes, std::string &erro);
};

#endif
