// The sweep's engine against the core's own walks: random seeds, starts and targets from the whole
// grid and its borders, walks that arrive, stop and cycle; and the sweep's table (also formatted on
// several threads) and summary.
#include "caminhada.h"
#include "caminhadas.h"
#include "generic.h"
#include "inicio.h"
#include "passo.h"
#include "sorteio.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura.h"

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

namespace {

using grade = int (*)[Y][IT];

// The walk as the core walks it: a world of its own for that seed, patch count, start and target.
caminhada::desfecho referencia(unsigned semente, const varredura::par &p,
                               int manchas = terreno::MANCHAS_PADRAO) {
    static thread_local std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    inicio::prepara_mundo(t, semente, p.xi, p.yi, p.xf, p.yf, manchas);
    return caminhada::ate_o_fim(t, p.xi, p.yi, p.xf, p.yf);
}

std::string texto(const caminhada::desfecho &d) {
    return std::string(caminhada::nome(d.como)) + " " + std::to_string(d.passos) + " at " +
           std::to_string(d.x) + "," + std::to_string(d.y) + " period " + std::to_string(d.periodo);
}

std::string texto(const varredura::par &p) {
    return std::to_string(p.xi) + "," + std::to_string(p.yi) + " -> " + std::to_string(p.xf) + "," +
           std::to_string(p.yf);
}

// A coordinate from the whole grid, one time in three from its borders and the edges of the
// robot's limits (2 and 7 from the low edges, 592 from the high ones).
int coordenada(std::mt19937 &g) {
    static const int bordas[] = {0,  1,   2,   3,   6,   7,   8,   14,  15,  16,  29, 30,
                                 31, 569, 570, 583, 584, 585, 591, 592, 593, 598, 599};
    if (g() % 3 == 0) return bordas[g() % (sizeof bordas / sizeof bordas[0])];
    return static_cast<int>(g() % X);
}

} // namespace

TEST(Varredura, KnownWalksOfTheDefaultWorld) {
    struct caso {
        varredura::par par;
        caminhada::fim como;
        long passos;
        int x, y;
        long periodo;
    };
    // From the program's start: its own target, the edge stop toward (10, 10) and the two-cell
    // cycles toward (90, 30) and (75, 45).
    const caso casos[] = {
        {{16, 300, 530, 280}, caminhada::fim::chegou, 134, 525, 281, 0},
        {{16, 300, 10, 10}, caminhada::fim::parou, 74, 16, 596, 0},
        {{16, 300, 90, 30}, caminhada::fim::ciclo, 51, 74, 139, 2},
        {{16, 300, 75, 45}, caminhada::fim::ciclo, 58, -1, -1, 2},
    };
    const varredura::mundo m(87);
    varredura::copia c(87);
    for (const caso &k : casos) {
        const caminhada::desfecho d = varredura::caminha(m, k.par);
        EXPECT_EQ(d.como, k.como) << texto(k.par);
        EXPECT_EQ(d.passos, k.passos) << texto(k.par);
        EXPECT_EQ(d.periodo, k.periodo) << texto(k.par);
        if (k.x >= 0) {
            EXPECT_EQ(d.x, k.x) << texto(k.par);
            EXPECT_EQ(d.y, k.y) << texto(k.par);
        }
        EXPECT_EQ(texto(d), texto(referencia(87, k.par))) << texto(k.par);
        EXPECT_EQ(texto(c.caminha(k.par)), texto(d)) << texto(k.par);
        EXPECT_EQ(texto(varredura::caminha_so(87, k.par)), texto(d)) << texto(k.par);
    }
}

