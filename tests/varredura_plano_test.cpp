// The sweep's plan (varredura/plano.h): the order of its rows, and shards that cover every row
// once.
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

TEST(VarreduraPlano, RowsRunSeedThenYThenXOfTheVariedPoint) {
    struct caso {
        varredura::varia o_que;
        int passo;
        unsigned a, b;
        std::uint64_t linhas;
        std::vector<std::pair<std::uint64_t, std::string>> amostras; // row, "seed xi,yi xf,yf"
    };
    const caso casos[] = {
        {varredura::varia::alvo,
         10,
         87,
         87,
         3600,
         {{0, "87 16,300 0,0"},
          {1, "87 16,300 10,0"},
          {60, "87 16,300 0,10"},
          {3599, "87 16,300 590,590"}}},
        {varredura::varia::partida,
         300,
         4,
         6,
         12,
         {{0, "4 0,0 530,280"},
          {3, "4 300,300 530,280"},
          {4, "5 0,0 530,280"},
          {11, "6 300,300 530,280"}}},
        {varredura::varia::alvo, 1, 0, 0, 360000, {{359999, "0 16,300 599,599"}}},
        {varredura::varia::alvo, 600, 1, 3, 3, {{2, "3 16,300 0,0"}}},
        {varredura::varia::alvo, 599, 9, 9, 4, {{3, "9 16,300 599,599"}}},
        {varredura::varia::nenhum,
         10,
         4294967294u,
         4294967295u,
         2,
         {{1, "4294967295 16,300 530,280"}}},
    };
    for (const caso &k : casos) {
        varredura::plano p;
        p.o_que = k.o_que;
        p.passo = k.passo;
        p.semente_a = k.a;
        p.semente_b = k.b;
        EXPECT_EQ(p.linhas(), k.linhas) << "stride " << k.passo;
        for (const auto &[linha, esperado] : k.amostras) {
            const varredura::par q = p.par(linha);
            EXPECT_EQ(std::to_string(p.semente(linha)) + " " + std::to_string(q.xi) + "," +
                          std::to_string(q.yi) + " " + std::to_string(q.xf) + "," +
                          std::to_string(q.yf),
                      esperado)
                << "stride " << k.passo << " row " << linha;
        }
    }
}

TEST(VarreduraPlano, ShardsAreContiguousAndCoverEveryRowOnce) {
    for (const std::uint64_t linhas : {0ull, 1ull, 7ull, 3600ull, 360000ull, 1ull << 50}) {
        for (const std::uint64_t n : {1ull, 2ull, 3ull, 7ull, 64ull, 1000000ull}) {
            std::uint64_t antes = 0;
            std::uint64_t menor = ~0ull, maior = 0;
            for (std::uint64_t k = 1; k <= n; k++) {
                std::uint64_t a = 0, b = 0;
                varredura::fatia(linhas, k, n, a, b);
                ASSERT_EQ(a, antes) << linhas << " rows, shard " << k << "/" << n;
                ASSERT_LE(a, b);
                menor = std::min(menor, b - a);
                maior = std::max(maior, b - a);
                antes = b;
            }
            EXPECT_EQ(antes, linhas) << linhas << " rows in " << n;
            EXPECT_LE(maior - menor, 1u) << linhas << " rows in " << n;
        }
    }
}
