// The sweep engine's walks (varredura/caminhos.h) against the core's own walks: random seeds,
// starts and targets from the whole grid and its borders, walks that arrive, stop and cycle,
// batches side by side and through a memory, worlds built for one walk, and the strategy a plan
// takes.
#include "caminhada.h"
#include "generic.h"
#include "inicio.h"
#include "passo.h"
#include "regra_texto.h"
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

#include <stdexcept>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace apoio;

TEST(VarreduraCaminhos, KnownWalksOfTheDefaultWorld) {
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
    apoio::copia c(87);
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
        EXPECT_EQ(texto(caminha_so(87, k.par)), texto(d)) << texto(k.par);
    }
}

TEST(VarreduraCaminhos, EveryWalkIsTheCoresWalkOnRandomWorldsStartsAndTargets) {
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
        using de = varredura::limpo::de;
        const varredura::mundo da_partida(semente, varredura::manchas_padrao, true,
                                          {de::partida, xc, yc});
        const varredura::mundo do_alvo(semente, varredura::manchas_padrao, true,
                                       {de::alvo, xc, yc});
        apoio::copia c(semente);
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
            ASSERT_EQ(texto(caminha_so(semente, p)), texto(esperado))
                << "seed " << semente << " " << texto(p);
            vistos.insert(esperado.como);
            passos_vistos += esperado.passos;
        }
    }
    // The draw must have held every kind of end, or it proved less than it claims.
    EXPECT_EQ(vistos.size(), 3u);
    EXPECT_GT(passos_vistos, 10000);
}

