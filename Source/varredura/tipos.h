// The small types every room of the sweep's engine shares: a walk's two points and the one cleared
// square a sweep's walks all share.
#ifndef QUELVANOS_VARREDURA_TIPOS_H
#define QUELVANOS_VARREDURA_TIPOS_H

#include "terreno.h"

namespace varredura {

// One walk's two points: the start (xi, yi) and the target (xf, yf).
struct par {
    int xi = 0;
    int yi = 0;
    int xf = 0;
    int yf = 0;
};

// The patches of a world, as the program lays them.
constexpr int manchas_padrao = terreno::MANCHAS_PADRAO;

// The one cleared square every walk of a sweep shares, which a world's decision table may take as
// cleared already: none, the start square of walks from (x, y) (every target from one start), or
// the target square of walks toward (x, y) (every start toward one).
struct limpo {
    enum class de { nada, partida, alvo };
    de qual = de::nada;
    int x = 0;
    int y = 0;
    friend bool operator==(const limpo &a, const limpo &b) {
        return a.qual == b.qual && a.x == b.x && a.y == b.y;
    }
};

// The last deviation headings a walk can hold: none yet (360), then -90, 45, 0, -45 and 90, by
// their number 0 to 5.
constexpr int rumos_de_desvio = 6;

} // namespace varredura

#endif
