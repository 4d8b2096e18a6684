// The walk by any rule on a world's summed areas: the robot's own step, its six boxes of the rule's
// side summed from the table less what the cleared squares take away, for the rules the engine's
// other tables are not made for.
#ifndef QUELVANOS_VARREDURA_POR_REGRA_H
#define QUELVANOS_VARREDURA_POR_REGRA_H

#include "caminhada.h"
#include "varredura/mundo.h"
#include "varredura/tipos.h"

namespace varredura {

// The walk of `p` by the rule of `m` in `m`'s world with its two squares cleared: step for step,
// measure for measure, the walk caminhada takes on a grid of that world.
caminhada::desfecho caminha_por_regra(const mundo &m, const par &p);

} // namespace varredura

#endif