TEST(VarreduraCaminhos, ASweepsRowsAreTheCoresWalksIncludingStopsAndCycles) {
    // Every target at stride 30 in two worlds, and every start toward a target near the bottom
    // edge: the whole table against the core, and the ends the known sweep has.
    for (const unsigned semente : {87u, 5u}) {
        varredura::plano p;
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
    varredura::plano p;
    p.o_que = varredura::varia::partida;
    p.passo = 37;
    p.xf = 300;
    p.yf = 590;
    const varredura::mundo m(87);
    for (std::uint64_t i = 0; i < p.linhas(); i++)
        ASSERT_EQ(texto(varredura::caminha(m, p.par(i))), texto(referencia(87, p.par(i))))
            << texto(p.par(i));
}

// Worlds of any patch count, none to the most allowed: every walk of the engine, by its tables and
// by its working copy, is the core's own walk of that world.
TEST(VarreduraCaminhos, EveryWalkIsTheCoresWalkInWorldsOfAnyPatchCount) {
    std::mt19937 g(24);
    std::set<caminhada::fim> vistos;
    for (const int manchas : {0, 1, 150, 1000, terreno::MAX_MANCHAS}) {
        for (const unsigned semente : {87u, 4294967295u}) {
            const varredura::mundo m(semente, manchas);
            const varredura::mundo com_decisoes(semente, manchas, true);
            EXPECT_EQ(m.manchas(), manchas);
            apoio::copia c(semente, manchas);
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
// Every way caminha_varias walks a batch of one world: side by side on the world as given, on the
// world with its decisions taking the square the whole batch clears as cleared, and through a
// memory when the whole batch goes toward one target.
std::vector<std::vector<caminhada::desfecho>>
todas_as_maneiras(unsigned semente, const std::vector<varredura::par> &l) {
    const auto todos = [&](auto igual) { return std::all_of(l.begin(), l.end(), igual); };
    varredura::limpo fixo;
    const bool uma_partida =
        todos([&](const varredura::par &p) { return p.xi == l[0].xi && p.yi == l[0].yi; });
    const bool um_alvo =
        todos([&](const varredura::par &p) { return p.xf == l[0].xf && p.yf == l[0].yf; });
    if (uma_partida) fixo = {varredura::limpo::de::partida, l[0].xi, l[0].yi};
    if (!uma_partida && um_alvo) fixo = {varredura::limpo::de::alvo, l[0].xf, l[0].yf};
    const varredura::mundo simples(semente);
    const varredura::mundo com_decisoes(semente, varredura::manchas_padrao, true, fixo);
    std::vector<std::vector<caminhada::desfecho>> d(2, std::vector<caminhada::desfecho>(l.size()));
    varredura::caminha_varias(simples, nullptr, l.data(), l.size(), d[0].data());
    varredura::caminha_varias(com_decisoes, nullptr, l.data(), l.size(), d[1].data());
    if (um_alvo) {
        varredura::memoria memo(com_decisoes, l[0].xf, l[0].yf);
        d.emplace_back(l.size());
        varredura::caminha_varias(com_decisoes, &memo, l.data(), l.size(), d.back().data());
    }
    return d;
}

TEST(VarreduraCaminhos, ABatchOfWalksIsEachWalkOnItsOwn) {
    // Batches of every target from one start, every start toward one target, and both varying,
    // each walk against the walk of the world as given, and some against the core's own walk.
    // Walks go side by side in a batch, so the small ones end at every place a lane can: a batch
    // of one, two and three walks, walks that end before their first step or at it, and walks
    // from and toward points off the grid.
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
    std::set<caminhada::fim> vistos;
    for (const std::vector<varredura::par> &lote : lotes) {
        for (const std::vector<caminhada::desfecho> &d : todas_as_maneiras(semente, lote)) {
            ASSERT_EQ(d.size(), lote.size());
            for (std::size_t i = 0; i < lote.size(); i++) {
                ASSERT_EQ(texto(d[i]), texto(varredura::caminha(m, lote[i]))) << texto(lote[i]);
                if (lote.size() < 10 || i % 61 == 0) {
                    ASSERT_EQ(texto(d[i]), texto(referencia(semente, lote[i]))) << texto(lote[i]);
                }
                vistos.insert(d[i].como);
            }
        }
    }
    EXPECT_EQ(vistos.size(), 3u);
}

TEST(VarreduraCaminhos, TheStrategyFollowsWhatThePlansWalksShareAndHowManyAWorldHas) {
    // The one decision the command line, the explorer and the benchmarks take: tables once a
    // world has enough walks to pay for them, the square every walk shares taken into them, a
    // memory for many starts toward one target, and a world of one walk built for it alone.
    struct caso {
        varredura::varia o_que;
        int passo;
        bool so, decisoes, memoria;
        varredura::limpo::de fixo;
    };
    using de = varredura::limpo::de;
    const caso casos[] = {
        {varredura::varia::alvo, 10, false, false, false, de::partida},
        {varredura::varia::alvo, 9, false, true, false, de::partida},
        {varredura::varia::partida, 10, false, false, false, de::alvo},
        {varredura::varia::partida, 9, false, true, true, de::alvo},
        {varredura::varia::partida, 600, true, false, false, de::alvo},
        {varredura::varia::nenhum, 1, true, false, false, de::nada},
    };
    for (const caso &k : casos) {
        varredura::plano p;
        p.o_que = k.o_que;
        p.passo = k.passo;
        const varredura::estrategia e = varredura::estrategia_de(p);
        const std::string qual =
            std::to_string(static_cast<int>(k.o_que)) + " at " + std::to_string(k.passo);
        EXPECT_EQ(e.mundo_por_caminhada, k.so) << qual;
        EXPECT_EQ(e.com_decisoes, k.decisoes) << qual;
        EXPECT_EQ(e.com_memoria, k.memoria) << qual;
        EXPECT_EQ(e.fixo.qual, k.fixo) << qual;
        if (k.fixo == de::partida) {
            EXPECT_TRUE(e.fixo.x == p.xi && e.fixo.y == p.yi) << qual;
        }
        if (k.fixo == de::alvo) {
            EXPECT_TRUE(e.fixo.x == p.xf && e.fixo.y == p.yf) << qual;
        }
        if (k.memoria) {
            EXPECT_TRUE(e.xf == p.xf && e.yf == p.yf) << qual;
        }
        EXPECT_TRUE(e.regra == p.regra) << qual;
    }
}

TEST(VarreduraCaminhos, ACopyPutsBackTheCellsItCleared) {
    const varredura::mundo m(31);
    apoio::copia c(31);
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

namespace {

// Rules across every key: each key's values at their ends and between, and combinations, both
// mirrors (aimed both ways), steering off, and short steps that stand still.
std::vector<regra> regras_variadas() {
    const char *textos[] = {"box=3,step=4",
                            "box=3,step=1",
                            "box=7",
                            "box=15,step=22",
                            "step=1",
                            "step=3",
                            "step=7",
                            "arrive=0",
                            "arrive=50",
                            "headings=boxes",
                            "reversal=off",
                            "aim=both",
                            "steer=off",
                            "box=9,step=4,arrive=2,headings=boxes,reversal=off,aim=both",
                            "aim=both,steer=off,arrive=12",
                            "box=11,aim=both,headings=boxes"};
    std::vector<regra> v;
    for (const char *t : textos) {
        regra r;
        std::string erro;
        if (!regra_texto::le(t, r, erro)) ADD_FAILURE() << t << ": " << erro;
        v.push_back(r);
    }
    return v;
}

} // namespace

// Every rule through the strategy the plan picks, over whole sweeps: every target at a stride
// from a start, and every start toward targets other than the program's (one behind the starts,
// one near an edge), in several worlds and patch counts; each walk is the robot's own walk by that
// rule, measures and all.
TEST(VarreduraCaminhos, EveryRulesSweepIsTheRobotsOwnWalkByThatRule) {
    struct varrida {
        varredura::varia o_que;
        int passo, xi, yi, xf, yf;
        unsigned semente;
        int manchas;
    };
    const varrida varridas[] = {
        {varredura::varia::alvo, 53, 16, 300, 0, 0, 87, 300},
        {varredura::varia::alvo, 61, 580, 20, 0, 0, 5, 1500},
        {varredura::varia::partida, 59, 0, 0, 40, 300, 87, 300},
        {varredura::varia::partida, 67, 0, 0, 300, 590, 2026, 900},
    };
    std::set<caminhada::fim> vistos;
    for (const regra &r : regras_variadas()) {
        SCOPED_TRACE(regra_texto::nome(r));
        for (const varrida &w : varridas) {
            varredura::plano p;
            p.o_que = w.o_que;
            p.passo = w.passo;
            p.xi = w.xi;
            p.yi = w.yi;
            p.xf = w.xf;
            p.yf = w.yf;
            p.semente_a = p.semente_b = w.semente;
            p.manchas_a = p.manchas_b = w.manchas;
            p.regra = r;
            const varredura::estrategia e = varredura::estrategia_de(p);
            EXPECT_EQ(e.pela_caminhada, !varredura::mundo::anda_pela(r));
            const varredura::mundo m(w.semente, w.manchas, e.com_decisoes, e.fixo, e.regra);
            std::vector<varredura::par> pares;
            for (std::uint64_t i = 0; i < p.linhas(); i++)
                pares.push_back(p.par(i));
            std::vector<caminhada::desfecho> fins(pares.size());
            varredura::caminha_varias(m, nullptr, pares.data(), pares.size(), fins.data());
            std::vector<std::uint8_t> lugar;
            for (std::size_t i = 0; i < pares.size(); i++) {
                const caminhada::desfecho esperado = referencia(w.semente, pares[i], w.manchas, r);
                ASSERT_EQ(texto(fins[i]), texto(esperado)) << texto(pares[i]);
                if (i % 7 == 0) {
                    ASSERT_EQ(
                        texto(varredura::caminha_so(w.semente, pares[i], lugar, w.manchas, r)),
                        texto(esperado))
                        << texto(pares[i]);
                }
                vistos.insert(esperado.como);
            }
        }
    }
    EXPECT_EQ(vistos.size(), 3u);
}

// The rules the engine's tables serve (boxes of 5, aimed forward), in sweeps of enough
// walks that a world has its decision table, the square every walk shares cleared in it, and,
// every start toward one target, the memory of walked states: every walk is the robot's own by
// that rule, measures and all. The targets reach into the start's cleared square and the squares
// touch the grid's edges.
TEST(VarreduraCaminhos, TheRulesTheTablesServeWalkThroughTheirDecisionsAndMemory) {
    const char *textos[] = {"arrive=0",
                            "arrive=50",
                            "headings=boxes",
                            "reversal=off",
                            "steer=off",
                            "arrive=2,headings=boxes,reversal=off",
                            "steer=off,arrive=12,headings=boxes",
                            "step=1",
                            "step=3",
                            "step=7",
                            "step=2,reversal=off,arrive=9"};
    // Whichever rules the tables do not serve keep to the summed areas.
    for (const char *t : {"box=7", "box=3,step=4", "aim=both", "step=3,aim=both"}) {
        regra r;
        std::string erro;
        ASSERT_TRUE(regra_texto::le(t, r, erro)) << erro;
        EXPECT_FALSE(varredura::mundo::anda_pela(r)) << t;
    }
    struct varrida {
        varredura::varia o_que;
        int xi, yi, xf, yf;
        unsigned semente;
        int manchas;
    };
    const varrida varridas[] = {
        {varredura::varia::alvo, 16, 300, 0, 0, 87, 300},
        {varredura::varia::alvo, 590, 596, 0, 0, 5, 1500},
        {varredura::varia::partida, 0, 0, 595, 4, 2026, 900},
        {varredura::varia::partida, 0, 0, 40, 300, 87, 300},
    };
    std::set<caminhada::fim> vistos;
    for (const char *t : textos) {
        regra r;
        std::string erro;
        ASSERT_TRUE(regra_texto::le(t, r, erro)) << erro;
        SCOPED_TRACE(t);
        for (const varrida &w : varridas) {
            varredura::plano p;
            p.o_que = w.o_que;
            p.passo = 9;
            p.xi = w.xi;
            p.yi = w.yi;
            p.xf = w.xf;
            p.yf = w.yf;
            p.semente_a = p.semente_b = w.semente;
            p.manchas_a = p.manchas_b = w.manchas;
            p.regra = r;
            const varredura::estrategia e = varredura::estrategia_de(p);
            ASSERT_FALSE(e.pela_caminhada);
            ASSERT_TRUE(e.com_decisoes);
            ASSERT_EQ(e.com_memoria, w.o_que == varredura::varia::partida);
            const varredura::mundo m(w.semente, w.manchas, e.com_decisoes, e.fixo, e.regra);
            std::unique_ptr<varredura::memoria> memo;
            if (e.com_memoria) memo = std::make_unique<varredura::memoria>(m, e.xf, e.yf);
            std::vector<varredura::par> pares;
            for (std::uint64_t i = 0; i < p.linhas(); i++)
                pares.push_back(p.par(i));
            std::vector<caminhada::desfecho> fins(pares.size());
            varredura::caminha_varias(m, memo.get(), pares.data(), pares.size(), fins.data());
            copia c(w.semente, w.manchas);
            std::vector<std::uint8_t> lugar;
            for (std::size_t i = 0; i < pares.size(); i++) {
                const caminhada::desfecho esperado = c.caminha(pares[i], r);
                ASSERT_EQ(texto(fins[i]), texto(esperado)) << texto(pares[i]);
                if (i % 97 == 0) {
                    ASSERT_EQ(
                        texto(varredura::caminha_so(w.semente, pares[i], lugar, w.manchas, r)),
                        texto(esperado))
                        << texto(pares[i]);
                }
                vistos.insert(esperado.como);
            }
        }
    }
    EXPECT_EQ(vistos.size(), 3u);
}
