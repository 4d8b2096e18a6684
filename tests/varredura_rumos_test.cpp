// The sweep engine's heading table (varredura/rumos.h): every pair a walk on the grid can meet
// against the step's own arithmetic, and whole sweeps walked with the table and without it.
#include "caminhada.h"
#include "generic.h"
#include "inicio.h"
#include "passo.h"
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

TEST(VarreduraRumos, TheHeadingTableIsTheStepsArithmeticForEveryPair) {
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
        varredura::plano p;
        p.passo = 3;
        p.semente_a = p.semente_b = semente;
        for (std::uint64_t i = 0; i < p.linhas(); i++)
            ASSERT_EQ(texto(varredura::caminha(m, p.par(i))),
                      texto(apoio::caminha_calculando(m, p.par(i))))
                << texto(p.par(i));
    }
    // Far off the grid the table is not used, and the arithmetic still answers.
    const varredura::rumo longe = varredura::rumo_de(5000, -7000);
    EXPECT_EQ(longe.oy, varredura::rumo_calculado(5000, -7000).oy);
}
