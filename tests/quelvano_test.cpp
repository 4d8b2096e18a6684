// The robot step: headings, deviations, no-reversal rules, arrival, the trace text, and the edges.
#include "generic.h"
#include "inicio.h"
#include "mundo.h"
#include "quelvano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Top-left summed cell of each slot's box, relative to the robot.
const int kCanto[6][2] = {{-2, -7}, {-2, 3}, {3, 3}, {-2, -2}, {3, -7}, {3, -2}};

// Gives the box of `slot` around (xi, yi) the density `total` (25 to 175) on a grid of ones.
void pinta(Grade t, int xi, int yi, int slot, int total) {
    // A box has 25 cells of at least 1, so 25 is the floor and only the excess is spread, at most
    // 6 a cell in scan order. For a total of 61 the excess is 36: the first six cells become 7 and
    // the other nineteen are set to 1. The six boxes do not overlap, so painting one leaves the
    // sums of the others alone.
    int resto = total - 25;
    for (int i = 0; i < 5; i++) {
        for (int j = 0; j < 5; j++) {
            const int extra = resto < 6 ? resto : 6;
            t[xi + kCanto[slot][0] + i][yi + kCanto[slot][1] + j][0] = 1 + extra;
            resto -= extra;
        }
    }
}

// Keeps together the state that one step hands to the next: the robot, the slot table, the arrival
// flag and the heading of the last deviation. Tests set these fields directly to start a step in
// the middle of a history.
struct Robo {
    quelvano r;
    // One row per slot: column 0 is the density, columns 1 and 2 are the first x and y of the box,
    // columns 3 and 4 are the x and y just past its end.
    int caixa[C][IC] = {};
    int chegou = 0;
    // 360 lies outside the -90 to 90 of the headings, so it can mean that no deviation has
    // happened yet.
    float anterior = 360.0f;

    Robo(int x, int y, int alvo_x, int alvo_y) {
        r.xi = x;
        r.yi = y;
        r.xf = alvo_x;
        r.yf = alvo_y;
    }
    Saida anda(Grade t) { return passo(r, t, caixa, chegou, anterior); }
};

} // namespace

// The walk tests below repeat these four numbers by hand, while mundo_inicial takes them from a
// default robot, so both must change together.
TEST(Quelvano, ConstructorPlacesStartAndTarget) {
    quelvano r;
    EXPECT_EQ(r.xi, 16);
    EXPECT_EQ(r.yi, 300);
    EXPECT_EQ(r.xf, 530);
    EXPECT_EQ(r.yf, 280);
}

TEST(Anda, FirstTwoStepsInTheGeneratedWorld) {
    GradeGuardada g;
    mundo_inicial(g.g());
    Robo b(16, 300, 530, 280);
    const Saida s1 = b.anda(g.g());
    // The text is the wanted heading, the six slot densities, then the heading taken. From (16,
    // 300) the heading is atan(-20 / 514), about -2.23 degrees, cut to -2.2. Five cells along it
    // are about (4.996, -0.19), cut to (4, 0).
    EXPECT_EQ(s1.texto, "\n-2.2 0 0 0 0 0 0 \n-2.2");
    EXPECT_TRUE(s1.descarregada) << "the step's text must be flushed";
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(20, 300));
    EXPECT_EQ(g.g()[20][300][2], -3);
    EXPECT_EQ(g.g()[16][300][2], 0) << "the start cell is never marked";
    // Going straight on is no deviation, so the remembered heading keeps its starting value.
    EXPECT_EQ(b.anterior, 360.0f);
    EXPECT_EQ(b.anda(g.g()).texto, "\n-2.2 0 0 0 0 0 0 \n-2.2");
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(24, 300));
}

TEST(Anda, TheWholeWalkGivesTheReferenceTrace) {
    GradeGuardada g;
    mundo_inicial(g.g());
    Robo b(16, 300, 530, 280);
    std::string trace;
    // The bound ends a walk that never arrives, so that it fails on the comparison instead of
    // hanging.
    for (int i = 0; i < 1000 && b.chegou == 0; i++)
        trace += b.anda(g.g()).texto;
    EXPECT_EQ(trace, le_arquivo(QUELVANOS_TRACE_FILE));
    EXPECT_EQ(b.anda(g.g()).texto, "");
}

