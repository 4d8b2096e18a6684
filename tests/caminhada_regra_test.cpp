// The plain walk by rules other than the program's: the mirrored aim, steering off, standstills,
// the box layout and edge rule of other box sides, and the two measures of every walk.
#include "caminhada.h"
#include "formato.h"
#include "inicio.h"
#include "mundo.h"
#include "regra_texto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

regra le(const std::string &texto) {
    regra r;
    std::string erro;
    EXPECT_TRUE(regra_texto::le(texto, r, erro)) << texto << ": " << erro;
    return r;
}

// One call of the walk's step, its trace and what it chose.
struct Chamada {
    caminhada::fim como;
    std::string trace;
    quelvano::escolha e;
};

Chamada chama(caminhada &w) {
    std::ostringstream o;
    Chamada c;
    c.como = w.passo(&o, &c.e);
    c.trace = o.str();
    return c;
}

} // namespace

// Aimed both ways, a walk toward a target behind is, step for step, the forward walk of the world
// turned left to right (x to 599 - x) toward the target turned the same way: the same trace, the
// same choices and heading, the position mirrored; so long as the target still lies behind.
TEST(CaminhadaRegra, AimingBackIsTheForwardWalkOfTheWorldTurnedLeftToRight) {
    struct caso {
        const char *regra;
        unsigned semente;
        int manchas;
        int xi, yi, xf, yf;
    };
    const caso casos[] = {
        {"", 87, 300, 530, 300, 16, 280},
        {"", 5, 1500, 590, 20, 100, 580},
        {"box=7", 9, 900, 400, 300, -2000, 300},
        {"box=3,step=2,headings=boxes", 11, 3000, 597, 590, 0, 0},
        {"step=7,reversal=off,arrive=0", 2026, 600, 300, 7, 299, 599},
    };
    GradeGuardada ga, gb;
    long comparados = 0;
    for (const caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.regra << " seed " << c.semente << " from " << c.xi
                                          << "," << c.yi << " to " << c.xf << "," << c.yf);
        const std::string texto = c.regra;
        regra frente = texto.empty() ? regra{} : le(texto);
        regra ambas = frente;
        ambas.alvo = regra::mira::ambas;
        inicio::gera_mundo(ga.g(), c.semente, c.manchas);
        for (int x = 0; x < static_cast<int>(X); x++)
            for (int y = 0; y < static_cast<int>(Y); y++)
                gb.g()[x][y][0] = ga.g()[X - 1 - x][y][0];
        caminhada a(ga.g(), c.xi, c.yi, c.xf, c.yf, ambas);
        caminhada b(gb.g(), static_cast<int>(X) - 1 - c.xi, c.yi, static_cast<int>(X) - 1 - c.xf,
                    c.yf, frente);
        long passos = 0;
        while (a.robo().xi > c.xf) {
            const Chamada ca = chama(a), cb = chama(b);
            ASSERT_EQ(ca.como, cb.como) << "step " << passos;
            ASSERT_EQ(ca.trace, cb.trace) << "step " << passos;
            ASSERT_EQ(std::make_pair(ca.e.quero_ir_pra_onde, ca.e.area_de_menor_densidade),
                      std::make_pair(cb.e.quero_ir_pra_onde, cb.e.area_de_menor_densidade));
            ASSERT_EQ(a.robo().xi, static_cast<int>(X) - 1 - b.robo().xi) << "step " << passos;
            ASSERT_EQ(a.robo().yi, b.robo().yi) << "step " << passos;
            ASSERT_EQ(a.ang_grau_anterior(), b.ang_grau_anterior()) << "step " << passos;
            if (ca.como != caminhada::fim::andando) break;
            passos++;
        }
        EXPECT_GT(passos, 3);
        comparados += passos;
    }
    EXPECT_GT(comparados, 200);
}

// A target behind, aimed at by the program's rule, is walked away from as the program does; aimed
// at both ways, the walk goes toward it (x falls).
TEST(CaminhadaRegra, AimingBackTurnsTheWalkTowardATargetBehind) {
    GradeGuardada g;
    inicio::prepara_mundo(g.g(), 87, 530, 300, 16, 280);
    const caminhada::desfecho programa = caminhada::ate_o_fim(g.g(), 530, 300, 16, 280);
    const caminhada::desfecho ambas =
        caminhada::ate_o_fim(g.g(), 530, 300, 16, 280, nullptr, le("aim=both"));
    EXPECT_GE(programa.x, 530);
    EXPECT_LT(ambas.x, 530);
}

