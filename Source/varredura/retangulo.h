// The one rectangle of the sweep's engine: of cells (a cleared square, a box) or of positions
// (where a step may skip its tests), kept as its first corner and its sides.
#ifndef QUELVANOS_VARREDURA_RETANGULO_H
#define QUELVANOS_VARREDURA_RETANGULO_H

#include "constantes.h"
#include "varredura/tipos.h"

#include <algorithm>

namespace varredura {

// [x0, x0 + nx) x [y0, y0 + ny); empty when either side is 0. The sides are unsigned so that one
// comparison a side tells whether a point lies in it.
struct retangulo {
    int x0 = 0, y0 = 0;
    unsigned nx = 0, ny = 0;

    // From corner (x0, y0) up to (x1, y1) excluded, as it lies: none of it when x1 <= x0 or
    // y1 <= y0.
    static retangulo entre(int x0, int y0, int x1, int y1) {
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0)};
    }
    // The part on the grid of [x0, x1) x [y0, y1), in 64 bits so that no point far off the grid
    // can wrap a bound; all 0 when none of it lies on the grid.
    static retangulo no_terreno(long long x0, long long y0, long long x1, long long y1) {
        x0 = std::max(x0, 0LL);
        y0 = std::max(y0, 0LL);
        x1 = std::min(x1, static_cast<long long>(X));
        y1 = std::min(y1, static_cast<long long>(Y));
        if (x0 >= x1 || y0 >= y1) return {};
        return entre(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                     static_cast<int>(y1));
    }
    int x1() const { return x0 + static_cast<int>(nx); }
    int y1() const { return y0 + static_cast<int>(ny); }
    bool vazio() const { return nx == 0 || ny == 0; }
    bool tem(int x, int y) const {
        return static_cast<unsigned>(x - x0) < nx && static_cast<unsigned>(y - y0) < ny;
    }
    retangulo intersecao(const retangulo &b) const {
        return entre(std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1(), b.x1()),
                     std::min(y1(), b.y1()));
    }
};

// The squares a walk clears, as far as they lie on the grid: 30 x 30 around its start, 60 x 60
// around its target (inicio::limpa_quadrados).
inline retangulo quadrado_da_partida(const par &p) {
    return retangulo::no_terreno(
        static_cast<long long>(p.xi) - 15, static_cast<long long>(p.yi) - 15,
        static_cast<long long>(p.xi) + 15, static_cast<long long>(p.yi) + 15);
}
inline retangulo quadrado_do_alvo(const par &p) {
    return retangulo::no_terreno(
        static_cast<long long>(p.xf) - 30, static_cast<long long>(p.yf) - 30,
        static_cast<long long>(p.xf) + 30, static_cast<long long>(p.yf) + 30);
}

} // namespace varredura

#endif