// A density of 30 is written as 0.05, hundredths above 25. The three boxes ahead get it, which
// leaves slots 0, 1 and 3 tied at 25. The heading is negative, so the scan runs from slot 0 up and
// slot 0 wins: straight up, -90, with 5 cells cut to 4.
TEST(Anda, ADeviationTurnsToTheLeastDenseSlot) {
    GradeGuardada g;
    for (int slot : {2, 4, 5})
        pinta(g.g(), 116, 300, slot, 30);
    Robo b(116, 300, 530, 280);
    EXPECT_EQ(b.anda(g.g()).texto, "\n-2.7 0 0 0.05 0 0.05 0.05 \n-90");
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(116, 296));
    EXPECT_EQ(b.anterior, -90.0f);
    EXPECT_EQ(g.g()[116][296][2], -3);
}

// One step from a known last deviation. The densities force a turn away from the wanted slot, and
// the row then says which turn survives the rule against flipping between up and down.
struct Reversao {
    const char *nome;
    int alvo_x, alvo_y;       // robot at (100, 300)
    std::vector<int> densas;  // slots given density 60
    float anterior;           // heading of the last deviation before the step
    const char *ultima_linha; // the final heading written
    int dx, dy;
    // What the robot must remember afterwards. It equals the final heading in each row, so a turn
    // that was overturned is stored as taken, not as first chosen.
    float guardado;
};

class NaoReversao : public ::testing::TestWithParam<Reversao> {};

TEST_P(NaoReversao, VerticalTurnsDoNotFlipStraightBack) {
    const Reversao c = GetParam();
    GradeGuardada g;
    for (int slot : c.densas)
        pinta(g.g(), 100, 300, slot, 60);
    Robo b(100, 300, c.alvo_x, c.alvo_y);
    // Set by hand in place of an earlier step, so that a single call is enough to reach the rule.
    b.anterior = c.anterior;
    const std::string texto = b.anda(g.g()).texto;
    // The final heading has no newline after it, so everything past the last newline is exactly
    // that heading.
    EXPECT_EQ(texto.substr(texto.rfind('\n') + 1), c.ultima_linha);
    EXPECT_EQ(std::make_pair(b.r.xi - 100, b.r.yi - 300), std::make_pair(c.dx, c.dy));
    EXPECT_EQ(b.anterior, c.guardado);
}

// Target level with the robot (heading 0) wants slot 5; target at (103, 310) wants slot 1.
INSTANTIATE_TEST_SUITE_P(
    Regras, NaoReversao,
    ::testing::Values(
        Reversao{"up_after_down_goes_down", 530, 300, {5}, 90.0f, "90", 0, 4, 90.0f},
        Reversao{"up_after_none", 530, 300, {5}, 360.0f, "-90", 0, -4, -90.0f},
        Reversao{"down_after_up_goes_up", 103, 310, {1}, -90.0f, "-90", 0, -4, -90.0f},
        Reversao{"down_after_none", 103, 310, {1}, 360.0f, "90", 0, 4, 90.0f},
        Reversao{"diagonal_after_down", 530, 300, {0, 1, 2, 3, 5}, 90.0f, "-45", 3, -3, -45.0f},
        Reversao{"level_after_up", 103, 310, {1, 5, 4}, -90.0f, "0", 5, 0, 0.0f},
        Reversao{"down_diagonal", 530, 300, {0, 5}, 360.0f, "45", 3, 3, 45.0f}),
    [](const ::testing::TestParamInfo<Reversao> &i) { return std::string(i.param.nome); });

// Only the latest deviation counts. The first step replaces the remembered 90 with -45, so the
// second may turn to -90, which a remembered 90 would have changed back to 90.
TEST(Anda, AfterADiagonalDeviationUpIsNoLongerOverturned) {
    GradeGuardada g;
    for (int slot : {0, 1, 2, 3, 5})
        pinta(g.g(), 100, 300, slot, 60);
    Robo b(100, 300, 530, 300);
    b.anterior = 90.0f;
    b.anda(g.g());
    ASSERT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(103, 297));
    // A fresh grid, because the boxes painted around (100, 300) overlap those around (103, 297)
    // and would disturb the densities of the second step.
    GradeGuardada h;
    pinta(h.g(), 103, 297, 5, 60);
    b.r.yf = 297; // level again, so the wanted slot is 5 and slot 0 is the first minimum
    EXPECT_EQ(b.anda(h.g()).texto, "\n0 0 0 0 0 0 0.35 \n-90");
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(103, 293));
    EXPECT_EQ(b.anterior, -90.0f);
}

