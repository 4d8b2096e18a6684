// Walks to their true end: arrival, a stop for good and a cycle, on the program's world and others.
#include "caminhada.h"
#include "inicio.h"
#include "mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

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

// A walk to draw: world seed, start and target.
struct Caso {
    unsigned semente;
    int xi, yi, xf, yf;
};

std::ostream &operator<<(std::ostream &o, const Caso &c) {
    return o << "seed " << c.semente << " from " << c.xi << "," << c.yi << " to " << c.xf << ","
             << c.yf;
}

// Seeds from the whole unsigned range and its ends; coordinates from the whole grid, its first
// and last two rows and columns, the limits of the box rule (2 and 592 across, 7 and 592 down)
// and their neighbours; a few targets just off the grid. The program's start and the walks of
// the fixtures come first.
std::vector<Caso> casos(int quantos, std::uint32_t raiz) {
    std::vector<Caso> v = {{87, 16, 300, 530, 280},
                           {87, 16, 300, 10, 10},
                           {87, 16, 300, 90, 30},
                           {87, 16, 300, 75, 45}};
    std::mt19937 rng(raiz);
    auto entre = [&rng](long long a, long long b) {
        return std::uniform_int_distribution<long long>(a, b)(rng);
    };
    const unsigned sementes[] = {0u, 1u, 87u, 2147483647u, 2147483648u, 4294967294u, 4294967295u};
    const int bordas_x[] = {0, 1, 2, 3, 591, 592, 593, 598, 599};
    const int bordas_y[] = {0, 1, 6, 7, 8, 591, 592, 593, 598, 599};
    auto coordenada = [&](const int *bordas, std::size_t n, bool alvo) {
        const long long sorte = entre(0, 9);
        if (sorte < 3) return bordas[entre(0, static_cast<long long>(n) - 1)];
        if (alvo && sorte == 3) return entre(0, 1) ? -1 : 600;
        return static_cast<int>(entre(0, 599));
    };
    while (static_cast<int>(v.size()) < quantos) {
        Caso c{};
        c.semente = entre(0, 3) == 0 ? sementes[entre(0, 6)]
                                     : static_cast<unsigned>(entre(0, 4294967295LL));
        c.xi = coordenada(bordas_x, std::size(bordas_x), false);
        c.yi = coordenada(bordas_y, std::size(bordas_y), false);
        c.xf = coordenada(bordas_x, std::size(bordas_x), true);
        c.yf = coordenada(bordas_y, std::size(bordas_y), true);
        v.push_back(c);
    }
    return v;
}

// What a step reads besides the world.
using Estado = std::tuple<int, int, float>;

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

