// The sweep engine's world (varredura/mundo.h): its generator against the C library's rand(), its
// vegetation against the program's world for any patch count, a world made again against one made
// afresh, and every decision word against the robot's own functions.
#include "caminhada.h"
#include "generic.h"
#include "inicio.h"
#include "passo.h"
#include "sorteio.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura/caminhos.h"
#include "varredura/decisao.h"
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

TEST(VarreduraMundo, TheGeneratorIsTheCLibrarysRandForManySeeds) {
    std::vector<unsigned> sementes = {
        0u, 1u, 2u, 87u, 2147483646u, 2147483647u, 2147483648u, 4294967294u, 4294967295u};
    std::mt19937 g(87);
    for (int i = 0; i < 200; i++)
        sementes.push_back(static_cast<unsigned>(g()));
    for (const unsigned semente : sementes) {
        sorteio s;
        sorteio_semeia(&s, semente);
        std::srand(semente);
        // Past the 344 words of the first round, where the lagged sums begin to feed themselves.
        for (int k = 0; k < 2000; k++)
            ASSERT_EQ(sorteio_proximo(&s), std::rand()) << "seed " << semente << " draw " << k;
    }
}

TEST(VarreduraMundo, AWorldOfAnyNumberOfPatchesIsTheCLibrarysWorld) {
    // The program's world for 300 patches, and for other counts the same draws taken from
    // rand(): fewer patches are the first patches of it, more continue its draws.
    std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    std::vector<std::uint8_t> v(static_cast<std::size_t>(X) * Y);
    for (const unsigned semente : {87u, 0u, 1u, 2147483647u, 4294967295u}) {
        inicio::gera_mundo(t, semente);
        varredura::gera_vegetacao(semente, 300, v.data());
        for (int x = 0; x < static_cast<int>(X); x++)
            for (int y = 0; y < static_cast<int>(Y); y++)
                ASSERT_EQ(v[static_cast<std::size_t>(x) * Y + y], t[x][y][0])
                    << "seed " << semente << " at " << x << "," << y;
        const varredura::mundo m(semente);
        for (int x = 0; x < static_cast<int>(X); x++)
            for (int y = 0; y < static_cast<int>(Y); y++)
                ASSERT_EQ(m.vegetacao(x, y), t[x][y][0]);
    }
    for (const int manchas : {0, 1, 7, 299, 301, 5000, 100000}) {
        const unsigned semente = 1234u + static_cast<unsigned>(manchas);
        std::vector<int> esperado(static_cast<std::size_t>(X) * Y, 1);
        std::srand(semente);
        for (int i = 0; i < manchas; i++) {
            const unsigned px = static_cast<unsigned>(std::rand()) % 570u;
            const unsigned py = static_cast<unsigned>(std::rand()) % 570u;
            const int lado = std::rand() % 28;
            const int densidade = std::rand() % 7 + 1;
            for (int a = 0; a < lado; a++)
                for (int b = 0; b < lado; b++)
                    esperado[(px + a) * Y + py + b] = densidade;
        }
        varredura::gera_vegetacao(semente, manchas, v.data());
        const varredura::mundo m(semente, manchas);
        for (std::size_t i = 0; i < esperado.size(); i++) {
            ASSERT_EQ(v[i], esperado[i]) << manchas << " patches, cell " << i;
            ASSERT_EQ(m.vegetacao(static_cast<int>(i / Y), static_cast<int>(i % Y)), esperado[i]);
        }
    }
}

// The covered share read as the patches are laid is, at every count asked, the share of the
// cells denser than bare ground in that count's world: counts that repeat, none, one, the
// program's, and enough for patches of density 1 to thin denser ones.
TEST(VarreduraMundo, TheCoveredShareAtEachCountIsItsWorldsDenseCells) {
    const std::vector<int> contagens{0, 0, 1, 2, 50, 300, 300, 1000, 4000};
    std::vector<std::uint8_t> v(static_cast<std::size_t>(X) * Y);
    for (const unsigned semente : {87u, 5u, 4294967295u}) {
        const std::vector<double> c = varredura::cobertura(semente, contagens);
        ASSERT_EQ(c.size(), contagens.size());
        for (std::size_t i = 0; i < contagens.size(); i++) {
            varredura::gera_vegetacao(semente, contagens[i], v.data());
            const auto densas =
                std::count_if(v.begin(), v.end(), [](std::uint8_t d) { return d > 1; });
            EXPECT_EQ(c[i], static_cast<double>(densas) / (static_cast<double>(X) * Y))
                << "seed " << semente << ", " << contagens[i] << " patches";
        }
    }
    EXPECT_TRUE(varredura::cobertura(1, {}).empty());
    // World by world, in any order, each measured on the layer the last one left.
    varredura::medidor_de_cobertura medidor;
    for (const unsigned semente : {5u, 87u, 5u})
        for (const int manchas : {4000, 0, 300, 1}) {
            varredura::gera_vegetacao(semente, manchas, v.data());
            const auto densas =
                std::count_if(v.begin(), v.end(), [](std::uint8_t d) { return d > 1; });
            EXPECT_EQ(medidor.mede(semente, manchas),
                      static_cast<double>(densas) / (static_cast<double>(X) * Y))
                << "seed " << semente << ", " << manchas << " patches";
        }
}

