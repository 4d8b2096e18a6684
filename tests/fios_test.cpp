// The companions' threads: blocks handed over in their order on any number of threads, within
// the window, a failure anywhere stopping them all; work in the background, its failure thrown
// to whoever waits for it.
#include "fios.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct oficina {
    int blocos = 0; // made by this workshop's thread
};
struct bloco {
    std::uint64_t k = 0;
    std::vector<std::uint64_t> valores;
};

// Block k's values: uneven work, so that the threads finish out of turn.
void faz(oficina &o, std::uint64_t k, bloco &b) {
    o.blocos++;
    b.k = k;
    b.valores.assign(1 + (k * 7919) % 97, 0);
    std::uint64_t x = k;
    for (std::uint64_t &v : b.valores)
        for (int i = 0; i < 200; i++)
            v = x = x * 6364136223846793005u + 1442695040888963407u;
}

} // namespace

TEST(Fios, BlocksAreHandedOverInTheirOrderAndNoFurtherAheadThanTheWindow) {
    const std::uint64_t n = 3000;
    std::vector<bloco> esperados(n);
    oficina so;
    for (std::uint64_t k = 0; k < n; k++)
        faz(so, k, esperados[k]);
    for (const unsigned tarefas : {1u, 2u, 7u, 64u}) {
        std::uint64_t proximo = 0;
        std::atomic<std::uint64_t> entregues{0};
        std::atomic<std::uint64_t> mais_adiante{0};
        bool iguais = true;
        const unsigned rodaram = fios::em_ordem<oficina, bloco>(
            tarefas, n,
            [&](oficina &o, std::uint64_t k, bloco &b) {
                const std::uint64_t adiante = k - std::min(k, entregues.load());
                std::uint64_t antes = mais_adiante.load();
                while (adiante > antes && !mais_adiante.compare_exchange_weak(antes, adiante)) {
                }
                faz(o, k, b);
            },
            [&](bloco &b) {
                iguais = iguais && b.k == proximo && b.valores == esperados[proximo].valores;
                entregues = ++proximo;
            },
            [] {});
        EXPECT_EQ(proximo, n) << tarefas;
        EXPECT_TRUE(iguais) << tarefas << " threads";
        EXPECT_EQ(rodaram, tarefas);
        // The window is four blocks a thread, at least four.
        EXPECT_LE(mais_adiante.load(), std::max<std::uint64_t>(4, std::uint64_t{4} * tarefas))
            << tarefas;
    }
}

TEST(Fios, AFailureInABlockOrInTheHandOverStopsEveryThreadAndReachesTheCaller) {
    for (const bool na_entrega : {false, true}) {
        for (const unsigned tarefas : {1u, 7u}) {
            std::atomic<std::uint64_t> feitos{0};
            std::uint64_t entregues = 0;
            try {
                fios::em_ordem<oficina, bloco>(
                    tarefas, 1000000,
                    [&](oficina &o, std::uint64_t k, bloco &b) {
                        if (!na_entrega && k == 100) throw std::runtime_error("block 100");
                        feitos++;
                        faz(o, k, b);
                    },
                    [&](bloco &b) {
                        if (na_entrega && b.k == 100) throw std::runtime_error("block 100");
                        entregues++;
                    },
                    [] {});
                ADD_FAILURE() << "nothing thrown";
            } catch (const std::runtime_error &e) {
                EXPECT_EQ(std::string(e.what()), "block 100");
            }
            // In order up to the failure; a block's failure stops the hand-over at once, even
            // of blocks before it that are made.
            if (na_entrega) {
                EXPECT_EQ(entregues, 100u) << tarefas;
            } else {
                EXPECT_LE(entregues, 100u) << tarefas;
            }
            // The others stopped within the window, not at the end of the blocks.
            EXPECT_LT(feitos.load(), 100u + 4 * 7 + 7) << tarefas;
        }
    }
}

TEST(Fios, APartRunsInTheBackgroundAndItsFailureReachesEachThatWaits) {
    std::atomic<bool> feita{false};
    fios::parte boa;
    boa.inicia([&] { feita = true; });
    EXPECT_TRUE(boa.em_fio());
    boa.espera();
    EXPECT_TRUE(feita.load());
    boa.espera();

    fios::parte ma;
    ma.inicia([] { throw std::runtime_error("no map"); });
    for (int vez = 0; vez < 2; vez++)
        EXPECT_THROW(ma.espera(), std::runtime_error) << "time " << vez;

    // Never waited for: joined as it goes.
    fios::parte esquecida;
    esquecida.inicia([] {});
}
