// Walks to their true end: arrival, a stop for good and a cycle, on the program's world and others.
#include "caminhada.h"
#include "inicio.h"
#include "mundo.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using fim = caminhada::fim;

const char *nome(fim como) {
    return caminhada::nome(como);
}

// The walk from (xi, yi) toward (xf, yf) in the world of `semente` prepared for it.
caminhada::desfecho caminha(Grade t, unsigned semente, int xi, int yi, int xf, int yf,
                            std::ostream *saida = nullptr) {
    inicio::prepara_mundo(t, semente, xi, yi, xf, yf);
    return caminhada::ate_o_fim(t, xi, yi, xf, yf, saida);
}

} // namespace

TEST(Caminhada, TheProgramsWalkArrivesAfter134StepsWithTheReferenceTrace) {
    GradeGuardada g;
    std::ostringstream trace;
    const caminhada::desfecho d = caminha(g.g(), inicio::SEMENTE_PADRAO, 16, 300, 530, 280, &trace);
    EXPECT_STREQ(nome(d.como), "arrived");
    EXPECT_EQ(d.passos, 134);
    EXPECT_EQ(d.periodo, 0);
    EXPECT_LE(std::abs(d.x - 530), 5);
    EXPECT_LE(std::abs(d.y - 280), 5);
    EXPECT_EQ(trace.str(), le_arquivo(QUELVANOS_TRACE_FILE));
}

TEST(Caminhada, TheProgramsWalkIsTheSameWithoutATrace) {
    GradeGuardada g;
    GradeGuardada h;
    std::ostringstream trace;
    const caminhada::desfecho com = caminha(g.g(), 87, 16, 300, 530, 280, &trace);
    const caminhada::desfecho sem = caminha(h.g(), 87, 16, 300, 530, 280);
    EXPECT_EQ(std::tie(com.como, com.passos, com.x, com.y, com.periodo),
              std::tie(sem.como, sem.passos, sem.x, sem.y, sem.periodo));
    // The trail is drawn the same either way.
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++)
            ASSERT_EQ(g.g()[x][y][2], h.g()[x][y][2]) << x << "," << y;
}

struct Fixa {
    const char *nome;
    int xf, yf;
    fim como;
    long passos;
    int x, y;
    long periodo;
};

class Desfechos : public ::testing::TestWithParam<Fixa> {};

// Walks from the program's start in the program's world (cleared for each target) that end in
// each way: straight down to the low edge under the one-argument arctangent, and two that
// oscillate between two cells for ever.
TEST_P(Desfechos, FromTheProgramsStart) {
    const Fixa f = GetParam();
    GradeGuardada g;
    const caminhada::desfecho d = caminha(g.g(), 87, 16, 300, f.xf, f.yf);
    EXPECT_STREQ(nome(d.como), nome(f.como));
    EXPECT_EQ(d.passos, f.passos);
    EXPECT_EQ(std::make_pair(d.x, d.y), std::make_pair(f.x, f.y));
    EXPECT_EQ(d.periodo, f.periodo);
}

INSTANTIATE_TEST_SUITE_P(
    Alvos, Desfechos,
    ::testing::Values(Fixa{"program", 530, 280, fim::chegou, 134, 525, 281, 0},
                      Fixa{"down_to_the_edge", 10, 10, fim::parou, 74, 16, 596, 0},
                      Fixa{"two_cells_90_30", 90, 30, fim::ciclo, 51, 74, 139, 2},
                      Fixa{"two_cells_75_45", 75, 45, fim::ciclo, 58, 74, 139, 2}),
    [](const ::testing::TestParamInfo<Fixa> &i) { return std::string(i.param.nome); });

// Every target on a 30-cell stride from the program's start in the program's world.
TEST(Caminhada, TheStrideThirtyTargetsEndAsMeasured) {
    GradeGuardada g;
    std::map<std::string, int> contagem;
    for (int xf = 0; xf < 600; xf += 30)
        for (int yf = 0; yf < 600; yf += 30)
            contagem[nome(caminha(g.g(), 87, 16, 300, xf, yf).como)]++;
    EXPECT_EQ(contagem,
              (std::map<std::string, int>{{"arrived", 360}, {"stopped", 39}, {"cycles", 1}}));
}
