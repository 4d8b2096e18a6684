// The sweep's engine, as its users call it: how a plan's walks are best walked, and the walks
// themselves, each exactly the walk the program would take with that seed, start, target and
// rule, walked to its true end.
#ifndef QUELVANOS_VARREDURA_CAMINHOS_H
#define QUELVANOS_VARREDURA_CAMINHOS_H

#include "caminhada.h"
#include "regra.h"
#include "varredura/memoria.h"
#include "varredura/mundo.h"
#include "varredura/plano.h"
#include "varredura/tipos.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varredura {

// How the walks of a plan are walked, from what they share and how many a world has: every
// strategy gives the very same walks, only their time differs.
struct estrategia {
    // A world of one walk is built for that walk alone (caminha_so): tables would cost more
    // than it.
    bool mundo_por_caminhada = false;
    // Each world with its decision table, taking the square every walk clears (`fixo`) as
    // cleared.
    bool com_decisoes = false;
    limpo fixo;
    // Every start toward one target (xf, yf), many of them: the walks through a memory of the
    // states earlier walks reached.
    bool com_memoria = false;
    int xf = 0;
    int yf = 0;
    ::regra regra;
    friend bool operator==(const estrategia &a, const estrategia &b) {
        return a.mundo_por_caminhada == b.mundo_por_caminhada && a.com_decisoes == b.com_decisoes &&
               a.fixo == b.fixo && a.com_memoria == b.com_memoria && a.xf == b.xf && a.yf == b.yf &&
               a.regra == b.regra;
    }
};
// The one place that decides it, for the command line, the explorer and the benchmarks alike.
estrategia estrategia_de(const plano &p);

// The walk of `p` by the world's rule in `m`'s world with its two squares cleared, by the box sums
// of the summed-area table less what the cleared squares take away (no copy of the world at all);
// through `memo` when given and `p` goes toward its target (its world must be `m`), teaching it
// what this walk finds.
caminhada::desfecho caminha(const mundo &m, const par &p, memoria *memo = nullptr);

// The walks of the n pairs at `pares` in `m`'s world, their ends into `saida`: each the walk
// caminha(m, p, memo) takes, through `memo` one after another when given, else two side by side.
void caminha_varias(const mundo &m, memoria *memo, const par *pares, std::size_t n,
                    caminhada::desfecho *saida);

// The walk of `p` by rule `r` in the world of `semente` with `manchas` patches built for that walk
// alone in
// `lugar`, a buffer the caller keeps from walk to walk: the vegetation and its two squares, and
// the boxes summed where the walk stands, no tables.
caminhada::desfecho caminha_so(unsigned semente, const par &p, std::vector<std::uint8_t> &lugar,
                               int manchas = manchas_padrao, const ::regra &r = {});

} // namespace varredura

#endif