// Drawn walks, each checked against the robot stepped by hand: the outcome and the trace are the
// robot's own, and each end is what it claims to be.
TEST(Caminhada, EachEndIsWhatItClaimsOnDrawnWorldsStartsAndTargets) {
    GradeGuardada g;
    std::vector<int> antes(std::size_t{X} * Y * IT);
    std::map<std::string, int> vistos;
    for (const Caso &c : casos(2000, 20261222u)) {
        SCOPED_TRACE(::testing::Message() << c);
        std::ostringstream trace;
        const caminhada::desfecho d = caminha(g.g(), c.semente, c.xi, c.yi, c.xf, c.yf, &trace);
        vistos[nome(d.como)]++;
        ASSERT_NE(d.como, fim::andando);
        ASSERT_GE(d.passos, 0);
        ASSERT_EQ(d.periodo > 0, d.como == fim::ciclo);

        // The same walk a step at a time, with no trace: the same end after every step before it
        // said "walking", and afterwards the same end again with nothing written or changed.
        inicio::prepara_mundo(g.g(), c.semente, c.xi, c.yi, c.xf, c.yf);
        caminhada w(g.g(), c.xi, c.yi, c.xf, c.yf);
        fim como = fim::andando;
        long chamadas = 0;
        std::vector<std::pair<int, int>> escolhas;
        while (como == fim::andando) {
            const int x_antes = w.robo().xi;
            quelvano::escolha e;
            como = w.passo(nullptr, &e);
            escolhas.emplace_back(e.quero_ir_pra_onde, e.area_de_menor_densidade);
            ASSERT_GE(w.robo().xi, x_antes) << "x went back";
            chamadas++;
        }
        ASSERT_EQ(std::tie(w.resultado().como, w.resultado().passos, w.resultado().x,
                           w.resultado().y, w.resultado().periodo),
                  std::tie(d.como, d.passos, d.x, d.y, d.periodo));
        ASSERT_EQ(w.passos(), d.passos + d.periodo);
        ASSERT_EQ(chamadas, w.passos() + (d.como == fim::ciclo ? 0 : 1));
        const Estado fim_da_caminhada{w.robo().xi, w.robo().yi, w.ang_grau_anterior()};
        const Saida depois = captura_fluxo([&](std::ostream &o) {
            quelvano::escolha e;
            e.quero_ir_pra_onde = 77;
            ASSERT_EQ(w.passo(&o, &e), d.como);
            ASSERT_EQ(e.quero_ir_pra_onde, -1);
        });
        ASSERT_EQ(depois.texto, "");
        ASSERT_EQ(Estado(w.robo().xi, w.robo().yi, w.ang_grau_anterior()), fim_da_caminhada);

        // The bare robot, its trace on standard output, stepped as many times as the walk moved,
        // choosing what the walk's steps chose.
        inicio::prepara_mundo(g.g(), c.semente, c.xi, c.yi, c.xf, c.yf);
        quelvano r(c.xi, c.yi, c.xf, c.yf);
        int caixa[C][IC];
        int chegou = 0;
        float anterior = 360.0f;
        std::vector<Estado> estados = {Estado{r.xi, r.yi, anterior}};
        const Saida texto = captura([&] {
            for (long i = 0; i < w.passos(); i++) {
                quelvano::escolha e;
                r.anda(g.g(), caixa, &chegou, &anterior, &e);
                estados.emplace_back(r.xi, r.yi, anterior);
                ASSERT_EQ(std::make_pair(e.quero_ir_pra_onde, e.area_de_menor_densidade),
                          escolhas[static_cast<std::size_t>(i)])
                    << "step " << i;
            }
        });
        for (std::size_t i = 1; i < estados.size(); i++) {
            ASSERT_GE(std::get<0>(estados[i]), std::get<0>(estados[i - 1])) << "x went back";
            ASSERT_NE(estados[i], estados[i - 1]) << "step " << i << " did not move";
        }
        ASSERT_EQ(chegou, 0);

        if (d.como == fim::chegou) {
            const Saida chegada = captura([&] { r.anda(g.g(), caixa, &chegou, &anterior); });
            ASSERT_EQ(chegada.texto, "\n_chegou_no_fim_");
            ASSERT_EQ(chegou, 1);
            ASSERT_EQ(texto.texto + chegada.texto, trace.str());
            ASSERT_LE(std::llabs(0LL + r.xi - c.xf), 5);
            ASSERT_LE(std::llabs(0LL + r.yi - c.yf), 5);
            ASSERT_EQ(std::make_pair(d.x, d.y), std::make_pair(r.xi, r.yi));
        } else if (d.como == fim::parou) {
            ASSERT_EQ(texto.texto, trace.str());
            ASSERT_EQ(std::make_pair(d.x, d.y), std::make_pair(r.xi, r.yi));
            std::memcpy(antes.data(), g.g(), antes.size() * sizeof(int));
            const Saida mais = captura([&] { r.anda(g.g(), caixa, &chegou, &anterior); });
            ASSERT_EQ(mais.texto, "");
            ASSERT_EQ(chegou, 0);
            ASSERT_EQ(Estado(r.xi, r.yi, anterior), estados.back());
            ASSERT_EQ(std::memcmp(g.g(), antes.data(), antes.size() * sizeof(int)), 0);
        } else {
            ASSERT_EQ(texto.texto, trace.str());
            // N steps then P more come back to the same state, first reached after N steps,
            // and round the cycle no state comes back sooner.
            const auto n = static_cast<std::size_t>(d.passos);
            const auto p = static_cast<std::size_t>(d.periodo);
            ASSERT_EQ(estados.size(), n + p + 1);
            ASSERT_EQ(estados[n], estados[n + p]);
            ASSERT_EQ(std::make_pair(d.x, d.y),
                      std::make_pair(std::get<0>(estados[n]), std::get<1>(estados[n])));
            for (std::size_t i = n; i < n + p; i++)
                for (std::size_t j = i + 1; j < n + p; j++)
                    ASSERT_NE(estados[i], estados[j]) << "steps " << i << " and " << j;
            if (n > 0) {
                ASSERT_NE(estados[n - 1], estados[n + p - 1]) << "the cycle began sooner";
            }
        }
    }
    // The drawn walks reach every end, so every branch above has been taken.
    for (const char *como : {"arrived", "stopped", "cycles"})
        EXPECT_GT(vistos[como], 0) << como;
    std::cout << "ends: " << vistos["arrived"] << " arrived, " << vistos["stopped"] << " stopped, "
              << vistos["cycles"] << " cycles\n";
}

