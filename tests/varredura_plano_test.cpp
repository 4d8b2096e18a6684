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

// With several rules a world's rows come rule by rule: patch count, then seed, then rule, then the
// varied point; the plan of one rule alone numbers its rows as they lie in the whole.
TEST(VarreduraPlano, RowsRunRuleByRuleWithinEachWorld) {
    varredura::plano p;
    p.passo = 300; // 4 targets a world
    p.semente_a = 5;
    p.semente_b = 6;
    p.manchas_a = 0;
    p.manchas_b = 300;
    p.manchas_passo = 300;
    p.outras.resize(2);
    p.outras[0].caixa = 7;
    p.outras[1].desvia = false;
    ASSERT_EQ(p.regras(), 3u);
    ASSERT_EQ(p.linhas(), 2u * 2u * 3u * 4u);
    // Row, then its seed, patches, rule and target.
    const std::tuple<std::uint64_t, unsigned, int, std::size_t, int, int> casos[] = {
        {0, 5, 0, 0, 0, 0},    {3, 5, 0, 0, 300, 300},   {4, 5, 0, 1, 0, 0},
        {9, 5, 0, 2, 300, 0},  {12, 6, 0, 0, 0, 0},      {23, 6, 0, 2, 300, 300},
        {24, 5, 300, 0, 0, 0}, {47, 6, 300, 2, 300, 300}};
    for (const auto &[linha, semente, manchas, regra, xf, yf] : casos) {
        EXPECT_EQ(p.semente(linha), semente) << linha;
        EXPECT_EQ(p.manchas(linha), manchas) << linha;
        EXPECT_EQ(p.regra_da_linha(linha), regra) << linha;
        EXPECT_EQ(p.par(linha).xf, xf) << linha;
        EXPECT_EQ(p.par(linha).yf, yf) << linha;
    }
    for (std::size_t j = 0; j < p.regras(); j++) {
        const varredura::plano so = p.so_a_regra(j);
        ASSERT_EQ(so.regras(), 1u);
        EXPECT_TRUE(so.regra == p.regra_numero(j));
        for (std::uint64_t k = 0; k < so.linhas(); k++) {
            const std::uint64_t l = p.linha_da_regra(j, k);
            ASSERT_EQ(p.regra_da_linha(l), j);
            ASSERT_EQ(p.semente(l), so.semente(k));
            ASSERT_EQ(p.manchas(l), so.manchas(k));
            ASSERT_EQ(p.par(l).xf, so.par(k).xf);
            ASSERT_EQ(p.par(l).yf, so.par(k).yf);
        }
    }
}

namespace {

// Every row of the plan stepped by a cursor from several first rows, against the row decoded
// from its number alone.
void cursor_e_linhas(const varredura::plano &p) {
    const std::uint64_t n = p.linhas();
    for (const std::uint64_t de : {std::uint64_t{0}, std::uint64_t{1}, n / 3, n - 1}) {
        varredura::plano::cursor c(p, de);
        for (std::uint64_t l = de; l < n; l++, c.avanca()) {
            const varredura::par a = c.par(), b = p.par(l);
            ASSERT_EQ(c.semente(), p.semente(l)) << "row " << l << " from " << de;
            ASSERT_EQ(c.manchas(), p.manchas(l)) << "row " << l << " from " << de;
            ASSERT_EQ(c.regra(), p.regra_da_linha(l)) << "row " << l << " from " << de;
            ASSERT_TRUE(a.xi == b.xi && a.yi == b.yi && a.xf == b.xf && a.yf == b.yf)
                << "row " << l << " from " << de;
        }
    }
}

} // namespace

// Counts not evenly spaced are kept as their list, in the rows' order; counts that are evenly
// spaced, given as a list, are the range they spell, so a list and its range are one plan.
TEST(VarreduraPlano, PatchCountsOfAListRunInItsOrderAndAnEvenListIsARange) {
    varredura::plano p;
    p.passo = 300;
    p.semente_a = 1;
    p.semente_b = 2;
    p.outras.resize(1);
    p.outras[0].desvia = false;
    p.contagens_em({0, 50, 100, 200, 400, 12800});
    ASSERT_TRUE(p.manchas_lista);
    EXPECT_EQ(p.contagens(), 6u);
    EXPECT_EQ(p.linhas(), 6u * 2u * 2u * 4u);
    for (std::uint64_t c = 0; c < 6; c++) {
        EXPECT_EQ(p.manchas(c * 16), p.contagem(c));
        EXPECT_EQ(p.indice_da_contagem(p.contagem(c)), c);
    }
    EXPECT_EQ(p.manchas(p.linhas() - 1), 12800);
    EXPECT_EQ(p.manchas_a, 0);
    EXPECT_EQ(p.manchas_b, 12800);
    cursor_e_linhas(p);

    varredura::plano q = p;
    q.contagens_em({300, 600, 900});
    EXPECT_FALSE(q.manchas_lista);
    EXPECT_EQ(q.manchas_a, 300);
    EXPECT_EQ(q.manchas_b, 900);
    EXPECT_EQ(q.manchas_passo, 300);
    q.contagens_em({42});
    EXPECT_FALSE(q.manchas_lista);
    EXPECT_EQ(q.contagens(), 1u);
    EXPECT_EQ(q.manchas(0), 42);
}