// A step too short to leave the cell along the target heading (trunc(cos 45 x 1) and
// trunc(sin 45 x 1) are both 0) leaves the robot where it stood in the same state: the walk ends
// stopped there at once, having written nothing. Along an axis the same step moves.
TEST(CaminhadaRegra, AStepThatGoesNowhereIsAStandstillThatWritesNothing) {
    GradeGuardada g;
    inicio::prepara_mundo(g.g(), 87, 100, 300, 300, 500);
    caminhada w(g.g(), 100, 300, 300, 500, le("step=1"));
    const Chamada c = chama(w);
    EXPECT_EQ(c.como, caminhada::fim::parou);
    EXPECT_EQ(c.trace, "");
    EXPECT_EQ(c.e.quero_ir_pra_onde, -1);
    EXPECT_EQ(w.resultado().passos, 0);
    EXPECT_EQ(std::make_pair(w.resultado().x, w.resultado().y), std::make_pair(100, 300));
    EXPECT_EQ(w.resultado().comprimento, 0);

    inicio::prepara_mundo(g.g(), 87, 100, 300, 300, 300);
    caminhada reta(g.g(), 100, 300, 300, 300, le("step=1,steer=off"));
    EXPECT_EQ(chama(reta).como, caminhada::fim::andando);
    EXPECT_EQ(std::make_pair(reta.robo().xi, reta.robo().yi), std::make_pair(101, 300));
}

// Steering off, the boxes still show in the trace but never turn the robot: every step is the
// truncated step along the target heading, and no slot's heading is taken.
TEST(CaminhadaRegra, SteeringOffWalksStraightAtTheTarget) {
    GradeGuardada g;
    for (const char *texto : {"steer=off", "steer=off,box=9,step=9", "steer=off,aim=both"}) {
        SCOPED_TRACE(texto);
        const regra r = le(texto);
        inicio::prepara_mundo(g.g(), 87, 300, 100, 20, 590);
        caminhada w(g.g(), 300, 100, 20, 590, r);
        long passos = 0;
        for (;;) {
            const int x0 = w.robo().xi, y0 = w.robo().yi;
            const Chamada c = chama(w);
            if (c.como != caminhada::fim::andando) break;
            passos++;
            EXPECT_EQ(c.e.area_de_menor_densidade, -1);
            EXPECT_EQ(w.ang_grau_anterior(), 360.0f);
            // The heading, the six densities, the heading again.
            std::istringstream linhas(c.trace);
            std::string vazia, l1, l3;
            std::getline(linhas, vazia);
            std::getline(linhas, l1);
            std::getline(linhas, l3);
            std::istringstream numeros(l1);
            std::string n;
            int contados = 0;
            while (numeros >> n)
                contados++;
            EXPECT_EQ(contados, 7) << c.trace;
            EXPECT_EQ(l1.substr(0, l1.find(' ')), l3) << c.trace;
            const bool espelho = r.alvo == regra::mira::ambas && 20 < x0;
            // The heading in single precision, each offset truncated on its own.
            const double dx = espelho ? x0 - 20.0 : 20.0 - x0;
            const auto radi = static_cast<float>(std::atan((590.0 - y0) / dx));
            const int ox = static_cast<int>(std::cos(static_cast<double>(radi)) * r.passo);
            const int oy = static_cast<int>(std::sin(static_cast<double>(radi)) * r.passo);
            EXPECT_EQ(w.robo().xi, espelho ? x0 - ox : x0 + ox);
            EXPECT_EQ(w.robo().yi, y0 + oy);
        }
        EXPECT_GT(passos, 10);
    }
}