TEST(Varredura, EveryWalkIsTheCoresWalkOnRandomWorldsStartsAndTargets) {
    std::mt19937 g(20261222);
    const unsigned sementes[] = {87, 0, 1, 4294967295u, 123456789u, 2026u};
    std::set<caminhada::fim> vistos;
    long passos_vistos = 0;
    for (const unsigned semente : sementes) {
        const varredura::mundo m(semente);
        const varredura::mundo com_decisoes(semente, varredura::manchas_padrao, true);
        // Tables that take one start's square and one target's as cleared: walks from that start
        // (or toward that target) read them, the others must not.
        const int xc = coordenada(g), yc = coordenada(g);
        using de = varredura::mundo::limpo::de;
        const varredura::mundo da_partida(semente, varredura::manchas_padrao, true,
                                          {de::partida, xc, yc});
        const varredura::mundo do_alvo(semente, varredura::manchas_padrao, true,
                                       {de::alvo, xc, yc});
        varredura::copia c(semente);
        for (int i = 0; i < 300; i++) {
            varredura::par p{coordenada(g), coordenada(g), coordenada(g), coordenada(g)};
            // A third of the walks toward targets near the start, where the squares overlap.
            if (i % 3 == 0) {
                p.xf = std::min<int>(X - 1, p.xi + static_cast<int>(g() % 60));
                p.yf = std::clamp<int>(p.yi + static_cast<int>(g() % 121) - 60, 0, Y - 1);
            }
            const caminhada::desfecho esperado = referencia(semente, p);
            const caminhada::desfecho rapido = varredura::caminha(m, p);
            ASSERT_EQ(texto(rapido), texto(esperado)) << "seed " << semente << " " << texto(p);
            ASSERT_EQ(texto(varredura::caminha(com_decisoes, p)), texto(esperado))
                << "seed " << semente << " " << texto(p) << " by the decision table";
            ASSERT_EQ(texto(varredura::caminha(da_partida, p)), texto(esperado))
                << "seed " << semente << " " << texto(p) << " on tables of another start";
            ASSERT_EQ(texto(varredura::caminha(do_alvo, p)), texto(esperado))
                << "seed " << semente << " " << texto(p) << " on tables of another target";
            const varredura::par de_la{xc, yc, p.xf, p.yf};
            ASSERT_EQ(texto(varredura::caminha(da_partida, de_la)),
                      texto(referencia(semente, de_la)))
                << "seed " << semente << " " << texto(de_la) << " on its start's tables";
            const varredura::par para_la{p.xi, p.yi, xc, yc};
            ASSERT_EQ(texto(varredura::caminha(do_alvo, para_la)),
                      texto(referencia(semente, para_la)))
                << "seed " << semente << " " << texto(para_la) << " on its target's tables";
            ASSERT_EQ(texto(c.caminha(p)), texto(esperado))
                << "seed " << semente << " " << texto(p);
            ASSERT_EQ(texto(varredura::caminha_so(semente, p)), texto(esperado))
                << "seed " << semente << " " << texto(p);
            vistos.insert(esperado.como);
            passos_vistos += esperado.passos;
        }
    }
    // The draw must have held every kind of end, or it proved less than it claims.
    EXPECT_EQ(vistos.size(), 3u);
    EXPECT_GT(passos_vistos, 10000);
}

TEST(Varredura, ASweepsRowsAreTheCoresWalksIncludingStopsAndCycles) {
    // Every target at stride 30 in two worlds, and every start toward a target near the bottom
    // edge: the whole table against the core, and the ends the known sweep has.
    for (const unsigned semente : {87u, 5u}) {
        tabela_varredura::plano p;
        p.passo = 30;
        p.semente_a = p.semente_b = semente;
        const varredura::mundo m(semente);
        std::uint64_t chegaram = 0, pararam = 0, ciclaram = 0;
        for (std::uint64_t i = 0; i < p.linhas(); i++) {
            const caminhada::desfecho d = varredura::caminha(m, p.par(i));
            ASSERT_EQ(texto(d), texto(referencia(semente, p.par(i)))) << texto(p.par(i));
            chegaram += d.como == caminhada::fim::chegou;
            pararam += d.como == caminhada::fim::parou;
            ciclaram += d.como == caminhada::fim::ciclo;
        }
        if (semente == 87) {
            EXPECT_EQ(chegaram, 360u);
            EXPECT_EQ(pararam, 39u);
            EXPECT_EQ(ciclaram, 1u);
        }
    }
    tabela_varredura::plano p;
    p.o_que = tabela_varredura::varia::partida;
    p.passo = 37;
    p.xf = 300;
    p.yf = 590;
    const varredura::mundo m(87);
    for (std::uint64_t i = 0; i < p.linhas(); i++)
        ASSERT_EQ(texto(varredura::caminha(m, p.par(i))), texto(referencia(87, p.par(i))))
            << texto(p.par(i));
}

