// The sweep's engine: the walks of one world for a list of (start, target) pairs, each exactly the
// walk the program would take with that seed, start and target, walked to its true end.
#ifndef QUELVANOS_VARREDURA_H
#define QUELVANOS_VARREDURA_H

#include "caminhada.h"
#include "constantes.h"
#include "terreno.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class varredura {
  public:
    // One walk's two points: the start (xi, yi) and the target (xf, yf).
    struct par {
        int xi = 0;
        int yi = 0;
        int xf = 0;
        int yf = 0;
    };

    // The patches of a world, as the program lays them.
    static constexpr int manchas_padrao = terreno::MANCHAS_PADRAO;

    // The vegetation layer of a seed's world with its first `manchas` patches (0 to 100,000),
    // drawn from a generator of its own equal to the C library's rand() after srand(semente): the
    // very cells the program's world has for 300, on any thread and without a lock. `vegetacao`
    // holds X * Y cells, x outermost.
    static void gera_vegetacao(unsigned semente, int manchas, std::uint8_t *vegetacao);

    // A seed's world with `manchas` patches, generated once (no cleared squares) with what the
    // walks read from it: a summed-area table of the vegetation layer. Read-only once built, so
    // any number of threads may walk it at once.
    class mundo {
      public:
        // The one cleared square every walk of a sweep shares, which the decision table may take
        // as cleared already: none, the start square of walks from (x, y) (every target from
        // one start), or the target square of walks toward (x, y) (every start toward one).
        struct limpo {
            enum class de { nada, partida, alvo };
            de qual = de::nada;
            int x = 0;
            int y = 0;
        };
        // `com_decisoes` also builds the decision table (720 KB, a few milliseconds, left out when
        // there is no memory for it), which pays for itself over a few thousand walks; with `fixo`,
        // with that square cleared, so that only the other square of each walk falls back to the
        // sums.
        explicit mundo(unsigned semente, int manchas = manchas_padrao, bool com_decisoes = false);
        mundo(unsigned semente, int manchas, bool com_decisoes, limpo fixo);
        const limpo &fixo() const { return fixo_; }
        // This world made again as another seed's (or with other decisions), in the memory it
        // has: a sweep over many worlds allocates nothing after its first few.
        void refaz(unsigned semente, int manchas, bool com_decisoes, limpo fixo);
        unsigned semente() const { return semente_; }
        int manchas() const { return manchas_; }
        // The vegetation layer as generated, before any square is cleared.
        int vegetacao(int x, int y) const { return vegetacao_[indice(x, y)]; }
        // Sum of (vegetation - 1) over x in [x0, x1) and y in [y0, y1), clipped to the grid.
        int excesso(int x0, int y0, int x1, int y1) const;
        // The excess of the 5 x 5 box whose first corner is (x, y), for x and y in 0 to 595.
        int caixa(int x, int y) const { return caixa_[indice(x, y)]; }
        // The box table itself, x outermost (X x Y entries).
        const std::uint8_t *caixas() const { return caixa_.data(); }
        // What the six boxes of position (x, y) decide, for x from 2 to 592 and y from 7 to
        // 592 (where the robot still steps), with the square `fixo` cleared: bits 0-5 say which
        // slots hold a box denser than the least dense one (a step aiming into such a slot
        // deviates), bits 6-8 the least dense slot found first from slot 0 (a heading at or below
        // zero searches that way), bits 9-11 the one found first from slot 5 (a heading above
        // zero). Only for a world asked with `com_decisoes`, else empty.
        bool tem_decisoes() const { return !decisao_.empty(); }
        const std::uint16_t *decisoes() const { return decisao_.data(); }
        // The decision word of boxes in slot order `e`, as the table holds it.
        static std::uint16_t decisao_de(const int (&e)[C]);
        // The slot whose fixed heading a step aiming into `slot` takes instead, by decision word
        // `w`, or -1 when no box is less dense than that slot's; `positivo`: the target heading
        // is above zero.
        static int desvio(unsigned w, int slot, bool positivo) {
            if (((w >> slot) & 1u) == 0) return -1;
            return static_cast<int>((w >> (positivo ? 9 : 6)) & 7u);
        }
        // Walks of one world from which its decision table pays for itself (at the default
        // stride's 3,600 its build costs about what it saves, so that sweep goes without).
        static constexpr std::size_t decisoes_valem = 4096;
        // The entry (x, y) of the summed-area table, for x and y in 0 to 600.
        std::int32_t soma(int x, int y) const {
            return soma_[static_cast<std::size_t>(x) * (Y + 1) + static_cast<std::size_t>(y)];
        }
        // Its column x: entries (x, 0) to (x, 600).
        const std::int32_t *somas_da_coluna(int x) const {
            return soma_.data() + static_cast<std::size_t>(x) * (Y + 1);
        }

      private:
        static std::size_t indice(int x, int y) {
            return static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y);
        }
        unsigned semente_;
        int manchas_;
        limpo fixo_;
        std::vector<std::uint8_t> vegetacao_;
        // Every 5 x 5 box's excess (0 to 150), taken once from the table: a step reads six of
        // them, close together, where twelve table entries would lie far apart.
        std::vector<std::uint8_t> caixa_;
        // (X + 1) x (Y + 1) prefix sums of (vegetation - 1), x outermost; entry (x, y) sums the
        // cells below x and below y. Integers, so every box sum taken from it is exact.
        std::vector<std::int32_t> soma_;
        // One decision word per position (decisao_de), x outermost; empty when not asked for.
        std::vector<std::uint16_t> decisao_;
    };

    // What the walks toward one target in one world have learnt: for a state (position and last
    // deviation heading) first reached as x grew, and far enough right of the walk's start that
    // no box of it or of any later state can reach that walk's cleared start square, how the
    // walk ends from there. Such an end is the same for every walk toward that target, whatever
    // its start. Shared by any number of threads (each entry is written whole, once or again
    // with the same value).
    class memoria {
      public:
        memoria(const mundo &m, int xf, int yf);
        const mundo &de() const { return m_; }
        int xf() const { return xf_; }
        int yf() const { return yf_; }
        // The entry of state (x, y, heading number), 0 when nothing is known yet.
        std::atomic<std::uint64_t> &entrada(int x, int y, int rumo) {
            return entradas_[(static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y)) *
                                 C_RUMOS +
                             static_cast<std::size_t>(rumo)];
        }
        static constexpr int C_RUMOS = 6;
        // Walks of one target in one world from which a memory pays for itself (it takes 17 MB
        // to set up, a few milliseconds).
        static constexpr std::size_t vale_a_pena = 4096;

      private:
        const mundo &m_;
        int xf_, yf_;
        std::unique_ptr<std::atomic<std::uint64_t>[]> entradas_;
    };

    // The walk of `p` in `m`'s world with its two squares cleared, by the box sums of the
    // summed-area table less what the cleared squares take away: no copy of the world at all.
    static caminhada::desfecho caminha(const mundo &m, const par &p);
    // The same walk with the heading worked out at every step instead of read from its table:
    // the yardstick of what the table saves.
    static caminhada::desfecho caminha_calculando(const mundo &m, const par &p);
    // The same walk, finished from what `memo` remembers where it can (its target must be the
    // memory's), and teaching it what this walk finds.
    static caminhada::desfecho caminha(memoria &memo, const par &p);
    // The walk of `p` in the world of `semente` built for that walk alone: the vegetation and its
    // two squares, and the boxes summed where the walk stands, no tables.
    static caminhada::desfecho caminha_so(unsigned semente, const par &p,
                                          int manchas = manchas_padrao);
    // The same in `lugar`, a buffer the caller keeps from walk to walk.
    static caminhada::desfecho caminha_so(unsigned semente, const par &p,
                                          std::vector<std::uint8_t> &lugar,
                                          int manchas = manchas_padrao);

    // A private working copy of a seed's world, for walks by the core's own step: each walk
    // clears its two squares on it and puts back the cells it cleared afterwards (the step never
    // reads the trail it leaves in the robot layer).
    class copia {
      public:
        explicit copia(unsigned semente, int manchas = terreno::MANCHAS_PADRAO);
        caminhada::desfecho caminha(const par &p);

      private:
        std::vector<int> grade_;
        std::vector<int> guardado_;
    };

    // The walks of the n pairs at `pares` in `m`'s world, their ends into `saida`: each the walk
    // caminha(m, p) takes, several taken side by side (no memory).
    static void caminha_varias(const mundo &m, const par *pares, std::size_t n,
                               caminhada::desfecho *saida);

    // Every walk of `pares` in `m`'s world, in their order, by the fast path (through a memory
    // when they all share one target; with the world's decision table when they are many, built
    // here if `m` has none).
    static std::vector<caminhada::desfecho> caminha_todos(const mundo &m,
                                                          const std::vector<par> &pares);

    // What the step does toward a target dx, dy cells away (target minus position), as the
    // robot's own arithmetic has it: whether a step is possible at all (`valido`), its offsets,
    // the slot of the point it aims at and whether the heading is above zero (which orders the
    // search for the least dense box). Taken from a table filled a row at a time on first use;
    // (dx, dy) and (-dx, -dy) share an entry, since both give the same quotient and so the same
    // heading.
    struct rumo {
        bool valido;
        bool positivo;
        int ox;
        int oy;
        int slot;
    };
    static rumo rumo_de(int dx, int dy);
    // The same, worked out by the step's arithmetic every time (no table).
    static rumo rumo_calculado(int dx, int dy);
};

#endif
