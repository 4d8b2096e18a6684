// The sweep's plan: which walks a sweep takes and in what order (what varies, stride, seeds, patch
// counts and the rule), the shards it splits into, and a cursor that steps over its rows.
#ifndef QUELVANOS_VARREDURA_PLANO_H
#define QUELVANOS_VARREDURA_PLANO_H

#include "regra.h"
#include "varredura/pares.h"
#include "varredura/tipos.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace varredura {

// Which point the sweep moves over the grid: the target (from a fixed start), the start (toward a
// fixed target), neither (the one pair), or both (random pairs at a set distance).
enum class varia { alvo, partida, nenhum, pares };

// A whole sweep: its rows are every patch count from manchas_a to manchas_b by manchas_passo (or
// those of its list, when they are set by contagens_em),
// within a count every seed from semente_a to semente_b, within a seed every rule (`regra`, then
// `outras` in order), and within a rule every varied point (x and y in 0, passo, 2 passo, ... up
// to 599), y then x, or its random pairs one after another. Each (count, seed) is a world of its
// own, walked by every rule over the same starts and targets: the walk k of a world under rule j is
// its row j * pontos() + k, so the rows of one walk under two rules lie pontos() apart within their
// world's block.
struct plano {
    varia o_que = varia::alvo;
    int passo = 10; // 1 to 600
    unsigned semente_a = 87;
    unsigned semente_b = 87;
    // The seeds when they are not every one from semente_a to semente_b (a table of some of a
    // sweep's seeds), in increasing order; empty when they are.
    std::shared_ptr<const std::vector<unsigned>> sementes_lista;
    int manchas_a = 300; // 0 to terreno::MAX_MANCHAS
    int manchas_b = 300;
    int manchas_passo = 1;
    // The counts when they are not evenly spaced, in increasing order; empty when they are.
    std::shared_ptr<const std::vector<int>> manchas_lista;
    int xi = 16; // the start (fixed unless the start varies)
    int yi = 300;
    int xf = 530; // the target (fixed unless the target varies)
    int yf = 280;
    // The first rule, the baseline every other is compared with.
    ::regra regra;
    // The rules walked after it, over the very same walks; none in a sweep of one rule.
    std::vector<::regra> outras;

    // With random pairs (varia::pares): so many a world, at a distance from distancia_a to
    // distancia_b cells, drawn by `sorteio`.
    std::uint64_t n_pares = 0;
    int distancia_a = 0, distancia_b = 0;
    std::shared_ptr<const pares_a_distancia> sorteio;

    // The patch counts set from any increasing list: kept as a range by a step when they are
    // evenly spaced (so a list and the range it spells are one plan), else as the list.
    void contagens_em(const std::vector<int> &contagens);
    // The seeds set from any increasing list, kept as a range when they run one by one.
    void sementes_em(const std::vector<unsigned> &sementes);
    // The i-th seed (from 0) of each patch count.
    unsigned semente_numero(std::uint64_t i) const;
    // The index of a seed of the plan.
    std::uint64_t indice_da_semente(unsigned semente) const;
    // Every count, in order.
    std::vector<int> todas_as_contagens() const;
    // The c-th count (from 0), and the index of a count of the plan.
    int contagem(std::uint64_t c) const;
    std::uint64_t indice_da_contagem(int manchas) const;
    // Random pairs: n a world at a distance from a to b; no pair then is at such a distance when
    // sorteio->quantos() is 0.
    void pares_em(std::uint64_t n, int a, int b);

    std::size_t regras() const { return 1 + outras.size(); }
    const ::regra &regra_numero(std::size_t j) const { return j == 0 ? regra : outras[j - 1]; }
    // The plan of rule j alone: the same walks, by that rule, row k of it the k-th of rule j's.
    plano so_a_regra(std::size_t j) const;
    // Row `linha` of the plan of rule j alone (so_a_regra(j)) as a row of this plan.
    std::uint64_t linha_da_regra(std::size_t j, std::uint64_t linha) const;

    // Varied values on each axis (1 for `nenhum`).
    int lado() const;
    std::uint64_t pontos() const;    // walks per world
    std::uint64_t sementes() const;  // seeds per patch count
    std::uint64_t contagens() const; // patch counts
    std::uint64_t mundos() const;    // worlds: counts times seeds
    std::uint64_t linhas() const;    // walks in all: worlds times rules times points
    unsigned semente(std::uint64_t linha) const;
    // The row's rule's index (0 the baseline).
    std::size_t regra_da_linha(std::uint64_t linha) const;
    int manchas(std::uint64_t linha) const;
    // The varied point of the row's walk (within its seed, `linha` % pontos()).
    void ponto(std::uint64_t linha, int &x, int &y) const;
    varredura::par par(std::uint64_t linha) const;

    // The plan's rows one after another from any row: the first is decoded as the functions
    // above decode it, each next one from the one before by counting, so a run of rows costs no
    // division. Stepped past the last row it holds nothing worth reading.
    class cursor {
      public:
        cursor(const plano &p, std::uint64_t linha);
        std::uint64_t linha() const { return linha_; }
        unsigned semente() const { return semente_; }
        int manchas() const { return manchas_; }
        const varredura::par &par() const { return par_; }
        // The row's place within its world's walks (linha() % pontos()), its world's index
        // (linha() / pontos() / regras()), and its rule's.
        std::uint64_t no_mundo() const { return k_; }
        std::uint64_t mundo() const { return mundo_; }
        std::size_t regra() const { return j_; }
        // To the next row.
        void avanca() {
            linha_++;
            k_++;
            if (++ix_ < lado_) {
                if (o_que_ == varia::alvo) par_.xf += passo_;
                if (o_que_ == varia::partida) par_.xi += passo_;
                return;
            }
            proxima_fila();
        }

      private:
        void proxima_fila();
        // The next rule of the world, or after its last the next world.
        void proximo_mundo();
        varia o_que_;
        int passo_;
        int lado_;
        std::uint64_t sementes_;
        std::size_t regras_;
        unsigned semente_a_;
        std::shared_ptr<const std::vector<unsigned>> sementes_lista_;
        int manchas_passo_;
        std::shared_ptr<const std::vector<int>> lista_;
        std::shared_ptr<const pares_a_distancia> pares_;
        std::uint64_t pontos_;
        std::uint64_t jc_; // the patch count's index
        std::uint64_t linha_;
        std::uint64_t k_;     // within the world
        std::uint64_t mundo_; // counts times seeds, in row order
        std::uint64_t js_;    // the seed's index within its patch count
        std::size_t j_;       // the rule's
        int ix_, iy_;         // the varied point's column and row
        unsigned semente_;
        int manchas_;
        varredura::par par_;
    };
};

// Rows [inicio, fim) of the k-th (1 to n) of n contiguous shards of `linhas` rows; the shards in
// order of k are all the rows, each once.
void fatia(std::uint64_t linhas, std::uint64_t k, std::uint64_t n, std::uint64_t &inicio,
           std::uint64_t &fim);

} // namespace varredura

#endif