TEST(VarreduraMundo, AWorldMadeAgainIsTheWorldMadeAfresh) {
    // A world remade in the memory of another (a sweep over many worlds reuses them) holds
    // everything a world built for that seed holds: from more patches to fewer and back, with
    // and without decisions and fixed squares.
    using de = varredura::limpo::de;
    varredura::mundo m(87, terreno::MAX_MANCHAS, true, {de::partida, 16, 300});
    const std::tuple<unsigned, int, bool, varredura::limpo> outros[] = {
        {5, 0, true, {de::alvo, 530, 280}},
        {4294967295u, 1000, false, {}},
        {87, terreno::MANCHAS_PADRAO, true, {}},
    };
    for (const auto &[semente, manchas, decisoes, fixo] : outros) {
        m.refaz(semente, manchas, decisoes, fixo);
        const varredura::mundo novo(semente, manchas, decisoes, fixo);
        ASSERT_EQ(m.semente(), semente);
        ASSERT_EQ(m.manchas(), manchas);
        ASSERT_EQ(m.tem_decisoes(), decisoes);
        for (int x = 0; x <= static_cast<int>(X); x++)
            for (int y = 0; y <= static_cast<int>(Y); y++) {
                ASSERT_EQ(m.soma(x, y), novo.soma(x, y)) << semente << " at " << x << "," << y;
                if (x == static_cast<int>(X) || y == static_cast<int>(Y)) continue;
                const std::size_t i = static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y);
                ASSERT_EQ(m.vegetacao(x, y), novo.vegetacao(x, y)) << semente;
                ASSERT_EQ(m.caixas()[i], novo.caixas()[i]) << semente << " at " << x << "," << y;
                if (decisoes) {
                    ASSERT_EQ(m.decisoes()[i], novo.decisoes()[i]) << x << "," << y;
                }
            }
    }
}

TEST(VarreduraMundo, TheDecisionTableIsTheStepsOwnDeviationAtEveryPosition) {
    // Every position the robot steps from (x 2 to 592, y 7 to 592, its borders included), every
    // slot aimed at and both signs of the heading, against the robot's own functions on the
    // boxes it sums cell by cell; in drawn worlds, a bare one and one nearly all patches, so
    // ties between boxes and deviations are both common.
    std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    // Also with the square a sweep's walks all clear taken as cleared: a start's, a target's,
    // in the middle and against the borders.
    using de = varredura::limpo::de;
    const std::tuple<unsigned, int, varredura::limpo> mundos[] = {
        {87, terreno::MANCHAS_PADRAO, {}},
        {4294967295u, 1000, {}},
        {1, 0, {}},
        {5, terreno::MAX_MANCHAS, {}},
        {87, terreno::MANCHAS_PADRAO, {de::partida, 16, 300}},
        {87, terreno::MANCHAS_PADRAO, {de::alvo, 530, 280}},
        {2026, 1000, {de::partida, 599, 0}},
        {2026, 1000, {de::alvo, 3, 597}},
    };
    for (const auto &[semente, manchas, fixo] : mundos) {
        const varredura::mundo m(semente, manchas, true, fixo);
        ASSERT_TRUE(m.tem_decisoes());
        inicio::gera_mundo(t, semente, manchas);
        if (fixo.qual == de::partida) terreno::limpa_quadrado(t, fixo.x - 15, fixo.y - 15, 30);
        if (fixo.qual == de::alvo) terreno::limpa_quadrado(t, fixo.x - 30, fixo.y - 30, 60);
        long desvios = 0, empates = 0;
        for (int x = 2; x <= static_cast<int>(X) - 8; x++) {
            for (int y = 7; y <= static_cast<int>(Y) - 8; y++) {
                int caixa[C][IC];
                generic::varre_caixa(x, y, t, caixa);
                generic::troca_caixa(caixa);
                const std::uint16_t w = m.decisoes()[static_cast<std::size_t>(x) * Y + y];
                // Beside the decisions, the cell's own vegetation in that world (a step adds it
                // from the word as it leaves the cell), and bit 15 clear for a point in no box.
                ASSERT_EQ(w >> varredura::palavra::vegetacao, t[x][y][0])
                    << "seed " << semente << ", " << manchas << " patches, at " << x << "," << y;
                for (int slot = 0; slot < static_cast<int>(C); slot++) {
                    // 0 degrees searches as a heading below zero does.
                    for (const float graus : {45.0f, 0.0f, -45.0f}) {
                        const int esperado =
                            generic::tem_alguem_menor_que(caixa, slot) == 'S'
                                ? generic::pega_area_de_menor_densidade(caixa, slot, graus)
                                : -1;
                        ASSERT_EQ(apoio::desvio(w, slot, graus > 0), esperado)
                            << "seed " << semente << ", " << manchas << " patches, at " << x << ","
                            << y << " slot " << slot << " heading " << graus;
                        desvios += esperado >= 0;
                    }
                }
                empates += apoio::desvio(w, 0, true) != apoio::desvio(w, 0, false);
            }
        }
        if (manchas > 0) {
            EXPECT_GT(desvios, 0) << semente;
            EXPECT_GT(empates, 0) << semente;
        }
    }
    // A world not asked for its decisions builds none.
    EXPECT_FALSE(varredura::mundo(87).tem_decisoes());
}