// Boxes of side B: the first step's densities are those of the six B x B boxes at x1 = xi + B a -
// h, y1 = yi + B r - B - h (raw box 3a + r), less B x B, over 100, in slot order; and the robot
// stops for good where those boxes would leave the grid, mirrored or not.
TEST(CaminhadaRegra, BoxesOfAnySideAreLaidOutAndKeptOnTheGridAsTheTableSays) {
    GradeGuardada g;
    inicio::gera_mundo(g.g(), 5, 3000);
    const int xi = 300, yi = 300;
    for (const int lado : {3, 7, 15}) {
        SCOPED_TRACE(lado);
        const regra r = le("box=" + std::to_string(lado) + (lado == 3 ? ",step=4" : ""));
        const int h = (lado - 1) / 2;
        int cru[6] = {};
        for (int a = 0; a < 2; a++)
            for (int b = 0; b < 3; b++) {
                const int x1 = xi + lado * a - h, y1 = yi + lado * b - lado - h;
                for (int x = x1; x < x1 + lado; x++)
                    for (int y = y1; y < y1 + lado; y++)
                        cru[3 * a + b] += g.g()[x][y][0];
            }
        std::string esperado;
        char numero[64];
        for (const int raw : {0, 2, 5, 1, 3, 4}) {
            const float d = static_cast<float>(cru[raw] - lado * lado) / 100.0f;
            char *fim = formato::formata_numero(numero, numero + sizeof numero, d);
            esperado += std::string(numero, fim) + " ";
        }
        caminhada w(g.g(), xi, yi, 590, 310, r);
        const Chamada c = chama(w);
        std::istringstream linhas(c.trace);
        std::string vazia, l1;
        std::getline(linhas, vazia);
        std::getline(linhas, l1);
        EXPECT_EQ(l1.substr(l1.find(' ') + 1), esperado);

        // The edge rule: forward, x from h to 600 - 2B + h; mirrored, from 2B - h - 1 to 599 - h;
        // y from B + h to 600 - 2B + h.
        struct borda {
            int x, y, xf;
            bool anda;
        };
        const int b = lado;
        const borda bordas[] = {
            {h, 300, 590, true},
            {h - 1, 300, 590, false},
            {600 - 2 * b + h, 300, 599 + 100, true},
            {600 - 2 * b + h + 1, 300, 599 + 100, false},
            {300, b + h, 590, true},
            {300, b + h - 1, 590, false},
            {300, 600 - 2 * b + h, 590, true},
            {300, 600 - 2 * b + h + 1, 590, false},
            {2 * b - h - 1, 300, -100, true},
            {2 * b - h - 2, 300, -100, false},
            {599 - h, 300, 0, true},
            {600 - h, 300, 0, false},
        };
        regra ambas = r;
        ambas.alvo = regra::mira::ambas;
        for (const borda &k : bordas) {
            SCOPED_TRACE(::testing::Message() << "at " << k.x << "," << k.y << " toward " << k.xf);
            inicio::gera_mundo(g.g(), 5, 3000);
            caminhada e(g.g(), k.x, k.y, k.xf, k.y, ambas);
            const Chamada primeiro = chama(e);
            EXPECT_EQ(primeiro.como == caminhada::fim::andando, k.anda);
            EXPECT_EQ(primeiro.trace.empty(), !k.anda);
        }
    }
}

// The two measures are over the steps the walk counts, in the world it walks: the sum of each
// step's length, and the vegetation of each cell stood on after a step; for a cycle, up to the
// state that comes back, not round the cycle.
TEST(CaminhadaRegra, LengthAndVegetationAreOverTheCountedSteps) {
    struct caso {
        const char *regra;
        unsigned semente;
        int xi, yi, xf, yf;
        caminhada::fim como;
    };
    const caso casos[] = {
        {"program", 87, 16, 300, 530, 280, caminhada::fim::chegou},
        {"program", 87, 16, 300, 90, 30, caminhada::fim::ciclo},
        {"program", 87, 16, 300, 10, 10, caminhada::fim::parou},
        {"box=9,step=11,aim=both", 87, 500, 300, 20, 100, caminhada::fim::andando},
        {"step=2,headings=boxes", 5, 16, 300, 530, 280, caminhada::fim::andando},
    };
    GradeGuardada g;
    for (const caso &c : casos) {
        SCOPED_TRACE(c.regra);
        inicio::prepara_mundo(g.g(), c.semente, c.xi, c.yi, c.xf, c.yf);
        caminhada w(g.g(), c.xi, c.yi, c.xf, c.yf, le(c.regra));
        std::vector<std::pair<int, int>> onde = {{c.xi, c.yi}};
        while (w.passo(nullptr) == caminhada::fim::andando)
            onde.emplace_back(w.robo().xi, w.robo().yi);
        const caminhada::desfecho &d = w.resultado();
        if (c.como != caminhada::fim::andando) {
            EXPECT_EQ(d.como, c.como);
        }
        long long comprimento = 0, vegetacao = 0;
        double em_celulas = 0;
        for (long i = 1; i <= d.passos; i++) {
            const auto [x0, y0] = onde[static_cast<std::size_t>(i - 1)];
            const auto [x, y] = onde[static_cast<std::size_t>(i)];
            comprimento += std::llround(std::hypot(x - x0, y - y0) * 1e9);
            em_celulas += std::hypot(x - x0, y - y0);
            vegetacao += g.g()[x][y][0];
        }
        EXPECT_EQ(d.comprimento, comprimento);
        EXPECT_NEAR(static_cast<double>(d.comprimento) / caminhada::desfecho::por_celula,
                    em_celulas, 1e-6);
        EXPECT_EQ(d.vegetacao, vegetacao);
        EXPECT_GE(d.vegetacao, d.passos);
    }
}
