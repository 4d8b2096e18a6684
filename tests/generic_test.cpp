// Density boxes: layout, half-open sums, slot order, point lookup and the two queries.
#include "generic.h"
#include "mundo.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>

namespace {

using Linha = std::array<int, 5>;
using Tabela = std::array<Linha, 6>;

// Copies the six rows of five columns into a value type, so that a whole table can be compared
// with one EXPECT_EQ.
Tabela tabela(int (*caixa)[IC]) {
    Tabela t{};
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++)
            t[i][j] = caixa[i][j];
    return t;
}

// A slot table laid out at (16, 300) with the given densities by slot.
void com_densidades(int (*caixa)[IC], const std::array<int, 6> &d) {
    // The grid only serves to lay out the bounds. The densities go in after troca_caixa, which
    // moves whole rows, so d[i] ends up in slot i and not in raw row i.
    GradeGuardada g;
    generic::varre_caixa(16, 300, g.g(), caixa);
    generic::troca_caixa(caixa);
    for (int i = 0; i < 6; i++)
        caixa[i][0] = d[i];
}

} // namespace

TEST(VarreCaixa, RawOrderThenSlotOrderAtTheStart) {
    GradeGuardada g;
    mundo_inicial(g.g());
    int caixa[C][IC];
    // Columns are density, x1, y1, x2, y2. From (16, 300) the x bounds are x-2, x+3 and x+8, the y
    // bounds y-7, y-2, y+3 and y+8; raw order runs along y first. Each box has 5 x 5 cells of
    // density 1, hence 25.
    generic::varre_caixa(16, 300, g.g(), caixa);
    EXPECT_EQ(tabela(caixa), (Tabela{{{25, 14, 293, 19, 298},
                                      {25, 14, 298, 19, 303},
                                      {25, 14, 303, 19, 308},
                                      {25, 19, 293, 24, 298},
                                      {25, 19, 298, 24, 303},
                                      {25, 19, 303, 24, 308}}}));
    // Slots 0 to 5 take raw rows 0, 2, 5, 1, 3 and 4, bounds and density together.
    generic::troca_caixa(caixa);
    EXPECT_EQ(tabela(caixa), (Tabela{{{25, 14, 293, 19, 298},
                                      {25, 14, 303, 19, 308},
                                      {25, 19, 303, 24, 308},
                                      {25, 14, 298, 19, 303},
                                      {25, 19, 293, 24, 298},
                                      {25, 19, 298, 24, 303}}}));
}

TEST(VarreCaixa, ClearsWhateverTheTableHeldBefore) {
    GradeGuardada g;
    int caixa[C][IC];
    for (auto &linha : caixa)
        for (int &v : linha)
            v = 1000;
    // conta_densidade adds to what a row holds, so a sum that was not reset first would come out
    // as 1025 here.
    generic::varre_caixa(300, 300, g.g(), caixa);
    for (auto &linha : caixa)
        EXPECT_EQ(linha[0], 25);
}

// One cell of density 7 at (x, y) and the sums it must give. A box that contains it goes from 25
// to 25 - 1 + 7 = 31.
struct Sete {
    int x, y;
    std::array<int, 6> densidades; // by slot, after troca_caixa
};

class SomaMeioAberta : public ::testing::TestWithParam<Sete> {};

// Each box sums x1_..x2_-1 by y1_..y2_-1: right and bottom bounds belong to the next box.
TEST_P(SomaMeioAberta, OneCellAtSevenCountsInAtMostOneBox) {
    const Sete s = GetParam();
    GradeGuardada g;
    g.g()[s.x][s.y][0] = 7;
    int caixa[C][IC];
    generic::varre_caixa(16, 300, g.g(), caixa);
    generic::troca_caixa(caixa);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(caixa[i][0], s.densidades[i]) << "slot " << i;
}

// Cell (19, 300) lies on the bound x = 19 shared by slots 3 and 5 and counts only in slot 5, where
// it is x1. Cells (24, 300) and (16, 308) lie on the outer x2 and y2, so no box counts them.
INSTANTIATE_TEST_SUITE_P(Celulas, SomaMeioAberta,
                         ::testing::Values(Sete{19, 300, {25, 25, 25, 25, 25, 31}},
                                           Sete{16, 293, {31, 25, 25, 25, 25, 25}},
                                           Sete{24, 300, {25, 25, 25, 25, 25, 25}},
                                           Sete{16, 308, {25, 25, 25, 25, 25, 25}},
                                           Sete{14, 307, {25, 31, 25, 25, 25, 25}},
                                           Sete{23, 293, {25, 25, 25, 25, 31, 25}}));