namespace {

// What a walk leaves behind: its end, its trace and a digest of the world it walked in.
struct Rastro {
    caminhada::desfecho d;
    std::string trace;
    std::uint64_t mundo = 0;
};

Rastro percorre(Grade t, const Caso &c) {
    std::ostringstream trace;
    Rastro r;
    r.d = caminha(t, c.semente, c.xi, c.yi, c.xf, c.yf, &trace);
    r.trace = trace.str();
    std::uint64_t h = 1469598103934665603ULL;
    const int *celula = &t[0][0][0];
    for (std::size_t i = 0; i < std::size_t{X} * Y * IT; i++) {
        h ^= static_cast<std::uint32_t>(celula[i]);
        h *= 1099511628211ULL;
    }
    r.mundo = h;
    return r;
}

} // namespace

// Many walks, each generating its own world, on several threads at once: every one ends, writes
// and leaves its world exactly as the same walk does alone on one thread.
TEST(Fios, WalksOnSeveralThreadsAreTheSameWalksAsOnOne) {
    const std::vector<Caso> todos = casos(120, 7u);
    std::vector<Rastro> sozinho;
    {
        GradeGuardada g;
        for (const Caso &c : todos)
            sozinho.push_back(percorre(g.g(), c));
    }
    const unsigned fios = std::max(4u, std::min(8u, std::thread::hardware_concurrency()));
    // Each thread walks them all, starting at a different place, so that generation and walks
    // overlap in every combination.
    std::vector<std::vector<Rastro>> juntos(fios);
    std::vector<std::thread> t;
    for (unsigned f = 0; f < fios; f++) {
        t.emplace_back([&, f] {
            GradeGuardada g;
            for (std::size_t k = 0; k < todos.size(); k++) {
                juntos[f].push_back(
                    percorre(g.g(), todos[(k + std::size_t{f} * 17) % todos.size()]));
            }
        });
    }
    for (std::thread &x : t)
        x.join();
    for (unsigned f = 0; f < fios; f++) {
        ASSERT_EQ(juntos[f].size(), todos.size());
        for (std::size_t k = 0; k < todos.size(); k++) {
            const std::size_t i = (k + std::size_t{f} * 17) % todos.size();
            const Rastro &a = sozinho[i];
            const Rastro &b = juntos[f][k];
            ASSERT_EQ(std::tie(b.d.como, b.d.passos, b.d.x, b.d.y, b.d.periodo),
                      std::tie(a.d.como, a.d.passos, a.d.x, a.d.y, a.d.periodo))
                << "thread " << f << ", " << todos[i];
            ASSERT_EQ(b.trace, a.trace) << "thread " << f << ", " << todos[i];
            ASSERT_EQ(b.mundo, a.mundo) << "thread " << f << ", " << todos[i];
        }
    }
}
