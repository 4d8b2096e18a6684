// World generation: value ranges, untouched borders, the copy and robot layers, the cleared
// squares.
#include "mundo.h"
#include "terreno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

std::vector<int> camada(Grade t, int c) {
    std::vector<int> v;
    v.reserve(std::size_t{X} * Y);
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++)
            v.push_back(t[x][y][c]);
    return v;
}

bool no_quadrado(int x, int y, int x0, int y0, int lado) {
    return x >= x0 && x < x0 + lado && y >= y0 && y < y0 + lado;
}

} // namespace

TEST(CriaTerreno, VegetationIsOneToSevenAndTheBordersStayBare) {
    GradeGuardada g(0);
    std::srand(87);
    terreno::cria_terreno(g.g());
    int histograma[8] = {};
    for (std::uint32_t x = 0; x < X; x++) {
        for (std::uint32_t y = 0; y < Y; y++) {
            const int v = g.g()[x][y][0];
            ASSERT_GE(v, 1) << x << "," << y;
            ASSERT_LE(v, 7) << x << "," << y;
            histograma[v]++;
            if (x >= 596 || y >= 596) {
                ASSERT_EQ(v, 1) << x << "," << y;
            }
            ASSERT_EQ(g.g()[x][y][1], 0) << "layer 1 is not cria_terreno's";
            ASSERT_EQ(g.g()[x][y][2], 0) << "layer 2 is not cria_terreno's";
        }
    }
    for (int d = 2; d <= 7; d++)
        EXPECT_GT(histograma[d], 0) << "no patch of density " << d;
}

TEST(CriaTerreno, ConsumesExactlyTwelveHundredDraws) {
    GradeGuardada g;
    std::srand(87);
    for (int i = 0; i < 1200; i++)
        std::rand();
    const int esperado = std::rand();
    std::srand(87);
    terreno::cria_terreno(g.g());
    EXPECT_EQ(std::rand(), esperado);
}

TEST(CriaTerreno, SameSeedGivesTheSameWorld) {
    GradeGuardada a, b;
    mundo_inicial(a.g());
    std::srand(12345); // another generator state in between must not matter
    mundo_inicial(b.g());
    EXPECT_EQ(std::memcmp(a.g(), b.g(), sizeof(int) * X * Y * IT), 0);
}

TEST(JogaTerreno3d, CopiesLayerZeroAndTouchesNothingElse) {
    GradeGuardada g;
    std::srand(87);
    terreno::cria_terreno(g.g());
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++)
            g.g()[x][y][2] = 42;
    const std::vector<int> antes = camada(g.g(), 0);
    terreno::joga_terreno_3d(g.g());
    EXPECT_EQ(camada(g.g(), 1), antes);
    EXPECT_EQ(camada(g.g(), 0), antes);
    EXPECT_EQ(camada(g.g(), 2), std::vector<int>(std::size_t{X} * Y, 42));
}

TEST(ZeraPosicaoRbb, ClearsTheRobotLayerOnly) {
    GradeGuardada g;
    g.enche(5, 6, -3);
    terreno::zera_posicao_rbb(g.g());
    EXPECT_EQ(camada(g.g(), 0), std::vector<int>(std::size_t{X} * Y, 5));
    EXPECT_EQ(camada(g.g(), 1), std::vector<int>(std::size_t{X} * Y, 6));
    EXPECT_EQ(camada(g.g(), 2), std::vector<int>(std::size_t{X} * Y, 0));
}

