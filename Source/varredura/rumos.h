// The heading table: what the step does toward a target dx, dy cells away, as the robot's own
// arithmetic has it, taken once per (dx, dy) and kept in two bytes.
#ifndef QUELVANOS_VARREDURA_RUMOS_H
#define QUELVANOS_VARREDURA_RUMOS_H

#include "constantes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace varredura {

// What the step does toward (dx, dy) (target minus position): whether a step is possible at all
// (`valido`), its offsets, the slot of the point it aims at (9 for a point in no box) and whether
// the heading is above zero (which orders the search for the least dense box).
struct rumo {
    bool valido;
    bool positivo;
    int ox;
    int oy;
    int slot;
};

// Worked out by the step's arithmetic (passo.h) every time, for steps of `passo` cells (1 to 7:
// every offset lands in the boxes of 5).
rumo rumo_calculado(int dx, int dy, int passo = TAM_PASSO);
// The same from the table, filled a row at a time on first use; (dx, dy) and (-dx, -dy) share an
// entry, since both give the same quotient and so the same heading.
rumo rumo_de(int dx, int dy);

// A table entry: bit 0 set (0 is an entry not filled yet), then whether the walk steps at all
// (valido, and the offsets always land), positivo, and four bits each for ox + 8, oy + 8 and the
// slot (15 for a point in no box, so that it picks a bit of a decision word that is always clear):
// two bytes an entry, so that the whole table (1.4 MB) stays in the cache.
namespace entrada_de_rumo {
constexpr unsigned anda = 2u;
constexpr unsigned positivo = 4u;
inline int ox(unsigned e) {
    return static_cast<int>((e >> 3) & 15) - 8;
}
inline int oy(unsigned e) {
    return static_cast<int>((e >> 7) & 15) - 8;
}
// ox + 8 and oy + 8 together, four bits each, as tabela_de_comprimentos is indexed.
inline unsigned deslocamento(unsigned e) {
    return (e >> 3) & 255;
}
// The slot's bit number in a decision word: 0 to 5, or 15.
inline unsigned bit_do_slot(unsigned e) {
    return e >> 11;
}
std::uint16_t empacota(const rumo &r);
rumo desempacota(unsigned e);
} // namespace entrada_de_rumo

// The table itself: (dx, dy) with dx from 0 to 599 and dy from -599 to 599 (a negative dx is
// folded onto (-dx, -dy)), each entry 0 until its row is filled. Rows of dy, dx along them: the
// next walk of a sweep varies the point's x first, so its steps read the entries beside the last
// walk's.
constexpr int lado_da_tabela_de_rumos = static_cast<int>(X);
extern std::atomic<std::uint16_t>
    tabela_de_rumos[static_cast<std::size_t>(lado_da_tabela_de_rumos) *
                    (2 * lado_da_tabela_de_rumos - 1)];
// The packed entry of a (dx, dy) beyond the table, worked out (in rumos.cpp, out of the step's
// loop: only a target off the grid has one).
unsigned rumo_de_longe(int dx, int dy, int passo = TAM_PASSO);
// Fills the row of dy (in rumos.cpp, out of the step's loop).
void enche_fileira(int dy);
// The same for the table `t` of steps of `passo` cells.
void enche_fileira_de(std::atomic<std::uint16_t> *t, int dy, int passo);
// The table of steps of `passo` cells (1 to 7), laid out as tabela_de_rumos (which it is for 5),
// made at its first use.
std::atomic<std::uint16_t> *tabela_de_rumos_do_passo(int passo);

// Where a walk's steps find their entries, from two numbers of its target's (xf, yf) alone: the
// entry of (xf - xi, yf - yi) lies at frente - (yi X + xi) while xi <= xf, and, folded, at
// tras + (yi X + xi) beyond it, so that a step pays one product and a sum for it. For a position
// and a target on the grid; an entry still 0 is filled by rumo_da_tabela.
struct bases_de_rumo {
    int frente = 0, tras = 0;
    bases_de_rumo() = default;
    bases_de_rumo(int xf, int yf)
        : frente((yf + lado_da_tabela_de_rumos - 1) * lado_da_tabela_de_rumos + xf),
          tras((lado_da_tabela_de_rumos - 1 - yf) * lado_da_tabela_de_rumos - xf) {}
    std::size_t indice(int xi, int yi, int xf) const {
        const int p = yi * lado_da_tabela_de_rumos + xi;
        return static_cast<std::size_t>(xi <= xf ? frente - p : tras + p);
    }
};

// The packed entry of (dx, dy), its row filled at first use. `kNaTabela`: the caller knows both
// lie within 599 either way (a position on the grid toward a target on it).
template <bool kNaTabela = false> inline unsigned rumo_da_tabela(int dx, int dy) {
    constexpr int lado = lado_da_tabela_de_rumos;
    if (dx < 0) {
        dx = -dx;
        dy = -dy;
    }
    if (!kNaTabela && (dx >= lado || dy <= -lado || dy >= lado)) return rumo_de_longe(dx, dy);
    std::atomic<std::uint16_t> &e = tabela_de_rumos[static_cast<std::size_t>(dy + lado - 1) * lado +
                                                    static_cast<std::size_t>(dx)];
    unsigned v = e.load(std::memory_order_relaxed);
    if (v == 0) {
        enche_fileira(dy);
        v = e.load(std::memory_order_relaxed);
    }
    return v;
}

// The same from the table `t` of steps of `passo` cells.
template <bool kNaTabela = false>
inline unsigned rumo_da_tabela(int dx, int dy, std::atomic<std::uint16_t> *t, int passo) {
    constexpr int lado = lado_da_tabela_de_rumos;
    if (dx < 0) {
        dx = -dx;
        dy = -dy;
    }
    if (!kNaTabela && (dx >= lado || dy <= -lado || dy >= lado))
        return rumo_de_longe(dx, dy, passo);
    std::atomic<std::uint16_t> &e =
        t[static_cast<std::size_t>(dy + lado - 1) * lado + static_cast<std::size_t>(dx)];
    unsigned v = e.load(std::memory_order_relaxed);
    if (v == 0) {
        enche_fileira_de(t, dy, passo);
        v = e.load(std::memory_order_relaxed);
    }
    return v;
}

} // namespace varredura

#endif