TEST(Varredura, ACopyPutsBackTheCellsItCleared) {
    const varredura::mundo m(31);
    varredura::copia c(31);
    std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    inicio::gera_mundo(t, 31);
    // Squares at every corner, overlapping, and cut by the edges.
    for (const varredura::par &p : std::vector<varredura::par>{
             {0, 0, 0, 0}, {599, 599, 599, 0}, {300, 300, 310, 305}, {16, 300, 530, 280}}) {
        c.caminha(p);
        // The next walk sees the seed's world again, not the squares of the last one.
        const varredura::par sonda{100, 100, 420, 420};
        EXPECT_EQ(texto(c.caminha(sonda)), texto(varredura::caminha(m, sonda))) << texto(p);
    }
    for (int x = 0; x < static_cast<int>(X); x++)
        for (int y = 0; y < static_cast<int>(Y); y++)
            ASSERT_EQ(m.vegetacao(x, y), t[x][y][0]) << x << "," << y;
}

TEST(Varredura, TheHeadingTableIsTheStepsArithmeticForEveryPair) {
    // Every (dx, dy) a walk on the grid can meet, (0, 0) and the folded halves included, against
    // the robot's own functions at a position of its own, the slot found in boxes laid out there.
    const int xi = 300, yi = 300;
    std::vector<int> g(static_cast<std::size_t>(X) * Y * IT, 1);
    const grade t = reinterpret_cast<grade>(g.data());
    int caixa[C][IC];
    generic::varre_caixa(xi, yi, t, caixa);
    generic::troca_caixa(caixa);
    long desvios_de_slot = 0;
    for (int dx = -static_cast<int>(X) + 1; dx < static_cast<int>(X); dx++) {
        for (int dy = -static_cast<int>(Y) + 1; dy < static_cast<int>(Y); dy++) {
            const float radi = passo::rumo_radi(xi, yi, xi + dx, yi + dy);
            int ox = 0, oy = 0;
            const bool valido = passo::deslocamento(radi, ox, oy);
            const varredura::rumo r = varredura::rumo_de(dx, dy);
            ASSERT_EQ(r.valido, valido) << dx << "," << dy;
            if (!valido) continue;
            ASSERT_EQ(r.positivo, passo::em_graus(radi) > 0) << dx << "," << dy;
            ASSERT_EQ(r.ox, ox) << dx << "," << dy;
            ASSERT_EQ(r.oy, oy) << dx << "," << dy;
            ASSERT_EQ(r.slot, generic::pega_indice(caixa, xi + ox, yi + oy)) << dx << "," << dy;
            desvios_de_slot += r.slot != 9;
        }
    }
    // Only (0, 0), where the robot has arrived, has no heading.
    EXPECT_FALSE(varredura::rumo_de(0, 0).valido);
    EXPECT_GT(desvios_de_slot, 0);
    // Whole sweeps walked with the table and with the arithmetic at every step.
    for (const unsigned semente : {87u, 4294967295u}) {
        const varredura::mundo m(semente);
        tabela_varredura::plano p;
        p.passo = 3;
        p.semente_a = p.semente_b = semente;
        for (std::uint64_t i = 0; i < p.linhas(); i++)
            ASSERT_EQ(texto(varredura::caminha(m, p.par(i))),
                      texto(varredura::caminha_calculando(m, p.par(i))))
                << texto(p.par(i));
    }
    // Far off the grid the table is not used, and the arithmetic still answers.
    const varredura::rumo longe = varredura::rumo_de(5000, -7000);
    EXPECT_EQ(longe.oy, varredura::rumo_calculado(5000, -7000).oy);
}

