// Start-up worlds: the program's own sequence, any seed and points, generation on several threads.
#include "inicio.h"
#include "mundo.h"
#include "terreno.h"

#include <gtest/gtest.h>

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
