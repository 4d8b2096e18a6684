// The decision word: what the six boxes around a position decide about any step from it, in twelve
// bits, so that a step reads one word instead of summing six boxes.
#ifndef QUELVANOS_VARREDURA_DECISAO_H
#define QUELVANOS_VARREDURA_DECISAO_H

#include <algorithm>
#include <cstdint>

namespace varredura {

// Bits 0-5 say which slots hold a box denser than the least dense one (a step aiming into such a
// slot deviates), bits 6-8 the least dense slot found first from slot 0 (a heading at or below
// zero searches that way), bits 9-11 the one found first from slot 5 (a heading above zero). A
// word as a walk reads it also holds, in bits 12-14, the vegetation of the cell it stands on (1
// to 7), so that the step that reads the word pays no second load for it; bit 15 stays clear, as
// the heading entry's slot of a point in no box picks it.
namespace palavra {
constexpr unsigned menor_desde_0 = 6;
constexpr unsigned menor_desde_5 = 9;
constexpr unsigned vegetacao = 12;
// The decision bits alone.
constexpr unsigned decisao = (1u << vegetacao) - 1;

// The slot whose fixed heading a step aiming into `slot` takes by word `w` for a heading above
// zero (`positivo`) or not; only for a slot whose bit is set.
inline unsigned menor(unsigned w, bool positivo) {
    return (w >> (positivo ? menor_desde_5 : menor_desde_0)) & 7u;
}

// The word of six boxes in slot order. Without branches, so that a table's build runs many
// positions at once.
template <class T> inline std::uint16_t de(T e0, T e1, T e2, T e3, T e4, T e5) {
    const T m = std::min(std::min(std::min(e0, e1), std::min(e2, e3)), std::min(e4, e5));
    // Everything in T, so that the build's loop keeps one lane width throughout.
    const T um = 1;
    const T w =
        static_cast<T>((e0 > m ? um : 0) | (e1 > m ? um << 1 : 0) | (e2 > m ? um << 2 : 0) |
                       (e3 > m ? um << 3 : 0) | (e4 > m ? um << 4 : 0) | (e5 > m ? um << 5 : 0));
    T primeira = 5;
    primeira = e4 == m ? 4 : primeira;
    primeira = e3 == m ? 3 : primeira;
    primeira = e2 == m ? 2 : primeira;
    primeira = e1 == m ? 1 : primeira;
    primeira = e0 == m ? 0 : primeira;
    T ultima = 0;
    ultima = e1 == m ? 1 : ultima;
    ultima = e2 == m ? 2 : ultima;
    ultima = e3 == m ? 3 : ultima;
    ultima = e4 == m ? 4 : ultima;
    ultima = e5 == m ? 5 : ultima;
    return static_cast<std::uint16_t>(w | primeira << menor_desde_0 | ultima << menor_desde_5);
}
} // namespace palavra

// Slot order from raw order: slot s is raw box `cru_do_slot[s]` (generic::troca_caixa), raw box
// 3a + b being column a (0 the robot's own, 1 ahead) and row b (0 upper, 1 middle, 2 lower).
constexpr int cru_do_slot[6] = {0, 2, 5, 1, 3, 4};

} // namespace varredura

#endif