// A start, a target and the offset of the first step on a uniform grid, where the wanted slot is
// already a minimum and no deviation can hide the plain heading arithmetic.
struct Direcao {
    int x, y, alvo_x, alvo_y;
    const char *titulo; // first line's heading
    int dx, dy;
};

class Direcoes : public ::testing::TestWithParam<Direcao> {};

TEST_P(Direcoes, TruncatedOffsetsOnBareGround) {
    const Direcao d = GetParam();
    GradeGuardada g;
    Robo b(d.x, d.y, d.alvo_x, d.alvo_y);
    const std::string texto = b.anda(g.g()).texto;
    // The same heading at both ends with six zeros between them shows that the step went where it
    // wanted to.
    const std::string cabeca = std::string("\n") + d.titulo + " 0 0 0 0 0 0 \n" + d.titulo;
    EXPECT_EQ(texto, cabeca);
    EXPECT_EQ(std::make_pair(b.r.xi - d.x, b.r.yi - d.y), std::make_pair(d.dx, d.dy));
}

INSTANTIATE_TEST_SUITE_P(Alvos, Direcoes,
                         ::testing::Values(Direcao{530, 270, 530, 280, "90", 0, 4},
                                           Direcao{530, 290, 530, 280, "-90", 0, -4},
                                           Direcao{490, 250, 530, 280, "36.8", 4, 2},
                                           Direcao{490, 310, 530, 280, "-36.8", 4, -2},
                                           Direcao{100, 100, 130, 140, "53.1", 3, 3},
                                           Direcao{200, 300, 400, 300, "0", 5, 0},
                                           Direcao{300, 300, 200, 400, "-45", 3, -3},
                                           Direcao{300, 300, 100, 300, "-0", 5, 0}));

struct Chegada {
    int x, y;
    bool chegou;
};

class LimitesDeChegada : public ::testing::TestWithParam<Chegada> {};

TEST_P(LimitesDeChegada, InclusiveWithinFiveOnBothAxes) {
    const Chegada c = GetParam();
    GradeGuardada g;
    Robo b(c.x, c.y, 530, 280);
    const std::string texto = b.anda(g.g()).texto;
    if (c.chegou) {
        // The arrival text stands in place of the headings and densities, and the robot does not
        // move in the call that reports it.
        EXPECT_EQ(texto, "\n_chegou_no_fim_");
        EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(c.x, c.y));
    } else {
        EXPECT_EQ(texto.find("_chegou_no_fim_"), std::string::npos);
        EXPECT_NE(std::make_pair(b.r.xi, b.r.yi), std::make_pair(c.x, c.y));
    }
    EXPECT_EQ(b.chegou, c.chegou ? 1 : 0);
}

// The first two rows are exactly 5 away on both axes and still arrive. Each row that must not
// arrive is 6 away on one axis and level on the other, so one axis out of range is enough to keep
// walking.
INSTANTIATE_TEST_SUITE_P(Bordas, LimitesDeChegada,
                         ::testing::Values(Chegada{525, 285, true}, Chegada{535, 275, true},
                                           Chegada{530, 280, true}, Chegada{524, 280, false},
                                           Chegada{530, 286, false}, Chegada{536, 280, false},
                                           Chegada{530, 274, false}));

// From 8 cells away one level step of 5 leaves 3, so the second call finds the robot within reach.
// Arrival is judged at the start of a call, not after the move.
TEST(Anda, ArrivalIsWrittenOnceThenTheRobotStaysSilentAndStill) {
    GradeGuardada g;
    mundo_inicial(g.g());
    Robo b(522, 280, 530, 280);
    EXPECT_EQ(b.anda(g.g()).texto, "\n0 0 0 0 0 0 0 \n0");
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(527, 280));
    const Saida chegada = b.anda(g.g());
    EXPECT_EQ(chegada.texto, "\n_chegou_no_fim_");
    EXPECT_TRUE(chegada.descarregada);
    EXPECT_EQ(b.chegou, 1);
    // The grid is one contiguous block of X * Y * IT ints, so a pointer range copies all its
    // layers. Comparing it later shows that a call after arrival leaves no mark.
    const std::vector<int> antes(&g.g()[0][0][0], &g.g()[0][0][0] + std::size_t{X} * Y * IT);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(b.anda(g.g()).texto, "");
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(527, 280));
    EXPECT_EQ(std::vector<int>(&g.g()[0][0][0], &g.g()[0][0][0] + std::size_t{X} * Y * IT), antes);
}