TEST(Varredura, TheDecisionTableIsTheStepsOwnDeviationAtEveryPosition) {
    // Every position the robot steps from (x 2 to 592, y 7 to 592, its borders included), every
    // slot aimed at and both signs of the heading, against the robot's own functions on the
    // boxes it sums cell by cell; in drawn worlds, a bare one and one nearly all patches, so
    // ties between boxes and deviations are both common.
    std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    // Also with the square a sweep's walks all clear taken as cleared: a start's, a target's,
    // in the middle and against the borders.
    using de = varredura::mundo::limpo::de;
    const std::tuple<unsigned, int, varredura::mundo::limpo> mundos[] = {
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
                for (int slot = 0; slot < static_cast<int>(C); slot++) {
                    // 0 degrees searches as a heading below zero does.
                    for (const float graus : {45.0f, 0.0f, -45.0f}) {
                        const int esperado =
                            generic::tem_alguem_menor_que(caixa, slot) == 'S'
                                ? generic::pega_area_de_menor_densidade(caixa, slot, graus)
                                : -1;
                        ASSERT_EQ(varredura::mundo::desvio(w, slot, graus > 0), esperado)
                            << "seed " << semente << ", " << manchas << " patches, at " << x << ","
                            << y << " slot " << slot << " heading " << graus;
                        desvios += esperado >= 0;
                    }
                }
                empates +=
                    varredura::mundo::desvio(w, 0, true) != varredura::mundo::desvio(w, 0, false);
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

TEST(Varredura, AWorldMadeAgainIsTheWorldMadeAfresh) {
    // A world remade in the memory of another (a sweep over many worlds reuses them) holds
    // everything a world built for that seed holds: from more patches to fewer and back, with
    // and without decisions and fixed squares.
    using de = varredura::mundo::limpo::de;
    varredura::mundo m(87, terreno::MAX_MANCHAS, true, {de::partida, 16, 300});
    const std::tuple<unsigned, int, bool, varredura::mundo::limpo> outros[] = {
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

TEST(Varredura, ABatchOfWalksIsEachWalkOnItsOwn) {
    // Batches large enough to build their own decisions (every target from one start, every
    // start toward one target, and both varying) and ones too small to, each walk against the
    // walk of the world as given, and some against the core's own walk. Walks go side by side
    // in a batch, so the small ones end at every place a lane can: a batch of one, two and
    // three walks, walks that end before their first step or at it, and walks from and toward
    // points off the grid.
    const unsigned semente = 2026;
    const varredura::mundo m(semente);
    std::mt19937 g(7);
    std::vector<std::vector<varredura::par>> lotes(8);
    for (int y = 0; y < static_cast<int>(Y); y += 7)
        for (int x = 0; x < static_cast<int>(X); x += 7) {
            lotes[0].push_back({40, 200, x, y});
            lotes[1].push_back({x, y, 500, 420});
            lotes[2].push_back({coordenada(g), coordenada(g), x, y});
        }
    for (int i = 0; i < 300; i++)
        lotes[3].push_back({coordenada(g), coordenada(g), 500, 420});
    lotes[4] = {{40, 200, 300, 300}};
    lotes[5] = {{300, 300, 300, 300}, {40, 200, 560, 90}};
    lotes[6] = {{0, 0, 599, 599}, {-40, 300, 300, 300}, {100, 100, 103, 104}};
    const auto longe = [&] { return static_cast<int>(g() % 900) - 150; };
    for (int i = 0; i < 500; i++)
        lotes[7].push_back({longe(), longe(), longe(), longe()});
    ASSERT_GE(lotes[0].size(), varredura::mundo::decisoes_valem);
    ASSERT_LT(lotes[3].size(), varredura::mundo::decisoes_valem);
    std::set<caminhada::fim> vistos;
    for (const std::vector<varredura::par> &lote : lotes) {
        const std::vector<caminhada::desfecho> d = varredura::caminha_todos(m, lote);
        ASSERT_EQ(d.size(), lote.size());
        for (std::size_t i = 0; i < lote.size(); i++) {
            ASSERT_EQ(texto(d[i]), texto(varredura::caminha(m, lote[i]))) << texto(lote[i]);
            if (lote.size() < 10 || i % 61 == 0) {
                ASSERT_EQ(texto(d[i]), texto(referencia(semente, lote[i]))) << texto(lote[i]);
            }
            vistos.insert(d[i].como);
        }
    }
    EXPECT_EQ(vistos.size(), 3u);
}

TEST(Varredura, TheGeneratorIsTheCLibrarysRandForManySeeds) {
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

TEST(Varredura, AWorldOfAnyNumberOfPatchesIsTheCLibrarysWorld) {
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

TEST(Varredura, AStartSweepWithItsMemoryIsEveryStartWalked) {
    // Whole start sweeps, and starts drawn from the whole grid and its borders walked in a drawn
    // order (what the memory holds depends on the order; the rows must not), each against its
    // walk in full by the fast path, itself held against the core's walks above; a sample of
    // each against the core's own walk too.
    struct caso {
        unsigned semente;
        int xf, yf;
        int passo;
    };
    const caso casos[] = {
        {87, 530, 280, 1},          {87, 300, 590, 3}, {5, 0, 0, 4},
        {4294967295u, 599, 599, 5}, {1, 590, 10, 3},   {2026, 200, 300, 2},
    };
    std::mt19937 g(25122026);
    std::set<caminhada::fim> vistos;
    long lembrados = 0;
    for (const caso &k : casos) {
        const varredura::mundo m(k.semente);
        // The memory on a world with its decision table, the walks in full without it.
        const varredura::mundo com_decisoes(k.semente, varredura::manchas_padrao, true);
        varredura::memoria memo(com_decisoes, k.xf, k.yf);
        tabela_varredura::plano p;
        p.o_que = tabela_varredura::varia::partida;
        p.passo = k.passo;
        p.xf = k.xf;
        p.yf = k.yf;
        std::vector<varredura::par> pares;
        for (std::uint64_t i = 0; i < p.pontos(); i++)
            pares.push_back(p.par(i));
        for (int i = 0; i < 3000; i++)
            pares.push_back({coordenada(g), coordenada(g), k.xf, k.yf});
        std::shuffle(pares.begin() + static_cast<std::ptrdiff_t>(p.pontos()), pares.end(), g);
        for (std::size_t i = 0; i < pares.size(); i++) {
            const varredura::par &q = pares[i];
            const caminhada::desfecho inteiro = varredura::caminha(m, q);
            const caminhada::desfecho d = varredura::caminha(memo, q);
            ASSERT_EQ(texto(d), texto(inteiro)) << "seed " << k.semente << " " << texto(q);
            if (i % 97 == 0) {
                ASSERT_EQ(texto(d), texto(referencia(k.semente, q))) << texto(q);
            }
            vistos.insert(d.como);
        }
        for (int x = 0; x < static_cast<int>(X); x++)
            for (int y = 0; y < static_cast<int>(Y); y++)
                for (int r = 0; r < varredura::memoria::C_RUMOS; r++)
                    lembrados += memo.entrada(x, y, r).load() != 0;
    }
    EXPECT_EQ(vistos.size(), 3u);
    EXPECT_GT(lembrados, 100000);
    // Walks toward another target than the memory's are walked in full.
    const varredura::mundo m(87);
    varredura::memoria memo(m, 530, 280);
    const varredura::par outro{16, 300, 90, 30};
    EXPECT_EQ(texto(varredura::caminha(memo, outro)), texto(referencia(87, outro)));
}

TEST(Varredura, ACycleReachedThroughARememberedStateKeepsItsOwnStepAndPeriod) {
    // Every start of a column toward the cycles of the default world, first with no memory and
    // then twice with it: the second pass finishes its walks from what the first remembered.
    const varredura::mundo m(87);
    for (const varredura::par alvo : {varredura::par{0, 0, 90, 30}, varredura::par{0, 0, 75, 45}}) {
        varredura::memoria memo(m, alvo.xf, alvo.yf);
        long ciclos = 0;
        for (int volta = 0; volta < 2; volta++) {
            for (int yi = 0; yi < static_cast<int>(Y); yi++) {
                for (const int xi : {0, 16, 30}) {
                    const varredura::par q{xi, yi, alvo.xf, alvo.yf};
                    const caminhada::desfecho d = varredura::caminha(memo, q);
                    ASSERT_EQ(texto(d), texto(referencia(87, q))) << "pass " << volta << texto(q);
                    ciclos += d.como == caminhada::fim::ciclo;
                }
            }
        }
        EXPECT_GT(ciclos, 10) << texto(alvo);
    }
}

TEST(TabelaVarredura, RowsRunSeedThenYThenXOfTheVariedPoint) {
    struct caso {
        tabela_varredura::varia o_que;
        int passo;
        unsigned a, b;
        std::uint64_t linhas;
        std::vector<std::pair<std::uint64_t, std::string>> amostras; // row, "seed xi,yi xf,yf"
    };
    const caso casos[] = {
        {tabela_varredura::varia::alvo,
         10,
         87,
         87,
         3600,
         {{0, "87 16,300 0,0"},
          {1, "87 16,300 10,0"},
          {60, "87 16,300 0,10"},
          {3599, "87 16,300 590,590"}}},
        {tabela_varredura::varia::partida,
         300,
         4,
         6,
         12,
         {{0, "4 0,0 530,280"},
          {3, "4 300,300 530,280"},
          {4, "5 0,0 530,280"},
          {11, "6 300,300 530,280"}}},
        {tabela_varredura::varia::alvo, 1, 0, 0, 360000, {{359999, "0 16,300 599,599"}}},
        {tabela_varredura::varia::alvo, 600, 1, 3, 3, {{2, "3 16,300 0,0"}}},
        {tabela_varredura::varia::alvo, 599, 9, 9, 4, {{3, "9 16,300 599,599"}}},
        {tabela_varredura::varia::nenhum,
         10,
         4294967294u,
         4294967295u,
         2,
         {{1, "4294967295 16,300 530,280"}}},
    };
    for (const caso &k : casos) {
        tabela_varredura::plano p;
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

TEST(TabelaVarredura, ShardsAreContiguousAndCoverEveryRowOnce) {
    for (const std::uint64_t linhas : {0ull, 1ull, 7ull, 3600ull, 360000ull, 1ull << 50}) {
        for (const std::uint64_t n : {1ull, 2ull, 3ull, 7ull, 64ull, 1000000ull}) {
            std::uint64_t antes = 0;
            std::uint64_t menor = ~0ull, maior = 0;
            for (std::uint64_t k = 1; k <= n; k++) {
                std::uint64_t a = 0, b = 0;
                tabela_varredura::fatia(linhas, k, n, a, b);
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

TEST(TabelaVarredura, EachEndIsWrittenAsItsRow) {
    struct caso {
        caminhada::desfecho d;
        int manchas;
        const char *linha;
    };
    const caso casos[] = {
        {{caminhada::fim::chegou, 134, 527, 280, 0},
         300,
         "87,16,300,530,280,arrived,134,527,280,,300\n"},
        {{caminhada::fim::parou, 0, 599, 0, 0}, 0, "87,16,300,530,280,stopped,0,599,0,,0\n"},
        {{caminhada::fim::ciclo, 51, 74, 139, 2},
         100000,
         "87,16,300,530,280,cycles,51,74,139,2,100000\n"},
    };
    for (const caso &k : casos) {
        std::string s;
        tabela_varredura::escreve_linha(s, 87, {16, 300, 530, 280}, k.d, k.manchas);
        EXPECT_EQ(s, k.linha);
    }
    // The patch count came last, so the first ten columns are where they were.
    EXPECT_STREQ(
        tabela_varredura::cabecalho(),
        "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle,patches\n");
    EXPECT_STREQ(tabela_varredura::cabecalho_sem_manchas(),
                 "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle\n");
}

TEST(TabelaVarredura, AWholeTableReadsBackAndAnythingElseIsRefused) {
    tabela_varredura::plano p;
    p.passo = 200; // 0, 200, 400: 9 targets a seed
    p.semente_a = 3;
    p.semente_b = 4;
    // The rows of real walks: a table may only hold what a walk can be.
    const std::vector<caminhada::desfecho> r = caminhadas_de(p, 1);
    const std::string csv = tabela_varredura::csv(p, 0, r);
    tabela_varredura::plano lido;
    std::vector<caminhada::desfecho> lidos;
    std::string erro;
    ASSERT_TRUE(tabela_varredura::le(csv, tabela_varredura::varia::alvo, lido, lidos, erro))
        << erro;
    EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), csv);
    EXPECT_EQ(lido.passo, 200);
    EXPECT_EQ(lido.semente_a, 3u);
    EXPECT_EQ(lido.semente_b, 4u);

    const std::string cab = tabela_varredura::cabecalho();
    const std::size_t segunda = csv.find('\n', cab.size()) + 1;
    const std::string primeira_linha = csv.substr(cab.size(), segunda - cab.size());
    auto troca = [&](const std::string &de, const std::string &para) {
        std::string t = csv;
        t.replace(t.find(de), de.size(), para);
        return t;
    };
    auto primeiras = [&](int n) {
        std::size_t fim = cab.size();
        for (int i = 0; i < n; i++)
            fim = csv.find('\n', fim) + 1;
        return csv.substr(0, fim);
    };
    struct caso {
        const char *o_que;
        std::string tabela;
        const char *motivo;
    };
    const caso casos[] = {
        {"no header", csv.substr(cab.size()), "header"},
        {"only the header", cab, "no rows"},
        {"a row dropped", csv.substr(0, cab.size()) + csv.substr(segunda), "not a whole sweep"},
        {"a row twice", csv + csv.substr(csv.rfind('\n', csv.size() - 2) + 1), "not a whole"},
        {"the first rows of a seed", primeiras(5), "not a whole sweep"},
        {"no final line end", csv.substr(0, csv.size() - 1), "no line end"},
        {"a leading zero", troca("3,16,300,0,0,", "3,16,300,0,00,"), "not a row"},
        {"a period on an arrival", troca(",arrived,88,198,4,,300\n", ",arrived,88,198,4,1,300\n"),
         "not a row"},
        {"no patch count", troca(",arrived,88,198,4,,300\n", ",arrived,88,198,4,\n"), "not a row"},
        {"a patch count past the limit",
         troca(",arrived,88,198,4,,300\n", ",arrived,88,198,4,,100001\n"), "not a row"},
        {"a patch count with a sign",
         troca(",arrived,88,198,4,,300\n", ",arrived,88,198,4,,+300\n"), "not a row"},
        {"another patch count in a row",
         troca(",arrived,88,198,4,,300\n", ",arrived,88,198,4,,301\n"), "not a whole sweep"},
        {"the old header over new rows",
         tabela_varredura::cabecalho_sem_manchas() + csv.substr(cab.size()), "not a row"},
        {"an unknown end", troca("arrived", "arrives"), "not a row"},
        {"a point off the grid", troca("3,16,300,0,0,", "3,16,600,0,0,"), "not a row"},
        {"CRLF line ends",
         troca(primeira_linha, primeira_linha.substr(0, primeira_linha.size() - 1) + "\r\n"),
         "not a row"},
        {"rows out of order",
         [&] {
             // The second and third rows, each whole, the other way round.
             const std::size_t b = csv.find('\n', segunda) + 1, c = csv.find('\n', b) + 1;
             return csv.substr(0, segunda) + csv.substr(b, c - b) +
                    csv.substr(segunda, b - segunda) + csv.substr(c);
         }(),
         "not a whole sweep"},
        {"another start in a row", troca("4,16,300,0,0,", "4,17,300,0,0,"), "not a whole sweep"},
    };
    for (const caso &k : casos) {
        erro.clear();
        EXPECT_FALSE(
            tabela_varredura::le(k.tabela, tabela_varredura::varia::alvo, lido, lidos, erro))
            << k.o_que;
        EXPECT_NE(erro.find(k.motivo), std::string::npos) << k.o_que << ": " << erro;
    }
}

TEST(TabelaVarredura, TheSummaryCountsTheEndsAndTakesTheMedianOfTheArrivals) {
    using f = caminhada::fim;
    struct caso {
        std::vector<caminhada::desfecho> r;
        const char *texto;
    };
    const caso casos[] = {
        {{{f::chegou, 9, 0, 0, 0},
          {f::parou, 1, 0, 0, 0},
          {f::chegou, 3, 0, 0, 0},
          {f::chegou, 5, 0, 0, 0}},
         "4 walks: 3 arrived, 1 stopped, 0 cycles; median steps of the arrivals 5"},
        {{{f::chegou, 4, 0, 0, 0}, {f::ciclo, 100, 0, 0, 2}, {f::chegou, 1, 0, 0, 0}},
         "3 walks: 2 arrived, 0 stopped, 1 cycle; median steps of the arrivals 2.5"},
        {{{f::chegou, 8, 0, 0, 0},
          {f::chegou, 2, 0, 0, 0},
          {f::chegou, 4, 0, 0, 0},
          {f::chegou, 6, 0, 0, 0}},
         "4 walks: 4 arrived, 0 stopped, 0 cycles; median steps of the arrivals 5"},
        {{{f::parou, 8, 0, 0, 0}},
         "1 walk: 0 arrived, 1 stopped, 0 cycles; median steps of "
         "the arrivals none"},
    };
    for (const caso &k : casos)
        EXPECT_EQ(tabela_varredura::resume(k.r).texto(), k.texto);
}

// Tables across patch counts read back whole, in their order (counts, then seeds, then points);
// a table written before the patches column still reads, as worlds of 300; counts that are not
// one evenly stepped series are refused.
TEST(TabelaVarredura, PatchCountsReadBackAndOldTablesAreWorldsOfThreeHundred) {
    tabela_varredura::plano p;
    p.passo = 300; // 0, 300: 4 targets a world
    p.semente_a = 5;
    p.semente_b = 6;
    p.manchas_a = 0;
    p.manchas_b = 1000;
    p.manchas_passo = 500;
    ASSERT_EQ(p.contagens(), 3u);
    ASSERT_EQ(p.mundos(), 6u);
    ASSERT_EQ(p.linhas(), 24u);
    // Row 13: the fourth world (count 500, seed 6), its second point.
    EXPECT_EQ(p.manchas(13), 500);
    EXPECT_EQ(p.semente(13), 6u);
    EXPECT_EQ(p.manchas(23), 1000);
    EXPECT_EQ(p.semente(23), 6u);
    EXPECT_EQ(p.semente(4), 6u);
    EXPECT_EQ(p.manchas(4), 0);
    std::vector<caminhada::desfecho> r;
    for (std::uint64_t i = 0; i < p.linhas(); i++)
        r.push_back({caminhada::fim::parou, static_cast<long>(i), 1, 2, 0});
    const std::string csv = tabela_varredura::csv(p, 0, r);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, 32), "5,16,300,0,0,stopped,0,1,2,,0\n5,");
    tabela_varredura::plano lido;
    std::vector<caminhada::desfecho> lidos;
    std::string erro;
    ASSERT_TRUE(tabela_varredura::le(csv, tabela_varredura::varia::alvo, lido, lidos, erro))
        << erro;
    EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), csv);
    EXPECT_EQ(lido.manchas_a, 0);
    EXPECT_EQ(lido.manchas_b, 1000);
    EXPECT_EQ(lido.manchas_passo, 500);

    // The same rows as a table from before the column: the header and every row without it.
    tabela_varredura::plano um = p;
    um.manchas_a = um.manchas_b = 300;
    um.manchas_passo = 1;
    const std::vector<caminhada::desfecho> oito(r.begin(), r.begin() + 8);
    const std::string novo = tabela_varredura::csv(um, 0, oito);
    std::string antigo = tabela_varredura::cabecalho_sem_manchas();
    for (std::size_t i = novo.find('\n') + 1; i < novo.size();) {
        const std::size_t fim = novo.find('\n', i);
        antigo += novo.substr(i, fim - i - 4) + "\n"; // without ",300"
        i = fim + 1;
    }
    ASSERT_TRUE(tabela_varredura::le(antigo, tabela_varredura::varia::alvo, lido, lidos, erro))
        << erro;
    EXPECT_EQ(lido.manchas_a, 300);
    EXPECT_EQ(lido.manchas_b, 300);
    EXPECT_EQ(lido.sementes(), 2u);
    EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), novo) << "written again with the column";

    // Counts 0, 500 and 1000 with the middle ones' rows given another count.
    auto troca_contagem = [&](const std::string &de, const std::string &para) {
        std::string t = csv;
        for (std::size_t i = t.find(de); i != std::string::npos; i = t.find(de, i + para.size()))
            t.replace(i, de.size(), para);
        return t;
    };
    for (const auto &[de, para, motivo] : {std::tuple<std::string, std::string, std::string>{
                                               ",,500\n", ",,400\n", "not a whole sweep"},
                                           {",,1000\n", ",,900\n", "not a whole sweep"},
                                           {",,0\n", ",,1000\n", "not a whole sweep"}}) {
        erro.clear();
        EXPECT_FALSE(tabela_varredura::le(troca_contagem(de, para), tabela_varredura::varia::alvo,
                                          lido, lidos, erro))
            << de << " as " << para;
        EXPECT_NE(erro.find(motivo), std::string::npos) << erro;
    }
}

// Worlds of any patch count, none to the most allowed: every walk of the engine, by its tables and
// by its working copy, is the core's own walk of that world.
TEST(Varredura, EveryWalkIsTheCoresWalkInWorldsOfAnyPatchCount) {
    std::mt19937 g(24);
    std::set<caminhada::fim> vistos;
    for (const int manchas : {0, 1, 150, 1000, terreno::MAX_MANCHAS}) {
        for (const unsigned semente : {87u, 4294967295u}) {
            const varredura::mundo m(semente, manchas);
            const varredura::mundo com_decisoes(semente, manchas, true);
            EXPECT_EQ(m.manchas(), manchas);
            varredura::copia c(semente, manchas);
            for (int i = 0; i < 120; i++) {
                const varredura::par p{coordenada(g), coordenada(g), coordenada(g), coordenada(g)};
                const caminhada::desfecho esperado = referencia(semente, p, manchas);
                ASSERT_EQ(texto(varredura::caminha(m, p)), texto(esperado))
                    << manchas << " patches, seed " << semente << " " << texto(p);
                ASSERT_EQ(texto(varredura::caminha(com_decisoes, p)), texto(esperado))
                    << manchas << " patches, seed " << semente << " " << texto(p);
                ASSERT_EQ(texto(c.caminha(p)), texto(esperado))
                    << manchas << " patches, seed " << semente << " " << texto(p);
                vistos.insert(esperado.como);
            }
        }
    }
    EXPECT_EQ(vistos.size(), 3u);
}