// The pairs at a distance: their count is the count of every pair of cells where a walk can
// start at that distance (counted here cell by offset), every pair drawn is one of them, the
// cursor draws what each row's number draws, and each seed's pairs are its own: the same for the
// same seed whatever else the plan holds (its patch counts among it), other for another seed.
TEST(VarreduraPlano, RandomPairsLieAtTheirDistanceAndAreEachWorldsOwn) {
    using pd = varredura::pares_a_distancia;
    const long lx = pd::x_ate - pd::x_de + 1, ly = pd::y_ate - pd::y_de + 1;
    const auto contados = [&](long a, long b) {
        std::uint64_t n = 0;
        for (long dy = -(ly - 1); dy < ly; dy++)
            for (long dx = -(lx - 1); dx < lx; dx++) {
                const long d2 = dx * dx + dy * dy;
                if (d2 >= a * a && d2 <= b * b)
                    n += static_cast<std::uint64_t>((lx - std::labs(dx)) * (ly - std::labs(dy)));
            }
        return n;
    };
    const std::pair<int, int> distancias[] = {{0, 0},    {0, 1},     {5, 5},     {100, 110},
                                              {0, 1000}, {585, 590}, {830, 830}, {831, 900}};
    for (const auto &[a, b] : distancias) {
        SCOPED_TRACE(std::to_string(a) + "-" + std::to_string(b));
        const pd d(a, b);
        ASSERT_EQ(d.quantos(), contados(a, b));
        if (d.quantos() == 0) continue;
        std::set<std::pair<int, int>> desvios;
        for (std::uint64_t k = 0; k < 3000; k++) {
            const varredura::par q = d.sorteia(87, k);
            const long dx = q.xf - q.xi, dy = q.yf - q.yi;
            ASSERT_GE(dx * dx + dy * dy, static_cast<long>(a) * a) << k;
            ASSERT_LE(dx * dx + dy * dy, static_cast<long>(b) * b) << k;
            for (const int x : {q.xi, q.xf})
                ASSERT_TRUE(x >= pd::x_de && x <= pd::x_ate) << k;
            for (const int y : {q.yi, q.yf})
                ASSERT_TRUE(y >= pd::y_de && y <= pd::y_ate) << k;
            desvios.insert({static_cast<int>(dx), static_cast<int>(dy)});
        }
        // At distance exactly 5 every one of its twelve offsets comes up.
        if (a == 5 && b == 5) {
            EXPECT_EQ(desvios.size(), 12u);
        }
    }

    varredura::plano p;
    p.semente_a = 7;
    p.semente_b = 9;
    p.contagens_em({0, 300, 1000});
    p.outras.resize(1);
    p.outras[0].caixa = 7;
    p.pares_em(25, 40, 60);
    ASSERT_EQ(p.pontos(), 25u);
    ASSERT_EQ(p.linhas(), 3u * 3u * 2u * 25u);
    cursor_e_linhas(p);
    // Seed 8 at 300 patches is the fifth world; its pairs by the second rule are the first's.
    varredura::plano so;
    so.semente_a = so.semente_b = 8;
    so.manchas_a = so.manchas_b = 300;
    so.pares_em(25, 40, 60);
    for (std::uint64_t k = 0; k < 25; k++) {
        const std::uint64_t w = 4ULL * 50; // the fifth world's first row
        const varredura::par a = so.par(k), b = p.par(w + k), c = p.par(w + 25 + k);
        EXPECT_TRUE(a.xi == b.xi && a.yi == b.yi && a.xf == b.xf && a.yf == b.yf) << k;
        EXPECT_TRUE(a.xi == c.xi && a.yi == c.yi && a.xf == c.xf && a.yf == c.yf) << k;
    }
    std::set<std::tuple<int, int, int, int>> mundos[3];
    for (std::uint64_t w = 0; w < 3; w++)
        for (std::uint64_t k = 0; k < 25; k++) {
            // Worlds 3, 4 and 5: seeds 7 to 9 at 300 patches; and seed 7 at 0 and at 1000.
            const varredura::par q = p.par((3 + w) * 50 + k);
            mundos[w].insert({q.xi, q.yi, q.xf, q.yf});
        }
    EXPECT_NE(mundos[0], mundos[1]);
    EXPECT_NE(mundos[1], mundos[2]);
    // Every count of a seed walks the very same pairs: seed 7 at 0, 300 and 1000 patches.
    for (std::uint64_t k = 0; k < 25; k++)
        for (const std::uint64_t w : {3u, 6u}) {
            const varredura::par a = p.par(k), b = p.par(w * 50 + k);
            EXPECT_TRUE(a.xi == b.xi && a.yi == b.yi && a.xf == b.xf && a.yf == b.yf) << k;
        }
}