struct Densidades {
    std::array<int, 6> porSlot;
    const char *linha;
};

class DensidadesNoRastro : public ::testing::TestWithParam<Densidades> {};

// Each density is written as (total - 25) / 100, so 61 gives 0.36 and the full 175 gives 1.5.
TEST_P(DensidadesNoRastro, HundredthsAboveTwentyFive) {
    const Densidades d = GetParam();
    GradeGuardada g;
    for (int s = 0; s < 6; s++)
        pinta(g.g(), 300, 300, s, d.porSlot[s]);
    Robo b(300, 300, 500, 300);
    const std::string texto = b.anda(g.g()).texto;
    // Cuts off the last line, because the heading taken depends on the tie-break and is not under
    // test here. The target is level, so the wanted heading in front is 0.
    EXPECT_EQ(texto.substr(0, texto.rfind('\n')), std::string("\n0 ") + d.linha);
}

// The values cover both ends of the range and their neighbours 26 and 174, where a rounding or
// formatting change would show first.
INSTANTIATE_TEST_SUITE_P(
    Valores, DensidadesNoRastro,
    ::testing::Values(Densidades{{25, 26, 61, 100, 175, 25}, "0 0.01 0.36 0.75 1.5 0 "},
                      Densidades{{174, 99, 27, 50, 125, 33}, "1.49 0.74 0.02 0.25 1 0.08 "}));

struct Posicao {
    int x, y;
    bool anda;
};

class Bordas : public ::testing::TestWithParam<Posicao> {};

// Near an edge, where a box would leave the grid, the robot stands still and writes nothing.
TEST_P(Bordas, StepsInsideTheLimitsAndStandsStillBeyond) {
    const Posicao p = GetParam();
    GradeGuardada g;
    g.enche(1, 1, 0);
    // A full copy from before the step, so that a stray write anywhere in the grid shows up, not
    // only one near the robot.
    const std::vector<int> antes(&g.g()[0][0][0], &g.g()[0][0][0] + std::size_t{X} * Y * IT);
    Robo b(p.x, p.y, 300, 300);
    if (b.r.xi == 300) b.r.xf = 310; // keep vertical cases from arriving
    const Saida s = b.anda(g.g());
    std::vector<int> depois(&g.g()[0][0][0], &g.g()[0][0][0] + std::size_t{X} * Y * IT);
    if (p.anda) {
        EXPECT_NE(s.texto, "");
        // These must be fatal checks, because the position is used as an index into the grid just
        // below.
        ASSERT_GE(b.r.xi, 0);
        ASSERT_LT(b.r.xi, 600);
        ASSERT_GE(b.r.yi, 0);
        ASSERT_LT(b.r.yi, 600);
        EXPECT_EQ(g.g()[b.r.xi][b.r.yi][2], -3);
        // Undoes the one permitted write in the copy. The index follows the layout of the grid: x
        // first, then y, then the layer.
        depois[(static_cast<std::size_t>(b.r.xi) * Y + b.r.yi) * IT + 2] = 0;
    } else {
        EXPECT_EQ(s.texto, "");
        EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(p.x, p.y));
        EXPECT_EQ(b.anda(g.g()).texto, "") << "a stopped robot stays silent";
    }
    EXPECT_EQ(depois, antes) << "nothing but the new cell's trail mark may change";
}

// The boxes reach from x - 2 to x + 7 and from y - 7 to y + 7. On a grid of 0 to 599 this allows x
// from 2 to 592 and y from 7 to 592, so the rows sit on both sides of each limit. The INT_MIN and
// INT_MAX rows would overflow if a box corner were computed before the position is checked.
INSTANTIATE_TEST_SUITE_P(
    Lados, Bordas,
    ::testing::Values(Posicao{2, 300, true}, Posicao{1, 300, false}, Posicao{0, 300, false},
                      Posicao{-1, 300, false}, Posicao{592, 300, true}, Posicao{593, 300, false},
                      Posicao{599, 300, false}, Posicao{600, 300, false}, Posicao{300, 7, true},
                      Posicao{300, 6, false}, Posicao{300, 0, false}, Posicao{300, -5, false},
                      Posicao{300, 592, true}, Posicao{300, 593, false}, Posicao{300, 599, false},
                      Posicao{300, 650, false}, Posicao{2, 7, true}, Posicao{592, 592, true},
                      Posicao{0, 0, false}, Posicao{599, 599, false},
                      Posicao{INT_MAX, INT_MAX, false}, Posicao{INT_MIN, INT_MIN, false},
                      Posicao{INT_MIN, 300, false}));

