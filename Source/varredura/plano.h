// The sweep's plan: which walks a sweep takes and in what order (what varies, stride, seeds, patch
// counts and the rule), the shards it splits into, and a cursor that steps over its rows.
#ifndef QUELVANOS_VARREDURA_PLANO_H
#define QUELVANOS_VARREDURA_PLANO_H

#include "regra.h"
#include "varredura/tipos.h"

#include <cstdint>

namespace varredura {

// Which point the sweep moves over the grid: the target (from a fixed start), the start (toward a
// fixed target), or neither (the one pair).
enum class varia { alvo, partida, nenhum };

// A whole sweep: its rows are every patch count from manchas_a to manchas_b by manchas_passo,
// within a count every seed from semente_a to semente_b, and within a seed every varied point (x
// and y in 0, passo, 2 passo, ... up to 599), y then x. Each (count, seed) is a world of its own.
// Every walk is walked by `regra`.
struct plano {
    varia o_que = varia::alvo;
    int passo = 10; // 1 to 600
    unsigned semente_a = 87;
    unsigned semente_b = 87;
    int manchas_a = 300; // 0 to terreno::MAX_MANCHAS
    int manchas_b = 300;
    int manchas_passo = 1;
    int xi = 16; // the start (fixed unless the start varies)
    int yi = 300;
    int xf = 530; // the target (fixed unless the target varies)
    int yf = 280;
    ::regra regra;

    // Varied values on each axis (1 for `nenhum`).
    int lado() const;
    std::uint64_t pontos() const;    // walks per world
    std::uint64_t sementes() const;  // seeds per patch count
    std::uint64_t contagens() const; // patch counts
    std::uint64_t mundos() const;    // worlds: counts times seeds
    std::uint64_t linhas() const;    // walks in all
    unsigned semente(std::uint64_t linha) const;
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
        // The row's place within its world (linha() % pontos()), and its world's index
        // (linha() / pontos()).
        std::uint64_t no_mundo() const { return k_; }
        std::uint64_t mundo() const { return mundo_; }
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
        varia o_que_;
        int passo_;
        int lado_;
        std::uint64_t sementes_;
        unsigned semente_a_;
        int manchas_passo_;
        std::uint64_t linha_;
        std::uint64_t k_;     // within the world
        std::uint64_t mundo_; // counts times seeds, in row order
        std::uint64_t js_;    // the seed's index within its patch count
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
