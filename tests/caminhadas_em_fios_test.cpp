// The sweep's walks on threads: the same rows, and the same text, on any number of threads.
#include "caminhadas.h"
#include "caminhadas_em_fios.h"
#include "tabela_varredura.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Rows [inicio, fim) of `p` on `tarefas` threads: their ends and their text, in the order they
// were handed over, which must be the rows' own.
struct entregue {
    std::vector<caminhada::desfecho> fins;
    std::string texto;
    bool em_ordem = true;
    unsigned rodaram = 0;
};
entregue corre(const varredura::plano &p, std::uint64_t inicio, std::uint64_t fim,
               unsigned tarefas) {
    entregue e;
    caminhadas_em_fios::corre(
        p, inicio, fim, tarefas, true, {},
        [&](const caminhadas_em_fios::bloco &b) {
            if (b.primeira != inicio + e.fins.size()) e.em_ordem = false;
            e.fins.insert(e.fins.end(), b.fins.begin(), b.fins.end());
            e.texto += b.texto;
        },
        &e.rodaram);
    return e;
}

} // namespace

TEST(CaminhadasEmFios, TheRowsAndTheirTextAreTheSameForAnyNumberOfThreads) {
    struct caso {
        varredura::varia o_que;
        int passo;
        unsigned a, b;
        int manchas_a, manchas_b;
        std::uint64_t inicio, fim; // the rows walked: a shard, or all (fim 0)
    };
    const caso casos[] = {
        // Blocks of rows that end inside a seed, and seeds that end inside a block.
        {varredura::varia::alvo, 3, 86, 88, 300, 300, 0, 0},
        // A shard's rows from the middle of a seed, fewer than one block and more.
        {varredura::varia::partida, 7, 5, 6, 300, 300, 4097, 4097 + 9000},
        {varredura::varia::alvo, 1, 87, 87, 300, 300, 359990, 360000},
        // Worlds of one walk each, across patch counts.
        {varredura::varia::nenhum, 10, 4294967290u, 4294967295u, 0, 900, 0, 0},
        // None.
        {varredura::varia::alvo, 600, 1, 1, 300, 300, 3, 3},
    };
    for (const caso &k : casos) {
        varredura::plano p;
        p.o_que = k.o_que;
        p.passo = k.passo;
        p.semente_a = k.a;
        p.semente_b = k.b;
        p.manchas_a = k.manchas_a;
        p.manchas_b = k.manchas_b;
        p.manchas_passo = 300;
        p.xi = 3; // a start and target of their own, where they do not vary
        p.yi = 599;
        p.xf = 598;
        p.yf = 0;
        const std::uint64_t fim = k.fim > 0 ? k.fim : p.linhas();
        const entregue um = corre(p, k.inicio, fim, 1);
        ASSERT_EQ(um.fins.size(), fim - k.inicio);
        EXPECT_TRUE(um.em_ordem);
        EXPECT_EQ(um.rodaram, 1u);
        // The text is the table's rows, as the table writes them row by row.
        const std::string esperado = tabela_varredura::csv(p, k.inicio, um.fins);
        EXPECT_TRUE(tabela_varredura::cabecalho() + um.texto == esperado)
            << "rows " << k.inicio << " to " << fim;
        if (k.inicio == 0 && fim == p.linhas()) {
            EXPECT_TRUE(tabela_varredura::csv(p, 0, caminhadas_de(p, 3)) == esperado);
        }
        for (const unsigned tarefas : {2u, 7u, 64u}) {
            const entregue e = corre(p, k.inicio, fim, tarefas);
            EXPECT_TRUE(e.em_ordem) << tarefas << " threads";
            // The text holds every field of every end.
            EXPECT_EQ(e.fins.size(), um.fins.size());
            EXPECT_TRUE(tabela_varredura::csv(p, k.inicio, e.fins) == esperado)
                << "rows " << k.inicio << " to " << fim << " on " << tarefas << " threads";
            EXPECT_TRUE(e.texto == um.texto) << tarefas << " threads";
            EXPECT_EQ(e.rodaram, tarefas);
        }
    }
}
