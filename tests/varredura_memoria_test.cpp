// The sweep engine's memory of walked states (varredura/memoria.h): start sweeps walked through it
// against the same walks in full, and cycles finished from a remembered state.
#include "caminhada.h"
#include "generic.h"
#include "inicio.h"
#include "passo.h"
#include "sorteio.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura/caminhos.h"
#include "varredura/memoria.h"
#include "varredura/mundo.h"
#include "varredura/plano.h"
#include "varredura/rumos.h"
#include "varredura_apoio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace apoio;

TEST(VarreduraMemoria, AStartSweepWithItsMemoryIsEveryStartWalked) {
    // Whole start sweeps, and starts drawn from the whole grid and its borders walked in a drawn
    // order (what the memory holds depends on the order; the rows must not), each against its
    // walk in full by the fast path, itself held against the core's walks above; a sample of
    // each against the core's own walk too.
    struct caso {
        unsigned semente;
        int xf, yf;
        int passo;
    };
    const caso casos[] = {
        {87, 530, 280, 1},          {87, 300, 590, 3}, {5, 0, 0, 4},
        {4294967295u, 599, 599, 5}, {1, 590, 10, 3},   {2026, 200, 300, 2},
    };
    std::mt19937 g(25122026);
    std::set<caminhada::fim> vistos;
    long lembrados = 0;
    for (const caso &k : casos) {
        const varredura::mundo m(k.semente);
        // The memory on a world with its decision table, the walks in full without it.
        const varredura::mundo com_decisoes(k.semente, varredura::manchas_padrao, true);
        varredura::memoria memo(com_decisoes, k.xf, k.yf);
        varredura::plano p;
        p.o_que = varredura::varia::partida;
        p.passo = k.passo;
        p.xf = k.xf;
        p.yf = k.yf;
        std::vector<varredura::par> pares;
        for (std::uint64_t i = 0; i < p.pontos(); i++)
            pares.push_back(p.par(i));
        for (int i = 0; i < 3000; i++)
            pares.push_back({coordenada(g), coordenada(g), k.xf, k.yf});
        std::shuffle(pares.begin() + static_cast<std::ptrdiff_t>(p.pontos()), pares.end(), g);
        for (std::size_t i = 0; i < pares.size(); i++) {
            const varredura::par &q = pares[i];
            const caminhada::desfecho inteiro = varredura::caminha(m, q);
            const caminhada::desfecho d = varredura::caminha(memo.de(), q, &memo);
            ASSERT_EQ(texto(d), texto(inteiro)) << "seed " << k.semente << " " << texto(q);
            if (i % 97 == 0) {
                ASSERT_EQ(texto(d), texto(referencia(k.semente, q))) << texto(q);
            }
            vistos.insert(d.como);
        }
        for (int x = 0; x < static_cast<int>(X); x++)
            for (int y = 0; y < static_cast<int>(Y); y++)
                for (int r = 0; r < varredura::rumos_de_desvio; r++)
                    lembrados += memo.entrada(x, y, r).load() != 0;
    }
    EXPECT_EQ(vistos.size(), 3u);
    EXPECT_GT(lembrados, 100000);
    // Walks toward another target than the memory's are walked in full.
    const varredura::mundo m(87);
    varredura::memoria memo(m, 530, 280);
    const varredura::par outro{16, 300, 90, 30};
    EXPECT_EQ(texto(varredura::caminha(memo.de(), outro, &memo)), texto(referencia(87, outro)));
}

TEST(VarreduraMemoria, ACycleReachedThroughARememberedStateKeepsItsOwnStepAndPeriod) {
    // Every start of a column toward the cycles of the default world, first with no memory and
    // then twice with it: the second pass finishes its walks from what the first remembered.
    const varredura::mundo m(87);
    for (const varredura::par alvo : {varredura::par{0, 0, 90, 30}, varredura::par{0, 0, 75, 45}}) {
        varredura::memoria memo(m, alvo.xf, alvo.yf);
        long ciclos = 0;
        for (int volta = 0; volta < 2; volta++) {
            for (int yi = 0; yi < static_cast<int>(Y); yi++) {
                for (const int xi : {0, 16, 30}) {
                    const varredura::par q{xi, yi, alvo.xf, alvo.yf};
                    const caminhada::desfecho d = varredura::caminha(memo.de(), q, &memo);
                    ASSERT_EQ(texto(d), texto(referencia(87, q))) << "pass " << volta << texto(q);
                    ciclos += d.como == caminhada::fim::ciclo;
                }
            }
        }
        EXPECT_GT(ciclos, 10) << texto(alvo);
    }
}