// The start is already 10 columns past the target and no step lowers x, so the robot can never
// come within 5 cells. It must leave by an edge, without ever setting the arrival flag.
TEST(Anda, AWalkPastTheTargetRunsToTheEdgeAndStops) {
    GradeGuardada g;
    mundo_inicial(g.g());
    Robo b(540, 300, 530, 280);
    int passos = 0;
    // Not empty, so that the final check can pass only on a silence that came from a step.
    std::string ultimo = "?";
    for (int i = 0; i < 1000; i++) {
        ultimo = b.anda(g.g()).texto;
        if (ultimo.empty()) break;
        passos++;
    }
    EXPECT_EQ(ultimo, "") << "the robot must stop at the edge";
    EXPECT_GT(passos, 0);
    EXPECT_EQ(b.chegou, 0);
    // The low x edge is left out because a walk starting at 540 cannot get back there.
    const bool na_borda = b.r.xi > 592 || b.r.yi < 7 || b.r.yi > 592;
    EXPECT_TRUE(na_borda) << b.r.xi << "," << b.r.yi;
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(b.anda(g.g()).texto, "");
}

// Random worlds, positions (borders, corners and beyond) and targets: every rule that must hold
// for any step, checked over many steps. Fixed seed, so a failure is reproducible.
TEST(Anda, PropertiesHoldFromAnyPosition) {
    // The moves a step may make: a length of 5 along the heading, with both parts cut toward zero.
    // None has a negative x. {5, 0} needs a heading of 0, since any tilt leaves the x part just
    // under 5 and cuts it to 4.
    const std::set<std::pair<int, int>> offsets = {{5, 0},  {4, 0},  {4, 1},  {4, -1}, {4, 2},
                                                   {4, -2}, {3, 3},  {3, -3}, {2, 4},  {2, -4},
                                                   {1, 4},  {1, -4}, {0, 4},  {0, -4}};
    std::mt19937 rng(20261222);
    // The numbers of mt19937 are fixed by the standard, but how a distribution maps them is up to
    // the library, so a failing case repeats with the same standard library.
    auto entre = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    GradeGuardada g;
    for (int mundo = 0; mundo < 6; mundo++) {
        for (std::uint32_t x = 0; x < X; x++)
            for (std::uint32_t y = 0; y < Y; y++) {
                g.g()[x][y][0] = entre(1, 7);
                g.g()[x][y][1] = 0;
                g.g()[x][y][2] = 0;
            }
        // Steps may read the vegetation but not change it. The copy is indexed by x * Y + y and is
        // compared once all the walks of this world are over.
        const std::vector<int> vegetacao = [&] {
            std::vector<int> v;
            for (std::uint32_t x = 0; x < X; x++)
                for (std::uint32_t y = 0; y < Y; y++)
                    v.push_back(g.g()[x][y][0]);
            return v;
        }();
        // All the cases of a world share one grid, so trail marks pile up and later robots walk
        // over the marks of earlier ones.
        for (int caso = 0; caso < 40; caso++) {
            const int margem = caso % 4 == 0 ? 12 : 0; // a quarter start right at or past an edge
            int x0 = entre(-12, 611);
            int y0 = entre(-12, 611);
            if (margem) {
                // The x of such a start is near an edge each time and the y only half the time,
                // which gives both plain borders and corners.
                x0 = entre(0, 1) ? entre(-12, 3) : entre(590, 611);
                if (entre(0, 1)) y0 = entre(0, 1) ? entre(-12, 8) : entre(590, 611);
            }
            // Targets anywhere: on the grid, on its first and last rows and columns, just off
            // it, and as far off as an int goes.
            auto alvo = [&]() {
                switch (entre(0, 4)) {
                case 0:
                    return entre(0, 5);
                case 1:
                    return entre(594, 599);
                case 2:
                    return entre(-50, 650);
                case 3:
                    return std::array<int, 6>{
                        INT_MIN, INT_MAX, -1000000, 1000000, -1, 600}[static_cast<std::size_t>(
                        entre(0, 5))];
                default:
                    return entre(0, 599);
                }
            };
            const int xf = alvo();
            const int yf = alvo();
            // A fifth start on or next to their own target, wherever that is.
            if (caso % 5 == 1) {
                // The target may be INT_MIN or INT_MAX, where adding up to 6 would overflow an
                // int. The 0LL makes the sum a long long, and the clamp brings it back into range
                // before the cast. This also replaces an edge start chosen above.
                x0 = static_cast<int>(
                    std::clamp<long long>(0LL + xf + entre(-6, 6), INT_MIN, INT_MAX));
                y0 = static_cast<int>(
                    std::clamp<long long>(0LL + yf + entre(-6, 6), INT_MIN, INT_MAX));
            }
            Robo b(x0, y0, xf, yf);
            // Cycles through the remembered headings, so the rules about reversal are entered from
            // each of them.
            b.anterior = std::array<float, 6>{
                360.0f, 90.0f, -90.0f, -45.0f, 0.0f, 45.0f}[static_cast<std::size_t>(caso % 6)];
            bool parado = false;
            for (int i = 0; i < 250; i++) {
                const int ax = b.r.xi, ay = b.r.yi;
                // Taken before the call, because arrival is decided from where the robot stands
                // and not from where it would go. The widening matters: INT_MIN minus a positive
                // target does not fit in an int.
                const bool perto = std::llabs(static_cast<long long>(ax) - xf) <= 5 &&
                                   std::llabs(static_cast<long long>(ay) - yf) <= 5;
                const Saida s = b.anda(g.g());
                ASSERT_TRUE(s.descarregada);
                if (perto) {
                    ASSERT_EQ(b.chegou, 1) << ax << "," << ay << " -> " << xf << "," << yf;
                }
                // The loop goes on calling after a stop or an arrival, so the later rounds prove
                // that the robot stays where it is.
                if (s.texto.empty() || b.chegou) {
                    ASSERT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(ax, ay));
                    if (!b.chegou) parado = true;
                    continue;
                }
                ASSERT_FALSE(parado) << "a stopped robot wrote again at " << ax << "," << ay;
                ASSERT_EQ(offsets.count({b.r.xi - ax, b.r.yi - ay}), 1u)
                    << "offset " << b.r.xi - ax << "," << b.r.yi - ay << " from " << ax << ","
                    << ay;
                ASSERT_EQ(g.g()[b.r.xi][b.r.yi][2], -3);
                // The table holds the slots measured at (ax, ay): compare with an on-grid sum.
                for (int s2 = 0; s2 < 6; s2++) {
                    // The sum can be taken after the move, because a step changes only the trail
                    // layer and the densities come from layer 0. The bounds are half open, and
                    // cells off the grid count as nothing.
                    int soma = 0;
                    for (int x = b.caixa[s2][1]; x < b.caixa[s2][3]; x++)
                        for (int y = b.caixa[s2][2]; y < b.caixa[s2][4]; y++)
                            if (x >= 0 && x < 600 && y >= 0 && y < 600) soma += g.g()[x][y][0];
                    ASSERT_EQ(b.caixa[s2][0], soma) << "slot " << s2 << " at " << ax << "," << ay;
                }
            }
        }
        for (std::uint32_t x = 0; x < X; x++)
            for (std::uint32_t y = 0; y < Y; y++) {
                ASSERT_EQ(g.g()[x][y][0], vegetacao[x * Y + y]);
                ASSERT_EQ(g.g()[x][y][1], 0);
                ASSERT_TRUE(g.g()[x][y][2] == 0 || g.g()[x][y][2] == -3);
            }
    }
}

