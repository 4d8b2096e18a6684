// How the world is painted: its patches drawn from a generator, for the program's world (rand())
// and the sweep's (a generator of its own) alike, and the window's colours of its cells, for the
// window, the explorer and the recorder's legend alike, and the shade of the world under a
// sweep's map.
#ifndef QUELVANOS_PINTURA_H
#define QUELVANOS_PINTURA_H

#include <algorithm>

namespace pintura {

// Draws `n` patches from `proximo` (rand()'s values) and hands each to `pinta(x, y, lado,
// densidade)`: the square of side `lado` whose first corner is (x, y) takes `densidade`. The four
// draws of a patch happen in this order; the world depends on it. Every square lies on the grid
// (x and y below 570, sides below 28).
template <class Proximo, class Pinta> void lanca_manchas(int n, Proximo &&proximo, Pinta &&pinta) {
    for (int i = 0; i < n; i++) {
        const auto x = static_cast<unsigned>(proximo()) % 570u;
        const auto y = static_cast<unsigned>(proximo()) % 570u;
        const int lado = proximo() % 28;
        const int densidade = proximo() % 7 + 1;
        pinta(x, y, lado, densidade);
    }
}

// The window's colours: a cell's value in layer 0 (or, for the trail, in layer 2) and the colour it
// is painted, in the order the window tests them. Every test that holds paints, so the last that
// holds is the colour that stays; a cell that none holds stays black.
struct cor_de_celula {
    int camada;
    int valor;
    unsigned char r, g, b;
};
inline constexpr cor_de_celula paleta[] = {
    {0, 0, 49, 79, 79},    {0, 1, 152, 251, 152}, {0, 2, 0, 255, 127},    {0, 3, 0, 255, 0},
    {0, 4, 0, 255, 0},     {0, 5, 50, 205, 50},   {0, 6, 50, 205, 50},    {0, 7, 34, 139, 34},
    {0, 10, 255, 140, 0},  {0, 11, 255, 99, 71},  {0, -1, 255, 235, 205}, {2, -3, 112, 128, 144},
    {0, -2, 155, 48, 255},
};

// Hands `escreve(r, g, b)` every colour of the table whose test holds for a cell of these layers,
// in the table's order: the last one it is given is the cell's colour.
template <class Escreve> inline void pinta_celula(int camada0, int camada2, Escreve &&escreve) {
    for (const cor_de_celula &c : paleta)
        if ((c.camada == 0 ? camada0 : camada2) == c.valor) escreve(c.r, c.g, c.b);
}

// The world's shade under a sweep's map: bare ground white, density 7 a mid grey.
inline int sombra(int vegetacao) {
    return 255 - (std::clamp(vegetacao, 1, 7) - 1) * 20;
}

} // namespace pintura

#endif
