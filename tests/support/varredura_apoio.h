// What the tests and the benchmarks hold the sweep's engine against, kept out of the product: the
// core's own walk, a working copy walked by the core's own step, the walk with the heading worked
// out at every step, and a decision word read the way the robot's own functions answer.
#ifndef QUELVANOS_TESTS_VARREDURA_APOIO_H
#define QUELVANOS_TESTS_VARREDURA_APOIO_H

#include "caminhada.h"
#include "regra.h"
#include "terreno.h"
#include "varredura/mundo.h"
#include "varredura/tipos.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace apoio {

using grade = int (*)[Y][IT];

// The walk as the core walks it: a world of its own for that seed, patch count, start and target,
// by rule `r`.
caminhada::desfecho referencia(unsigned semente, const varredura::par &p,
                               int manchas = terreno::MANCHAS_PADRAO, const regra &r = {});

// The engine's walk in a world built for that walk alone.
caminhada::desfecho caminha_so(unsigned semente, const varredura::par &p,
                               int manchas = varredura::manchas_padrao);

// An end and a walk's two points as a failed comparison shows them.
std::string texto(const caminhada::desfecho &d);
std::string texto(const varredura::par &p);

// A coordinate from the whole grid, one time in three from its borders and the edges of the
// robot's limits (2 and 7 from the low edges, 592 from the high ones).
int coordenada(std::mt19937 &g);

// A private working copy of a seed's world, for walks by the core's own step: each walk clears
// its two squares on it and puts back the cells it cleared afterwards (the step never reads the
// trail it leaves in the robot layer).
class copia {
  public:
    explicit copia(unsigned semente, int manchas = terreno::MANCHAS_PADRAO);
    caminhada::desfecho caminha(const varredura::par &p, const regra &r = {});

  private:
    std::vector<int> grade_;
    std::vector<int> guardado_;
};

// The engine's walk of `p` in `m`'s world with the heading worked out at every step instead of
// read from its table: the yardstick of what the table saves.
caminhada::desfecho caminha_calculando(const varredura::mundo &m, const varredura::par &p);

// The slot whose fixed heading a step aiming into `slot` takes by decision word `w`, or -1 when
// no box is less dense than that slot's; `positivo`: the target heading is above zero.
int desvio(unsigned w, int slot, bool positivo);

} // namespace apoio

#endif
