// What the tests and the benchmarks hold the sweep's engine against, kept out of the product: a
// working copy walked by the core's own step, the walk with the heading worked out at every step,
// and a decision word read the way the robot's own functions answer.
#ifndef QUELVANOS_TESTS_VARREDURA_APOIO_H
#define QUELVANOS_TESTS_VARREDURA_APOIO_H

#include "caminhada.h"
#include "terreno.h"
#include "varredura/mundo.h"
#include "varredura/tipos.h"

#include <vector>

namespace apoio {

// A private working copy of a seed's world, for walks by the core's own step: each walk clears
// its two squares on it and puts back the cells it cleared afterwards (the step never reads the
// trail it leaves in the robot layer).
class copia {
  public:
    explicit copia(unsigned semente, int manchas = terreno::MANCHAS_PADRAO);
    caminhada::desfecho caminha(const varredura::par &p);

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
