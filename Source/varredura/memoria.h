// The memory of walked states: for the walks toward one target in one world, how the walk ends
// from a state some earlier walk passed through.
#ifndef QUELVANOS_VARREDURA_MEMORIA_H
#define QUELVANOS_VARREDURA_MEMORIA_H

#include "caminhada.h"
#include "constantes.h"
#include "varredura/mundo.h"
#include "varredura/tipos.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace varredura {

// For a state (position and last deviation heading) first reached as x grew, and far enough
// right of the walk's start that no box of it or of any later state can reach that walk's cleared
// start square, how the walk ends from there. Such an end is the same for every walk toward that
// target, whatever its start. Shared by any number of threads (each entry is written whole, once
// or again with the same value).
class memoria {
  public:
    memoria(const mundo &m, int xf, int yf);
    const mundo &de() const { return m_; }
    int xf() const { return xf_; }
    int yf() const { return yf_; }
    // The entry of state (x, y, heading number), 0 when nothing is known yet (fim_lembrado).
    std::atomic<std::uint64_t> &entrada(int x, int y, int rumo) {
        return entradas_[(static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y)) *
                             rumos_de_desvio +
                         static_cast<std::size_t>(rumo)];
    }
    // Walks of one target in one world from which a memory pays for itself (it takes 17 MB to
    // set up, a few milliseconds).
    static constexpr std::size_t vale_a_pena = 4096;

  private:
    const mundo &m_;
    int xf_, yf_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> entradas_;
};

// A remembered end as a memory's entry holds it: bit 0 set, the end in bits 1-2, end x and y in
// 10 bits each, the period in 12 and the steps still to go in the top 29. Every walk on the grid
// fits (a period repeats states of one column, at most 600 x 6 of them); an end that did not
// would not be kept.
namespace fim_lembrado {
// The entry of end `d` for a state reached after `passos_ja` steps; 0 when it does not fit.
inline std::uint64_t empacota(const caminhada::desfecho &d, long passos_ja) {
    const long resta = d.passos - passos_ja;
    if (resta < 0 || resta >= (1L << 29) || d.x < 0 || d.x >= 1024 || d.y < 0 || d.y >= 1024 ||
        d.periodo < 0 || d.periodo >= 4096)
        return 0;
    const std::uint64_t como = d.como == caminhada::fim::chegou  ? 1
                               : d.como == caminhada::fim::parou ? 2
                                                                 : 3;
    return 1u | como << 1 | static_cast<std::uint64_t>(d.x) << 3 |
           static_cast<std::uint64_t>(d.y) << 13 | static_cast<std::uint64_t>(d.periodo) << 23 |
           static_cast<std::uint64_t>(resta) << 35;
}

// The end of a walk that reaches that state after `passos_ja` steps.
inline caminhada::desfecho desempacota(std::uint64_t e, long passos_ja) {
    caminhada::desfecho d;
    const unsigned como = (e >> 1) & 3;
    d.como = como == 1   ? caminhada::fim::chegou
             : como == 2 ? caminhada::fim::parou
                         : caminhada::fim::ciclo;
    d.x = static_cast<int>((e >> 3) & 1023);
    d.y = static_cast<int>((e >> 13) & 1023);
    d.periodo = static_cast<long>((e >> 23) & 4095);
    d.passos = static_cast<long>(e >> 35) + passos_ja;
    return d;
}
} // namespace fim_lembrado

} // namespace varredura

#endif
