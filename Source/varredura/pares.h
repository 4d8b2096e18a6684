// Random start-target pairs at a set straight-line distance: each seed's pairs drawn from the seed
// alone, so any thread or shard finds pair k without the ones before, and every patch count of a
// seed walks the very same pairs (a paired design, as a sweep of the grid is).
#ifndef QUELVANOS_VARREDURA_PARES_H
#define QUELVANOS_VARREDURA_PARES_H

#include "varredura/tipos.h"

#include <cstdint>
#include <vector>

namespace varredura {

// The pairs of cells, both where the program's six boxes lie on the grid (x from 2 to 592, y from
// 7 to 592: a walk started outside stops before its first step), whose squared distance
// dx * dx + dy * dy lies from a * a to b * b. Each pair of the world is one of them, every one as
// likely as any other: the offset (dx, dy) and the start are picked together from one number
// drawn below their count, so no draw is thrown away but the rare one past the last whole
// multiple of the count in 64 bits.
class pares_a_distancia {
  public:
    static constexpr int x_de = 2, x_ate = 592, y_de = 7, y_ate = 592;

    pares_a_distancia(int a, int b);
    // How many such pairs there are: 0 when no two cells lie so far apart.
    std::uint64_t quantos() const { return total_; }
    // Pair k of the worlds of `semente`: splitmix64 from the state mix(mix(semente) + k), mix
    // being its finaliser; the same for any order the pairs are asked in.
    par sorteia(unsigned semente, std::uint64_t k) const;

    // splitmix64's finaliser.
    static std::uint64_t mistura(std::uint64_t z);

  private:
    // Within one dy, the |dx| from dx_de to dx_ate (none when dx_de > dx_ate).
    struct fila {
        int dy;
        int dx_de, dx_ate;
        std::uint64_t peso;  // its pairs
        std::uint64_t antes; // the pairs of the rows before it
    };
    std::vector<fila> filas_;
    std::uint64_t total_ = 0;
};

} // namespace varredura

#endif