TEST(ContaDensidade, AddsToWhatTheRowHoldsAndEmptyRangesAddNothing) {
    GradeGuardada g;
    int caixa[C][IC] = {};
    caixa[2][0] = 10;
    generic::conta_densidade(100, 100, 105, 105, caixa, g.g(), 2);
    EXPECT_EQ(caixa[2][0], 35);
    // The three empty ranges are x1 equal to x2, x1 greater than x2, and y1 equal to y2.
    generic::conta_densidade(105, 100, 105, 105, caixa, g.g(), 2);
    generic::conta_densidade(105, 100, 100, 105, caixa, g.g(), 2);
    generic::conta_densidade(100, 105, 105, 105, caixa, g.g(), 2);
    EXPECT_EQ(caixa[2][0], 35);
    for (int c = 1; c < 5; c++)
        EXPECT_EQ(caixa[2][c], 0) << "column " << c;
    EXPECT_EQ(caixa[1][0], 0);
}

// A rectangle given as half-open bounds, with the sum expected from a grid whose cells all hold 2.
struct Borda {
    int x1, y1, x2, y2, soma;
};

class ContaNaBorda : public ::testing::TestWithParam<Borda> {};

// Cells beyond the grid count nothing and are never read (the guarded grid faults if they are).
TEST_P(ContaNaBorda, OnlyCellsOnTheGridCount) {
    const Borda b = GetParam();
    GradeGuardada g(2);
    int caixa[C][IC] = {};
    generic::conta_densidade(b.x1, b.y1, b.x2, b.y2, caixa, g.g(), 0);
    EXPECT_EQ(caixa[0][0], b.soma);
}

// Valid coordinates are 0 to 599 on both axes. For x from -2 to 3 only columns 0, 1 and 2 remain,
// times 5 in y: 15 cells, sum 30. The rectangle at x from -7 to -2 gives 0 although part of its y
// range is on the grid, and the last one is clipped on both axes to 3 x 3.
INSTANTIATE_TEST_SUITE_P(
    Bordas, ContaNaBorda,
    ::testing::Values(Borda{-2, 100, 3, 105, 2 * 15}, Borda{597, 100, 602, 105, 2 * 15},
                      Borda{100, -3, 105, 2, 2 * 10}, Borda{100, 598, 105, 603, 2 * 10},
                      Borda{-10, -10, -5, -5, 0}, Borda{600, 600, 605, 605, 0},
                      Borda{-7, 596, -2, 601, 0}, Borda{597, -2, 602, 3, 2 * 9}));

TEST(TrocaCaixa, PermutationIsACycleOfFive) {
    int caixa[C][IC];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++)
            caixa[i][j] = 10 * i + j;
    generic::troca_caixa(caixa);
    generic::troca_caixa(caixa);
    // One application reads slots 1 to 5 from 2, 5, 1, 3 and 4. Following that twice, slot 1 reads
    // from 2 and then 5, so it holds old row 5; slot 0 never moves.
    const int esperado[6] = {0, 5, 4, 2, 1, 3};
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++)
            EXPECT_EQ(caixa[i][j], 10 * esperado[i] + j) << i << "," << j;
    // Two applications above and three here make five, the length of the cycle, which restores the
    // table.
    for (int k = 0; k < 3; k++)
        generic::troca_caixa(caixa);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++)
            EXPECT_EQ(caixa[i][j], 10 * i + j) << "fifth application";
}

// A point and the slot pega_indice must return for it; 9 means that no box contains it.
struct Ponto {
    int x, y, slot;
};

class PegaIndice : public ::testing::TestWithParam<Ponto> {};

TEST_P(PegaIndice, FirstClosedRectangleWins) {
    const Ponto p = GetParam();
    int caixa[C][IC];
    com_densidades(caixa, {25, 25, 25, 25, 25, 25});
    EXPECT_EQ(generic::pega_indice(caixa, p.x, p.y), p.slot) << p.x << "," << p.y;
}

// Unlike the sums, the lookup includes x2 and y2, so boxes overlap on shared edges and the lowest
// slot wins. Point (19, 298) touches slots 0, 3, 4 and 5 and gives 0; (19, 303) touches 1, 2, 3
// and 5 and gives 1. Corner (24, 308) is found in slot 2 though no sum counts that cell.
INSTANTIATE_TEST_SUITE_P(Pontos, PegaIndice,
                         ::testing::Values(Ponto{19, 298, 0}, Ponto{19, 300, 3}, Ponto{19, 303, 1},
                                           Ponto{20, 298, 4}, Ponto{20, 300, 5}, Ponto{20, 303, 2},
                                           Ponto{14, 293, 0}, Ponto{24, 308, 2}, Ponto{13, 300, 9},
                                           Ponto{25, 300, 9}, Ponto{16, 292, 9}, Ponto{16, 309, 9},
                                           Ponto{16, 299, 3}, Ponto{21, 302, 5}));