// The tie-break gets the heading as computed (0.0988 degrees, > 0: scan from slot 5 down), not
// as the trace truncates it (0, which would scan from slot 0 up and go straight up).
TEST(Anda, TheTieBreakSeesTheHeadingBeforeItIsTruncated) {
    GradeGuardada g;
    for (int slot : {1, 2, 3})
        pinta(g.g(), 10, 300, slot, 30);
    pinta(g.g(), 10, 300, 5, 60);
    Robo b(10, 300, 590, 301);
    EXPECT_EQ(b.anda(g.g()).texto, "\n0 0 0.05 0.05 0.05 0 0.35 \n-45");
    EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(13, 297));
    EXPECT_EQ(b.anterior, -45.0f);
}

class AlvoNaBorda : public ::testing::TestWithParam<std::pair<int, int>> {};

// Robots on, next to, 5 and 6 cells from targets at every edge and corner and off the grid: up to
// 5 cells on both axes is arrival, whatever the target; beyond it the robot either steps onto the
// grid or stops silently, and nothing is ever written off the grid (guard pages, sanitizers).
TEST_P(AlvoNaBorda, WithinFiveCellsIsArrivalWhateverTheTarget) {
    const auto [xf, yf] = GetParam();
    const int desvios[] = {0, 1, -1, 4, -4, 5, -5, 6, -6};
    for (int ddx : desvios) {
        for (int ddy : desvios) {
            const long long x = static_cast<long long>(xf) + ddx;
            const long long y = static_cast<long long>(yf) + ddy;
            // Next to INT_MIN or INT_MAX some neighbours are not ints at all. They are computed as
            // long long and skipped, since casting them would change the position.
            if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) continue;
            // A new grid for each start, so that a mark found below can only come from this one
            // step.
            GradeGuardada g;
            Robo b(static_cast<int>(x), static_cast<int>(y), xf, yf);
            const std::string texto = b.anda(g.g()).texto;
            const bool dentro = std::abs(ddx) <= 5 && std::abs(ddy) <= 5;
            const std::string onde = std::to_string(x) + "," + std::to_string(y);
            if (dentro) {
                EXPECT_EQ(texto, "\n_chegou_no_fim_") << onde;
                EXPECT_EQ(b.chegou, 1) << onde;
                EXPECT_EQ((std::pair<long long, long long>(b.r.xi, b.r.yi)),
                          (std::pair<long long, long long>(x, y)))
                    << onde;
                continue;
            }
            EXPECT_EQ(b.chegou, 0) << onde;
            if (texto.empty()) {
                EXPECT_EQ((std::pair<long long, long long>(b.r.xi, b.r.yi)),
                          (std::pair<long long, long long>(x, y)))
                    << "a silent step does not move: " << onde;
            } else {
                ASSERT_TRUE(b.r.xi >= 0 && b.r.xi < 600 && b.r.yi >= 0 && b.r.yi < 600) << onde;
                EXPECT_EQ(g.g()[b.r.xi][b.r.yi][2], -3) << onde;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alvos, AlvoNaBorda,
    ::testing::Values(std::make_pair(0, 0), std::make_pair(2, 300), std::make_pair(3, 300),
                      std::make_pair(4, 300), std::make_pair(5, 5), std::make_pair(300, 2),
                      std::make_pair(300, 3), std::make_pair(300, 4), std::make_pair(594, 300),
                      std::make_pair(599, 599), std::make_pair(0, 599), std::make_pair(599, 0),
                      std::make_pair(300, 594), std::make_pair(597, 3), std::make_pair(-10, 300),
                      std::make_pair(300, 700), std::make_pair(-3, -3), std::make_pair(605, 605),
                      std::make_pair(INT_MIN, INT_MIN), std::make_pair(INT_MAX, INT_MAX),
                      std::make_pair(INT_MIN, 300), std::make_pair(300, INT_MAX)));

// A walk toward a target on the low edge, straight down 4 cells a step: at (x, 296) it is within
// 5 cells and has arrived. Counted unsigned, x - 5 wrapped and it walked on to stand on the
// target, where the heading became NaN and the mark went far off the grid.
TEST(Anda, AWalkTowardALowEdgeTargetArrives) {
    GradeGuardada g;
    for (int alvo_x : {2, 3, 4}) {
        g.enche(1, 1, 0);
        // Robot and target share a column, so the heading is straight down. From 100 the rows go
        // up by 4: at 292 the target is still 8 away, at 296 it is 4 away, and the call after the
        // 49th move reports arrival.
        Robo b(alvo_x, 100, alvo_x, 300);
        for (int i = 0; i < 200 && b.chegou == 0; i++)
            b.anda(g.g());
        EXPECT_EQ(b.chegou, 1) << alvo_x;
        EXPECT_EQ(std::make_pair(b.r.xi, b.r.yi), std::make_pair(alvo_x, 296)) << alvo_x;
    }
}

struct Lado {
    const char *nome;
    int xf, yf; // from the program's start, in the program's world cleared for this target
    int chamadas;
};

class TrilhaDoRastro : public ::testing::TestWithParam<Lado> {};

// Three robots in lock step: one writes to standard output, one to a stream of its own, one to
// no stream at all. The two texts are the same byte for byte and both are flushed with each
// step; the silent one writes nothing anywhere; all three choose, move, mark and arrive alike.
TEST_P(TrilhaDoRastro, AStreamGetsTheStandardOutputTextAndNoStreamGetsNothing) {
    const Lado c = GetParam();
    // One grid per robot, since each step leaves a mark. With the same seed, start and target they
    // begin equal, and any later difference comes from the steps.
    GradeGuardada gc, gs, gn;
    for (Grade t : {gc.g(), gs.g(), gn.g()})
        inicio::prepara_mundo(t, inicio::SEMENTE_PADRAO, 16, 300, c.xf, c.yf);
    Robo rc(16, 300, c.xf, c.yf), rs(16, 300, c.xf, c.yf), rn(16, 300, c.xf, c.yf);
    std::string tudo;
    for (int i = 0; i < c.chamadas; i++) {
        quelvano::escolha ec, es, en;
        const Saida sc =
            captura([&] { rc.r.anda(gc.g(), rc.caixa, &rc.chegou, &rc.anterior, &ec); });
        Saida ss;
        // The inner capture takes what goes to the robot's own stream, and the outer one takes
        // whatever still reaches standard output, which must be nothing.
        const Saida cout_s = captura([&] {
            ss = captura_fluxo([&](std::ostream &o) {
                rs.r.anda(gs.g(), rs.caixa, &rs.chegou, &rs.anterior, &o, &es);
            });
        });
        // The null pointer is cast to the stream type, so the call has the same form as the one
        // with a stream and differs only in having nowhere to write.
        const Saida cout_n = captura([&] {
            rn.r.anda(gn.g(), rn.caixa, &rn.chegou, &rn.anterior,
                      static_cast<std::ostream *>(nullptr), &en);
        });
        ASSERT_EQ(ss.texto, sc.texto) << "call " << i;
        ASSERT_TRUE(ss.descarregada) << "call " << i;
        ASSERT_EQ(cout_s.texto, "") << "a step with its own stream wrote to standard output";
        ASSERT_EQ(cout_n.texto, "") << "a step with no stream wrote to standard output";
        for (const Robo *b : {&rs, &rn}) {
            ASSERT_EQ(std::make_tuple(b->r.xi, b->r.yi, b->anterior, b->chegou),
                      std::make_tuple(rc.r.xi, rc.r.yi, rc.anterior, rc.chegou))
                << "call " << i;
        }
        for (const quelvano::escolha *e : {&es, &en}) {
            ASSERT_EQ(std::make_pair(e->quero_ir_pra_onde, e->area_de_menor_densidade),
                      std::make_pair(ec.quero_ir_pra_onde, ec.area_de_menor_densidade))
                << "call " << i;
        }
        tudo += sc.texto;
    }
    // Guards against a pass in which all three robots were silent from the start and the texts
    // matched only because they were empty.
    EXPECT_NE(tudo, "");
    // Compares every layer, so the trail marks and the untouched cells must agree as well as the
    // positions.
    EXPECT_EQ(std::memcmp(gs.g(), gc.g(), sizeof(int) * X * Y * IT), 0);
    EXPECT_EQ(std::memcmp(gn.g(), gc.g(), sizeof(int) * X * Y * IT), 0);
}

// The program's walk past its arrival; a walk down to the low edge and past its stop; a walk
// into a two-cell cycle and round it.
INSTANTIATE_TEST_SUITE_P(Caminhos, TrilhaDoRastro,
                         ::testing::Values(Lado{"arrives", 530, 280, 137},
                                           Lado{"stops", 10, 10, 77}, Lado{"cycles", 90, 30, 60}),
                         [](const ::testing::TestParamInfo<Lado> &i) {
                             return std::string(i.param.nome);
                         });

// The values are stored as given, even off the grid or at the ends of int. Range checks belong to
// the step, not to the constructor.
TEST(Quelvano, TheFourValueConstructorPlacesStartAndTarget) {
    const quelvano r(-7, 599, INT_MIN, INT_MAX);
    EXPECT_EQ(std::make_tuple(r.xi, r.yi, r.xf, r.yf), std::make_tuple(-7, 599, INT_MIN, INT_MAX));
}
