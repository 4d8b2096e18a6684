// Start-up worlds: the program's own sequence, any seed and points, generation on several threads.
#include "inicio.h"
#include "mundo.h"
#include "terreno.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// Every layer of every cell the same.
::testing::AssertionResult iguais(Grade a, Grade b) {
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++)
            for (std::uint32_t c = 0; c < IT; c++)
                if (a[x][y][c] != b[x][y][c])
                    return ::testing::AssertionFailure()
                           << "cell " << x << "," << y << " layer " << c << ": " << a[x][y][c]
                           << " vs " << b[x][y][c];
    return ::testing::AssertionSuccess();
}

// The program's start-up, call for call as its entry makes them.
void como_o_programa(Grade terreno) {
    std::srand(87);
    quelvano r;
    terreno::cria_terreno(terreno);
    terreno::joga_terreno_3d(terreno);
    terreno::zera_posicao_rbb(terreno);
    int l = r.xi - 15;
    int m = r.yi - 15;
    terreno::limpa_quadrado(terreno, l, m, 30);
    l = r.xf - 30;
    m = r.yf - 30;
    terreno::limpa_quadrado(terreno, l, m, 60);
}

} // namespace

TEST(PreparaMundo, TheDefaultSeedAndPointsGiveTheProgramsWorld) {
    GradeGuardada esperado(-1);
    como_o_programa(esperado.g());
    GradeGuardada novo(-2);
    inicio::prepara_mundo(novo.g(), inicio::SEMENTE_PADRAO, 16, 300, 530, 280);
    EXPECT_TRUE(iguais(novo.g(), esperado.g()));
    GradeGuardada antigo(-3);
    inicio::prepara_mundo(antigo.g(), quelvano());
    EXPECT_TRUE(iguais(antigo.g(), esperado.g()));
}

namespace {

struct Partida {
    unsigned semente;
    int xi, yi, xf, yf;
};

// The world of a seed generated call by call, then every cell of the two squares (the 30-cell one
// whose first corner is 15 cells before the start, the 60-cell one 30 before the target) bare,
// found cell by cell in 64 bits.
void esperado(Grade t, const Partida &p) {
    std::srand(p.semente);
    terreno::cria_terreno(t);
    terreno::joga_terreno_3d(t);
    terreno::zera_posicao_rbb(t);
    auto dentro = [](long long v, long long centro, long long recuo) {
        return v >= centro - recuo && v < centro + recuo;
    };
    for (int x = 0; x < static_cast<int>(X); x++)
        for (int y = 0; y < static_cast<int>(Y); y++)
            if ((dentro(x, p.xi, 15) && dentro(y, p.yi, 15)) ||
                (dentro(x, p.xf, 30) && dentro(y, p.yf, 30)))
                t[x][y][0] = 1;
}

} // namespace

class Partidas : public ::testing::TestWithParam<Partida> {};

// Any seed, start and target: the world the program's sequence would make for them.
TEST_P(Partidas, AnySeedStartAndTargetGiveTheirOwnWorld) {
    const Partida p = GetParam();
    GradeGuardada a(-1), b(-2);
    esperado(a.g(), p);
    std::srand(999); // whatever the generator held before must not matter
    inicio::prepara_mundo(b.g(), p.semente, p.xi, p.yi, p.xf, p.yf);
    EXPECT_TRUE(iguais(b.g(), a.g()));
}

INSTANTIATE_TEST_SUITE_P(
    Sementes, Partidas,
    ::testing::Values(Partida{87, 16, 300, 530, 280}, Partida{0, 16, 300, 530, 280},
                      Partida{4294967295u, 0, 0, 599, 599}, Partida{2147483648u, 599, 599, 0, 0},
                      Partida{2147483647u, 1, 598, 598, 1}, Partida{1, -100, 700, 300, 300},
                      Partida{12345, INT_MIN, INT_MAX, INT_MAX, INT_MIN},
                      Partida{88, INT_MIN + 3, INT_MIN, 629, -29}));

TEST(GeraMundo, GeneratesTheSeedsThreeLayersAndClearsNothing) {
    GradeGuardada programa, g(-1);
    como_o_programa(programa.g());
    inicio::gera_mundo(g.g(), 87);
    int vegetacao_nos_quadrados = 0;
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++) {
            ASSERT_EQ(g.g()[x][y][0], programa.g()[x][y][1]) << x << "," << y;
            ASSERT_EQ(g.g()[x][y][1], programa.g()[x][y][1]) << x << "," << y;
            ASSERT_EQ(g.g()[x][y][2], 0) << x << "," << y;
            if (g.g()[x][y][0] != programa.g()[x][y][0]) vegetacao_nos_quadrados++;
        }
    EXPECT_GT(vegetacao_nos_quadrados, 0) << "the squares hide vegetation the program clears";
}

// A patch count reaches the world: the seed's generation with that many patches, then the two
// squares cleared as for any world.
TEST(PreparaMundo, APatchCountGivesTheWorldOfThatManyPatches) {
    for (const int manchas : {0, 1, 150, 1000}) {
        SCOPED_TRACE(manchas);
        GradeGuardada a(-1), b(-2);
        std::srand(87);
        terreno::cria_terreno(a.g(), manchas);
        terreno::joga_terreno_3d(a.g());
        terreno::zera_posicao_rbb(a.g());
        terreno::limpa_quadrado(a.g(), 1, 285, 30);
        terreno::limpa_quadrado(a.g(), 500, 250, 60);
        std::srand(5);
        inicio::prepara_mundo(b.g(), 87, 16, 300, 530, 280, manchas);
        EXPECT_TRUE(iguais(b.g(), a.g()));
    }
}
