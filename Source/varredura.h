// The sweep's engine: the walks of one world for a list of (start, target) pairs, each exactly the
// walk the program would take with that seed, start and target, walked to its true end.
#ifndef QUELVANOS_VARREDURA_H
#define QUELVANOS_VARREDURA_H

#include "caminhada.h"
#include "constantes.h"
#include "terreno.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class varredura {
  public:
    // One walk's two points: the start (xi, yi) and the target (xf, yf).
    struct par {
        int xi = 0;
        int yi = 0;
        int xf = 0;
        int yf = 0;
    };

    // A seed's world with `manchas` patches, generated once (no cleared squares) with what the
    // walks read from it: a summed-area table of the vegetation layer. Read-only once built, so
    // any number of threads may walk it at once.
    class mundo {
      public:
        explicit mundo(unsigned semente, int manchas = terreno::MANCHAS_PADRAO);
        unsigned semente() const { return semente_; }
        int manchas() const { return manchas_; }
        // The vegetation layer as generated, before any square is cleared.
        int vegetacao(int x, int y) const { return vegetacao_[indice(x, y)]; }
        // Sum of (vegetation - 1) over x in [x0, x1) and y in [y0, y1), clipped to the grid.
        int excesso(int x0, int y0, int x1, int y1) const;
        // The excess of the 5 x 5 box whose first corner is (x, y), for x and y in 0 to 595.
        int caixa(int x, int y) const { return caixa_[indice(x, y)]; }
        // The entry (x, y) of the summed-area table, for x and y in 0 to 600.
        std::int32_t soma(int x, int y) const {
            return soma_[static_cast<std::size_t>(x) * (Y + 1) + static_cast<std::size_t>(y)];
        }

      private:
        static std::size_t indice(int x, int y) {
            return static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y);
        }
        unsigned semente_;
        int manchas_;
        std::vector<std::uint8_t> vegetacao_;
        // Every 5 x 5 box's excess (0 to 150), taken once from the table: a step reads six of
        // them, close together, where twelve table entries would lie far apart.
        std::vector<std::uint8_t> caixa_;
        // (X + 1) x (Y + 1) prefix sums of (vegetation - 1), x outermost; entry (x, y) sums the
        // cells below x and below y. Integers, so every box sum taken from it is exact.
        std::vector<std::int32_t> soma_;
    };

    // The walk of `p` in `m`'s world with its two squares cleared, by the box sums of the
    // summed-area table less what the cleared squares take away: no copy of the world at all.
    static caminhada::desfecho caminha(const mundo &m, const par &p);

    // A private working copy of a seed's world, for walks by the core's own step: each walk
    // clears its two squares on it and puts back the cells it cleared afterwards (the step never
    // reads the trail it leaves in the robot layer).
    class copia {
      public:
        explicit copia(unsigned semente, int manchas = terreno::MANCHAS_PADRAO);
        caminhada::desfecho caminha(const par &p);

      private:
        std::vector<int> grade_;
        std::vector<int> guardado_;
    };

    // Every walk of `pares` in `m`'s world, in their order, by the fast path.
    static std::vector<caminhada::desfecho> caminha_todos(const mundo &m,
                                                          const std::vector<par> &pares);
};

#endif
