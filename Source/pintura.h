// How the world is painted: its patches drawn from a generator, for the program's world (rand())
// and the sweep's (a generator of its own) alike.
#ifndef QUELVANOS_PINTURA_H
#define QUELVANOS_PINTURA_H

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

} // namespace pintura

#endif