TEST(MundoInicial, SquaresAreBareAndLayerOneKeepsTheGeneratedWorld) {
    GradeGuardada g, gerado;
    mundo_inicial(g.g());
    std::srand(87);
    terreno::cria_terreno(gerado.g());
    int diferentes_nos_quadrados = 0;
    for (int x = 0; x < static_cast<int>(X); x++) {
        for (int y = 0; y < static_cast<int>(Y); y++) {
            const int *c = g.g()[x][y];
            ASSERT_EQ(c[1], gerado.g()[x][y][0]) << "layer 1 at " << x << "," << y;
            ASSERT_EQ(c[2], 0);
            // Start square x 1..30, y 285..314; target square x 500..559, y 250..309.
            if (no_quadrado(x, y, 1, 285, 30) || no_quadrado(x, y, 500, 250, 60)) {
                ASSERT_EQ(c[0], 1) << "not cleared at " << x << "," << y;
                if (c[1] != 1) diferentes_nos_quadrados++;
            } else {
                ASSERT_EQ(c[0], c[1]) << "changed outside the squares at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(diferentes_nos_quadrados, 0) << "the squares should hide some generated vegetation";
}

struct CantoDoQuadrado {
    int l, m, lado;
};

class LimpaQuadrado : public ::testing::TestWithParam<CantoDoQuadrado> {};

// Squares that reach past the grid are cut at its edge; inside they clear exactly their cells.
TEST_P(LimpaQuadrado, ClearsOnlyItsCellsThatLieOnTheGrid) {
    const CantoDoQuadrado q = GetParam();
    GradeGuardada g;
    g.enche(7, 7, 0);
    terreno::limpa_quadrado(g.g(), q.l, q.m, q.lado);
    for (int x = 0; x < static_cast<int>(X); x++) {
        for (int y = 0; y < static_cast<int>(Y); y++) {
            const long long dx = static_cast<long long>(x) - q.l;
            const long long dy = static_cast<long long>(y) - q.m;
            const bool dentro = dx >= 0 && dx < q.lado && dy >= 0 && dy < q.lado;
            ASSERT_EQ(g.g()[x][y][0], dentro ? 1 : 7) << x << "," << y;
            ASSERT_EQ(g.g()[x][y][1], 7);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cantos, LimpaQuadrado,
    ::testing::Values(CantoDoQuadrado{1, 285, 30}, CantoDoQuadrado{500, 250, 60},
                      CantoDoQuadrado{-15, -15, 30}, CantoDoQuadrado{585, 590, 30},
                      CantoDoQuadrado{-100, 300, 60}, CantoDoQuadrado{2147483600, 10, 60},
                      CantoDoQuadrado{-2147483647, -2147483647, 60}));

// Patch counts from none to the most a world may have: each count takes exactly four draws per
// patch, so the generator is left where today's world would leave it after that many patches.
TEST(CriaTerrenoManchas, EachPatchTakesFourDraws) {
    GradeGuardada g;
    for (const int manchas : {0, 1, 150, 300, 1000, terreno::MAX_MANCHAS}) {
        SCOPED_TRACE(manchas);
        std::srand(87);
        for (int i = 0; i < 4 * manchas; i++)
            std::rand();
        const int esperado = std::rand();
        std::srand(87);
        terreno::cria_terreno(g.g(), manchas);
        EXPECT_EQ(std::rand(), esperado);
    }
}

// The program's count is the default, and a world of no patches is bare ground (a negative count
// too: there is nothing to draw).
TEST(CriaTerrenoManchas, ThreeHundredIsTodaysWorldAndNoneIsBareGround) {
    GradeGuardada hoje, trezentas;
    std::srand(87);
    terreno::cria_terreno(hoje.g());
    std::srand(87);
    terreno::cria_terreno(trezentas.g(), 300);
    EXPECT_EQ(camada(hoje.g(), 0), camada(trezentas.g(), 0));
    std::srand(87);
    const int primeira = std::rand();
    for (const int manchas : {0, -1, INT_MIN}) {
        GradeGuardada g(5);
        std::srand(87);
        terreno::cria_terreno(g.g(), manchas);
        EXPECT_EQ(std::rand(), primeira) << "no draw for " << manchas;
        EXPECT_EQ(camada(g.g(), 0), std::vector<int>(std::size_t{X} * Y, 1)) << manchas;
    }
}

// A world of N + 1 patches is the world of N with one more square painted over it: what differs
// lies in one square of side below 28 whose first corner is below 570, all of one density from 2
// to 7 (a density-1 patch changes nothing it covers that is still bare). So a world of fewer
// patches is the first patches of a world of more, for every count up to past the program's.
TEST(CriaTerrenoManchas, OneMorePatchPaintsOneSquareOverTheWorldBefore) {
    GradeGuardada g;
    std::srand(4242);
    terreno::cria_terreno(g.g(), 0);
    std::vector<int> antes = camada(g.g(), 0);
    int sem_mudanca = 0;
    for (int manchas = 1; manchas <= 400; manchas++) {
        std::srand(4242);
        terreno::cria_terreno(g.g(), manchas);
        const std::vector<int> agora = camada(g.g(), 0);
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        std::set<int> valores;
        for (int x = 0; x < static_cast<int>(X); x++)
            for (int y = 0; y < static_cast<int>(Y); y++) {
                const std::size_t i = static_cast<std::size_t>(x) * Y + y;
                if (agora[i] == antes[i]) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
                valores.insert(agora[i]);
            }
        if (x1 < 0) {
            sem_mudanca++;
        } else {
            ASSERT_LT(x1 - x0, 27) << manchas;
            ASSERT_LT(y1 - y0, 27) << manchas;
            ASSERT_LT(x0, 570) << manchas;
            ASSERT_LT(y0, 570) << manchas;
            ASSERT_EQ(valores.size(), 1u) << manchas;
            ASSERT_GE(*valores.begin(), 1) << manchas;
            ASSERT_LE(*valores.begin(), 7) << manchas;
        }
        antes = agora;
    }
    // Size 0 and repainting a square with its own density change nothing; most patches show.
    EXPECT_LT(sem_mudanca, 100);
}

// The densest world allowed: still densities 1 to 7 only, the last four rows and columns bare
// (a patch's first corner is below 570 and its side below 28), and hardly a cell left bare.
TEST(CriaTerrenoManchas, TheMostPatchesStayOnTheGrid) {
    GradeGuardada g;
    std::srand(87);
    terreno::cria_terreno(g.g(), terreno::MAX_MANCHAS);
    std::size_t nuas = 0;
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++) {
            const int v = g.g()[x][y][0];
            ASSERT_GE(v, 1);
            ASSERT_LE(v, 7);
            if (x >= 596 || y >= 596) {
                ASSERT_EQ(v, 1) << x << "," << y;
            }
            if (x < 560 && y < 560 && v == 1) nuas++;
        }
    // A seventh of the patches are density 1, so a covered cell is bare a seventh of the time.
    EXPECT_LT(nuas, std::size_t{560} * 560 / 5);
    EXPECT_GT(nuas, std::size_t{560} * 560 / 10);
}