// Densities by slot, the wanted slot and the heading, then the expected answers: tem is 'S' or 'N'
// for whether a less dense slot exists, menor is the slot chosen.
struct Menor {
    std::array<int, 6> densidades;
    int quero;
    float angulo;
    char tem;
    int menor;
};

class Consultas : public ::testing::TestWithParam<Menor> {};

TEST_P(Consultas, StrictComparisonsAndScanOrderByHeadingSign) {
    const Menor m = GetParam();
    int caixa[C][IC];
    com_densidades(caixa, m.densidades);
    EXPECT_EQ(generic::tem_alguem_menor_que(caixa, m.quero), m.tem);
    EXPECT_EQ(generic::pega_area_de_menor_densidade(caixa, m.quero, m.angulo), m.menor);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The heading's sign settles ties. With slots 1 and 3 both at 25, a heading of zero or below picks
// 1 and a positive one picks 3; minus zero counts as zero. NaN fits neither case, so the wanted
// slot 5 comes back despite the 'S'. When nothing is strictly less dense, equal densities do not
// count and the wanted slot is kept.
INSTANTIATE_TEST_SUITE_P(Tabelas, Consultas,
                         ::testing::Values(Menor{{30, 25, 40, 25, 35, 50}, 5, -10.0f, 'S', 1},
                                           Menor{{30, 25, 40, 25, 35, 50}, 5, 0.0f, 'S', 1},
                                           Menor{{30, 25, 40, 25, 35, 50}, 5, -0.0f, 'S', 1},
                                           Menor{{30, 25, 40, 25, 35, 50}, 5, 10.0f, 'S', 3},
                                           Menor{{30, 25, 40, 25, 35, 50}, 5, kNaN, 'S', 5},
                                           Menor{{40, 30, 30, 30, 30, 45}, 0, -45.0f, 'S', 1},
                                           Menor{{40, 30, 30, 30, 30, 45}, 0, 1e-30f, 'S', 4},
                                           Menor{{25, 25, 40, 25, 35, 50}, 3, -10.0f, 'N', 3},
                                           Menor{{25, 25, 40, 25, 35, 50}, 3, 10.0f, 'N', 3},
                                           Menor{{25, 25, 25, 25, 25, 25}, 2, 90.0f, 'N', 2},
                                           Menor{{25, 25, 25, 25, 25, 25}, 0, -90.0f, 'N', 0}));

TEST(Consultas, AWantedSlotOutsideTheTableFindsNothing) {
    int caixa[C][IC];
    com_densidades(caixa, {30, 25, 40, 25, 35, 50});
    // 9 is what pega_indice returns for a point in no box, so both queries must take it without
    // using it as a row.
    EXPECT_EQ(generic::tem_alguem_menor_que(caixa, 9), 'N');
    EXPECT_EQ(generic::pega_area_de_menor_densidade(caixa, 9, -1.0f), 9);
    EXPECT_EQ(generic::tem_alguem_menor_que(caixa, -1), 'N');
}

// Positions at the ends of the int range: bounds formed without overflow, boxes off the grid
// count nothing, and nothing off the grid is read.
TEST(VarreCaixa, PositionsAtTheEndsOfTheIntRangeCountNothing) {
    // Cells hold 7, so even one counted by mistake would show in a sum expected to be 0.
    GradeGuardada g(7);
    // Each position pushes some bound past an end of the range. INT_MAX - 7 is the tightest: its y
    // + 8 is one too many.
    const int posicoes[][2] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 3, 300},
                               {300, INT_MIN + 2}, {INT_MIN, 300},     {300, INT_MAX - 7}};
    for (const auto &p : posicoes) {
        int caixa[C][IC];
        generic::varre_caixa(p[0], p[1], g.g(), caixa);
        for (std::uint32_t i = 0; i < C; i++) {
            EXPECT_EQ(caixa[i][0], 0) << p[0] << "," << p[1] << " box " << i;
            // A bound that wrapped round would land at the other end of the range and put the pair
            // out of order.
            EXPECT_LE(caixa[i][1], caixa[i][3]) << p[0] << "," << p[1] << " box " << i;
            EXPECT_LE(caixa[i][2], caixa[i][4]) << p[0] << "," << p[1] << " box " << i;
        }
    }
    // Near the top of the range the bounds are still exact where they fit.
    int caixa[C][IC];
    // INT_MAX - 8 is the largest position whose + 8 bound still fits, so the far corner is exactly
    // INT_MAX and the first x1 is 2 below the position.
    generic::varre_caixa(INT_MAX - 8, INT_MAX - 8, g.g(), caixa);
    EXPECT_EQ(caixa[5][3], INT_MAX);
    EXPECT_EQ(caixa[5][4], INT_MAX);
    EXPECT_EQ(caixa[0][1], INT_MAX - 10);
}
