// explorer.html in headless Chromium, opened from disk, held against the native core: walks that
// arrive, stop and cycle in several worlds, the world's pixels, a real click, the address, the
// sweep's table, no console error; and the browser build's generator and number text against
// glibc's under node.
#include "caminhada.h"
#include "explorer_test_navegador.h"
#include "inicio.h"
#include "mapa.h"
#include "mundo.h"
#include "processo.h"
#include "quadros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

const milliseconds kLimite(120000);

std::string pagina() {
    return std::string(QUELVANOS_WEB_DIR) + "/explorer.html";
}

struct Caso {
    unsigned seed;
    int sx, sy, tx, ty;
};

// The walk of a case by the native core: how it ends and the trace to that end, which is the
// recorder's (for a cycle, up to the state coming back once).
struct Nativa {
    caminhada::desfecho d;
    std::string trace;
};
Nativa nativa(const Caso &c) {
    GradeGuardada g;
    inicio::prepara_mundo(g.g(), c.seed, c.sx, c.sy, c.tx, c.ty);
    std::ostringstream s;
    Nativa n;
    n.d = caminhada::ate_o_fim(g.g(), c.sx, c.sy, c.tx, c.ty, &s);
    n.trace = s.str();
    return n;
}

// The page's world canvas as a picture, through a PNG the browser encodes and libpng decodes.
std::string base64(const std::string &texto) {
    static const std::string letras =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned valor = 0;
    int bits = 0;
    for (char c : texto) {
        const std::size_t i = letras.find(c);
        if (i == std::string::npos) continue;
        valor = ((valor << 6) | static_cast<unsigned>(i)) & 0xFFFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((valor >> bits) & 0xFF));
        }
    }
    return bytes;
}

// The window's picture of a world as the test knows it: the two colours per density the program
// paints (1 to 7 are all that occur) and the trail's grey over them.
Picture quadro(Grade g) {
    static const std::uint8_t cores[8][3] = {{0, 0, 0},     {152, 251, 152}, {0, 255, 127},
                                             {0, 255, 0},   {0, 255, 0},     {50, 205, 50},
                                             {50, 205, 50}, {34, 139, 34}};
    Picture p;
    p.w = 600;
    p.h = 600;
    p.rgb.resize(std::size_t{600} * 600 * 3);
    for (int x = 0; x < 600; x++)
        for (int y = 0; y < 600; y++) {
            const int v = g[x][y][0];
            static const std::uint8_t trilha[3] = {112, 128, 144};
            const std::uint8_t *c = g[x][y][2] == -3 ? trilha : cores[v >= 1 && v <= 7 ? v : 0];
            std::copy(c, c + 3, p.at(x, y));
        }
    return p;
}

// The native frame after `passos` steps of a case's walk.
Picture quadro_nativo(const Caso &c, long passos) {
    GradeGuardada g;
    inicio::prepara_mundo(g.g(), c.seed, c.sx, c.sy, c.tx, c.ty);
    caminhada w(g.g(), c.sx, c.sy, c.tx, c.ty);
    for (long i = 0; i < passos && w.passo(nullptr) == caminhada::fim::andando; i++) {
    }
    return quadro(g.g());
}

std::string endereco(const Caso &c, long passo) {
    return "#seed=" + std::to_string(c.seed) + "&start=" + std::to_string(c.sx) + "," +
           std::to_string(c.sy) + "&target=" + std::to_string(c.tx) + "," + std::to_string(c.ty) +
           "&step=" + std::to_string(passo);
}

class Explorer : public ::testing::Test {
  protected:
    static std::string pasta;
    static Navegador *nav;

    static void SetUpTestSuite() {
        pasta = ::testing::TempDir() + "quelvanos_explorer_" + std::to_string(getpid());
        mkdir(pasta.c_str(), 0755);
        nav = new Navegador(pasta);
    }
    static void TearDownTestSuite() {
        delete nav;
        nav = nullptr;
        Processo({"/bin/rm", "-rf", pasta}).espera(kLimite);
    }

    std::size_t queixas_antes = 0;
    void SetUp() override {
        ASSERT_TRUE(nav->ok()) << nav->erro() << "\n" << nav->log();
        queixas_antes = nav->queixas().size();
    }
    // Whatever a test did, the page said nothing on its console and threw nothing.
    void TearDown() override {
        for (std::size_t i = queixas_antes; i < nav->queixas().size(); i++)
            ADD_FAILURE() << "the page complained: " << nav->queixas()[i].substr(0, 600);
    }

    // Opens the page at `fragmento` and waits until its core is in and the view is drawn.
    static void abre(const std::string &fragmento) {
        ASSERT_TRUE(nav->abre("file://" + pagina() + fragmento)) << nav->erro();
        std::string v;
        ASSERT_TRUE(nav->avalia("quelvanos.ready.then(() => new Promise(r => "
                                "requestAnimationFrame(() => r('ok'))))",
                                v))
            << nav->erro();
    }
    static std::string js(const std::string &expressao) {
        std::string v;
        EXPECT_TRUE(nav->avalia(expressao, v)) << expressao << ": " << nav->erro();
        return v;
    }
    static Picture mundo_na_pagina(const std::string &nome) {
        return tela_na_pagina("world", nome);
    }
    // Any of the page's canvases as a picture.
    static Picture tela_na_pagina(const std::string &id, const std::string &nome) {
        const std::string url = js("document.getElementById('" + id + "').toDataURL('image/png')");
        const std::string prefixo = "data:image/png;base64,";
        EXPECT_EQ(url.rfind(prefixo, 0), 0u) << url.substr(0, 80);
        return de_base64(url.substr(prefixo.size()), nome);
    }
    static Picture de_base64(const std::string &dados, const std::string &nome) {
        const std::string png = pasta + "/" + nome + ".png";
        std::ofstream(png, std::ios::binary) << base64(dados);
        return read_png(png);
    }
    // Where the middle of cell (x, y) of the world lies on the screen, in CSS pixels.
    static std::pair<double, double> na_tela(int x, int y) {
        std::istringstream in(js("(r => (r.left + " + std::to_string(x) +
                                 ".5 * r.width / 600) + ' ' + (r.top + " + std::to_string(y) +
                                 ".5 * r.height / 600))(document.getElementById('world')."
                                 "getBoundingClientRect())"));
        double px = 0, py = 0;
        in >> px >> py;
        return {px, py};
    }
    // The value of `valor` once `condicao` holds in the page, looked at every few milliseconds;
    // a failure after 30 s (on a loaded machine what it waits for takes a second or two).
    static std::string quando(const std::string &condicao, const std::string &valor) {
        return js("new Promise((r, nao) => { const t0 = performance.now(); const olha = () => { "
                  "if (" +
                  condicao + ") r(String(" + valor +
                  ")); else if (performance.now() - t0 > 30000) nao(new Error('still not so "
                  "after 30 s: ' + " +
                  json_texto(condicao) + ")); else setTimeout(olha, 10); }; olha(); })");
    }
    // A real click in the middle of an element of the page.
    static void clica_em(const std::string &id) {
        std::istringstream in(js("(r => (r.left + r.width / 2) + ' ' + (r.top + r.height / 2))("
                                 "document.getElementById('" +
                                 id + "').getBoundingClientRect())"));
        double x = 0, y = 0;
        in >> x >> y;
        ASSERT_TRUE(nav->clica(x, y)) << nav->erro();
    }
};
std::string Explorer::pasta;
Navegador *Explorer::nav = nullptr;

// A case's walk in the page, as "outcome steps end_x end_y cycle" and the trace.
struct DaPagina {
    std::string fim;
    std::string trace;
};

} // namespace

TEST_F(Explorer, WalksArriveStopAndCycleExactlyAsTheNativeCoreWalksThem) {
    abre("");
    // Found with the native core: arrivals, stops at an edge and two-cell cycles, in the program's
    // world and in others, with the start and the target at the grid's borders too.
    const struct {
        Caso c;
        caminhada::fim como;
    } casos[] = {
        {{87, 16, 300, 530, 280}, caminhada::fim::chegou},
        {{87, 16, 300, 10, 10}, caminhada::fim::parou},
        {{87, 16, 300, 90, 30}, caminhada::fim::ciclo},
        {{87, 16, 300, 75, 45}, caminhada::fim::ciclo},
        {{0, 16, 300, 530, 280}, caminhada::fim::chegou},
        {{4294967295u, 0, 0, 599, 599}, caminhada::fim::parou},
        {{1, 599, 599, 0, 0}, caminhada::fim::parou},
        {{12345, 100, 500, 500, 100}, caminhada::fim::chegou},
    };
    for (const auto &[c, como] : casos) {
        const Nativa n = nativa(c);
        ASSERT_EQ(n.d.como, como) << "the case no longer shows what it is here for: seed " << c.seed
                                  << " (" << c.sx << ", " << c.sy << ") -> (" << c.tx << ", "
                                  << c.ty << ")";
        const std::string chamada = "quelvanos.walk(" + std::to_string(c.seed) + ", " +
                                    std::to_string(c.sx) + ", " + std::to_string(c.sy) + ", " +
                                    std::to_string(c.tx) + ", " + std::to_string(c.ty) + ")";
        const std::string r =
            js("(w => [w.outcome, w.steps, w.end_x, w.end_y, w.cycle].join(' ') + "
               "'|' + w.trace)(" +
               chamada + ")");
        const std::size_t barra = r.find('|');
        ASSERT_NE(barra, std::string::npos) << r.substr(0, 200);
        const std::string esperado =
            std::string(caminhada::nome(n.d.como)) + " " + std::to_string(n.d.passos) + " " +
            std::to_string(n.d.x) + " " + std::to_string(n.d.y) + " " +
            (n.d.como == caminhada::fim::ciclo ? std::to_string(n.d.periodo) : "");
        EXPECT_EQ(r.substr(0, barra), esperado) << chamada;
        EXPECT_EQ(r.substr(barra + 1), n.trace) << chamada;
    }
}

TEST_F(Explorer, WalksDrawnFromTheWholeRangeMatchTheNativeCore) {
    abre("");
    // Seeds from all of 0 to 2^32 - 1 and its ends; points anywhere, the borders half the time.
    std::mt19937 gerador(20);
    std::uniform_int_distribution<unsigned> semente(0u, 4294967295u);
    std::uniform_int_distribution<int> coordenada(0, 599);
    std::uniform_int_distribution<int> borda(0, 5);
    const int bordas[] = {0, 1, 2, 597, 598, 599};
    auto ponto = [&]() {
        return gerador() % 2 == 0 ? bordas[borda(gerador)] : coordenada(gerador);
    };
    std::vector<Caso> casos;
    for (int i = 0; i < 120; i++) {
        const unsigned s =
            i < 4 ? std::vector<unsigned>{0u, 1u, 87u, 4294967295u}[i] : semente(gerador);
        casos.push_back({s, ponto(), ponto(), ponto(), ponto()});
    }
    std::string lista = "[";
    for (const Caso &c : casos)
        lista += "[" + std::to_string(c.seed) + "," + std::to_string(c.sx) + "," +
                 std::to_string(c.sy) + "," + std::to_string(c.tx) + "," + std::to_string(c.ty) +
                 "],";
    lista.back() = ']';
    // One line per walk, fields apart by '|' and walks by '#', which no trace holds.
    const std::string r =
        js(lista + ".map(c => quelvanos.walk(...c)).map(w => [w.outcome, w.steps, "
                   "w.end_x, w.end_y, w.cycle, w.trace].join('|')).join('#')");
    std::istringstream itens(r);
    int vistos[4] = {};
    for (const Caso &c : casos) {
        std::string item;
        ASSERT_TRUE(std::getline(itens, item, '#'));
        const Nativa n = nativa(c);
        vistos[static_cast<int>(n.d.como)]++;
        const std::string esperado =
            std::string(caminhada::nome(n.d.como)) + "|" + std::to_string(n.d.passos) + "|" +
            std::to_string(n.d.x) + "|" + std::to_string(n.d.y) + "|" +
            (n.d.como == caminhada::fim::ciclo ? std::to_string(n.d.periodo) : "") + "|" + n.trace;
        EXPECT_EQ(item, esperado) << "seed " << c.seed << " (" << c.sx << ", " << c.sy << ") -> ("
                                  << c.tx << ", " << c.ty << ")";
    }
    // The draw covers the three ends.
    EXPECT_GT(vistos[1], 0);
    EXPECT_GT(vistos[2], 0);
}

TEST_F(Explorer, TheWorldIsTheWindowsFramePixelForPixel) {
    // The program's own start-up frame, as the window shows it before the first step, and frames
    // of its walk part of the way and to the end.
    for (const auto &[fragmento, passos] : std::vector<std::pair<std::string, int>>{
             {"#seed=87&start=16,300&target=530,280", 0},
             {"#seed=87&start=16,300&target=530,280&step=48", 48},
             {"#seed=87&start=16,300&target=530,280&step=134", 134}}) {
        abre(fragmento);
        EXPECT_TRUE(mesma_imagem(mundo_na_pagina("inicio_" + std::to_string(passos)),
                                 quadro_depois_de(passos),
                                 "explorer_step_" + std::to_string(passos)))
            << fragmento;
    }
}

TEST_F(Explorer, TheAddressOpensExactlyThatViewAndFollowsTheUser) {
    // Another world, opened part of the way into its walk.
    const Caso c{424242, 40, 520, 300, 60};
    const Nativa n = nativa(c);
    const long passo = n.d.passos / 2;
    abre(endereco(c, passo));
    EXPECT_EQ(js("document.getElementById('seed').value"), "424242");
    EXPECT_EQ(js("document.getElementById('step').textContent"), std::to_string(passo));
    EXPECT_EQ(js("document.getElementById('start').textContent + ' ' + "
                 "document.getElementById('target').textContent"),
              "(40, 520) (300, 60)");
    EXPECT_TRUE(
        mesma_imagem(mundo_na_pagina("endereco"), quadro_nativo(c, passo), "explorer_address"));
    // Keys move through the steps and the address follows.
    js("(() => { const k = key => document.dispatchEvent(new KeyboardEvent('keydown', {key, "
       "bubbles: true})); k('Home'); k('ArrowRight'); k('ArrowRight'); return ''; })()");
    EXPECT_EQ(js("location.hash"), endereco(c, 2));
    // A step past the end opens the last, however many digits it has.
    for (const std::string &passos :
         {std::string("99999999999"), std::string("18446744073709551617"), std::string(400, '9')}) {
        abre("#seed=424242&start=40,520&target=300,60&step=" + passos);
        EXPECT_EQ(js("document.getElementById('step').textContent"),
                  js("document.getElementById('total').textContent"))
            << passos.size() << " digits";
        EXPECT_EQ(js("location.hash"),
                  endereco(c, std::stol(js("document.getElementById('step').textContent"))));
    }
    // A bad value falls back to the program's own.
    abre("#seed=99999999999&start=600,3&target=1,2&step=x");
    EXPECT_EQ(js("location.hash"), "#seed=87&start=16,300&target=1,2&step=0");
}

TEST_F(Explorer, AClickOnTheWorldSetsTheTargetAndShowsItsWalkAtOnce) {
    abre("#seed=87&start=16,300&target=530,280");
    // Where cell (300, 100) lies on the screen, then a real mouse click there.
    const std::string onde = js("(r => (r.left + 300.5 * r.width / 600) + ' ' + (r.top + 100.5 * "
                                "r.height / 600))(document.getElementById('world')."
                                "getBoundingClientRect())");
    std::istringstream in(onde);
    double x = 0, y = 0;
    in >> x >> y;
    // Times the click from its dispatch to the next frame, in the page.
    js("(() => { window.cliques = []; const w = document.getElementById('world');"
       "window.addEventListener('mousedown', () => { window.t0 = performance.now(); }, true);"
       "w.addEventListener('click', () => requestAnimationFrame(() => "
       "cliques.push(performance.now() - t0)));"
       "return ''; })()");
    ASSERT_TRUE(nav->clica(x, y)) << nav->erro();
    js("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(''))))");
    EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
              "#seed=87&start=16,300&target=300,100");
    const Caso c{87, 16, 300, 300, 100};
    const Nativa n = nativa(c);
    const std::string contada = n.d.como == caminhada::fim::ciclo
                                    ? std::to_string(n.d.passos + n.d.periodo)
                                    : std::to_string(n.d.passos);
    EXPECT_EQ(js("document.getElementById('total').textContent"), contada);
    EXPECT_NE(js("document.getElementById('outcome').textContent").find(std::to_string(n.d.passos)),
              std::string::npos);
    // The End key shows the whole walk: the native frame at its end.
    js("(() => { document.dispatchEvent(new KeyboardEvent('keydown', {key: 'End', bubbles: "
       "true})); return ''; })()");
    EXPECT_TRUE(
        mesma_imagem(mundo_na_pagina("clique"), quadro_nativo(c, 1000000), "explorer_click"));

    // A shift-click sets the start instead.
    const std::string onde2 = js("(r => (r.left + 200.5 * r.width / 600) + ' ' + (r.top + 350.5 * "
                                 "r.height / 600))(document.getElementById('world')."
                                 "getBoundingClientRect())");
    std::istringstream in2(onde2);
    in2 >> x >> y;
    ASSERT_TRUE(nav->clica(x, y, true)) << nav->erro();
    EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
              "#seed=87&start=200,350&target=300,100");

    // More clicks, each a new walk (arriving, stopping, cycling, long and short): the median time
    // from a click to the frame that shows its walk. One click alone, on a machine busy with
    // other work, can wait for a processor longer than the walk takes; most cannot.
    for (const auto &[cx, cy] : std::vector<std::pair<int, int>>{
             {530, 280}, {10, 10}, {90, 30}, {599, 599}, {0, 300}, {450, 50}, {75, 45}}) {
        const auto [px, py] = na_tela(cx, cy);
        ASSERT_TRUE(nav->clica(px, py)) << nav->erro();
        js("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(''))))");
    }
    std::istringstream tempos(js("cliques.join(' ')"));
    std::vector<double> ms;
    for (double t = 0; tempos >> t;)
        ms.push_back(t);
    ASSERT_EQ(ms.size(), 9u) << "a click that showed no frame";
    std::sort(ms.begin(), ms.end());
    EXPECT_LT(ms[ms.size() / 2], 50.0) << "from a click to the frame that shows its walk, median";
    RecordProperty("click_to_frame_ms_median", std::to_string(ms[ms.size() / 2]));
    RecordProperty("click_to_frame_ms_max", std::to_string(ms.back()));
}

TEST_F(Explorer, ThePageIsOneFileOfAtMostHalfAMegabyteThatFetchesNothing) {
    struct stat st {};
    ASSERT_EQ(stat(pagina().c_str(), &st), 0);
    EXPECT_LE(st.st_size, 512 * 1024);
    abre("#seed=87&start=16,300&target=530,280");
    EXPECT_EQ(js("String(performance.getEntriesByType('resource').length)"), "0");
    EXPECT_EQ(js("String(document.querySelectorAll('[src], link[href]').length)"), "0");
}

// The browser's C library is not glibc: its generator and number formatting are replaced or
// worked around, and its math library must give every heading a walk can meet, and every walk by
// every rule with its measures, as glibc's does; the same checker built both ways must print the
// same bytes.
TEST(ExplorerBuild, TheBrowserBuildsGeneratorNumbersAndHeadingsAreGlibcs) {
    Processo nativo({QUELVANOS_CONFERE_BIN});
    ASSERT_TRUE(nativo.espera(kLimite));
    std::string node;
    for (const char *c : {"/usr/bin/node", "/usr/bin/nodejs", "/usr/local/bin/node"})
        if (access(c, X_OK) == 0 && node.empty()) node = c;
    ASSERT_FALSE(node.empty()) << "no node (the emscripten package brings it)";
    Processo web({node, std::string(QUELVANOS_WEB_DIR) + "/confere.js"});
    ASSERT_TRUE(web.espera(kLimite));
    ASSERT_GT(nativo.saida().size(), 100000u);
    for (const char *semente : {"seed 0 ", "seed 1 ", "seed 87 ", "seed 4294967295 "})
        EXPECT_NE(nativo.saida().find(semente), std::string::npos) << semente;
    // The sweep's heading table, filled a row at a time, gives every pair as the arithmetic does.
    EXPECT_NE(nativo.saida().find(", 0 from the table differ\n"), std::string::npos);
    // Walks by rules of every key: the sweep's engine walks each as the plain walk does, and
    // none is refused.
    std::istringstream linhas(nativo.saida());
    std::vector<std::string> regras;
    for (std::string l; std::getline(linhas, l);) {
        if (l.rfind("rule ", 0) != 0) continue;
        regras.push_back(l.substr(5, l.find(':') - 5));
        const std::string bem = ", 0 walks differ";
        EXPECT_TRUE(l.size() > bem.size() && l.compare(l.size() - bem.size(), bem.size(), bem) == 0)
            << l;
    }
    const std::vector<std::string> esperadas = {"program",
                                                "box=3,step=4",
                                                "box=7,step=3",
                                                "box=15,step=22",
                                                "step=1",
                                                "step=2,arrive=0",
                                                "arrive=50",
                                                "headings=boxes",
                                                "reversal=off",
                                                "aim=both",
                                                "steer=off",
                                                "box=9,step=7,aim=both",
                                                "headings=boxes,reversal=off,aim=both,steer=off"};
    EXPECT_EQ(regras, esperadas);
    EXPECT_TRUE(nativo.saida() == web.saida())
        << "first difference at byte "
        << std::mismatch(nativo.saida().begin(), nativo.saida().end(), web.saida().begin(),
                         web.saida().end())
                   .first -
               nativo.saida().begin();
}

namespace {

// quelvanos-sweep's three files for a sweep, in a folder of their own.
std::string varre_nativo(const std::string &pasta, const std::vector<std::string> &opcoes) {
#ifndef QUELVANOS_SWEEP_BIN
    (void)pasta;
    (void)opcoes;
    return "";
#else
    std::string saida = pasta + "/varredura_" + std::to_string(std::hash<std::string>{}([&] {
                            std::string s;
                            for (const auto &o : opcoes)
                                s += o + " ";
                            return s;
                        }()));
    mkdir(saida.c_str(), 0755);
    std::vector<std::string> argv{QUELVANOS_SWEEP_BIN, "--out", saida};
    argv.insert(argv.end(), opcoes.begin(), opcoes.end());
    Processo p(argv);
    const auto st = p.espera(kLimite);
    EXPECT_TRUE(st && codigo(*st) == 0) << p.saida();
    return saida;
#endif
}

// The sweep's own program is what the page's sweep is held against.
#ifdef QUELVANOS_SWEEP_BIN
#define CONFERE_COM_A_VARREDURA()
#else
#define CONFERE_COM_A_VARREDURA()                                                                  \
    GTEST_SKIP() << "this build has no quelvanos-sweep to compare with"
#endif

} // namespace

TEST_F(Explorer, SweepCsvIsByteForByteTheTableOfQuelvanosSweep) {
    CONFERE_COM_A_VARREDURA();
    abre("");
    const struct {
        std::string js;
        std::vector<std::string> opcoes;
    } casos[] = {
        {"{seed: 87, vary: 'target', stride: 30}", {"--seed", "87", "--stride", "30"}},
        {"{seed: 4294967295, vary: 'start', stride: 50, target: [300, 20]}",
         {"--seed", "4294967295", "--vary", "start", "--stride", "50", "--target", "300,20"}},
        {"{seed: 0, vary: 'target', stride: 600, start: [599, 0]}",
         {"--seed", "0", "--stride", "600", "--start", "599,0"}},
        {"{seed: 7, stride: 7, start: [0, 599]}",
         {"--seed", "7", "--stride", "7", "--start", "0,599"}},
        // Random pairs, drawn as the program draws them.
        {"{seed: 5, vary: 'pairs', pairs: 300, distance: [40, 90], patches: 1000}",
         {"--seed", "5", "--vary", "pairs", "--pairs", "300", "--distance", "40-90", "--patches",
          "1000"}},
        {"{vary: 'pairs', pairs: 7, distance: [25, 25]}",
         {"--vary", "pairs", "--pairs", "7", "--distance", "25-25"}},
    };
    for (const auto &c : casos) {
        const std::string pasta_nativa = varre_nativo(pasta, c.opcoes);
        const std::string na_pagina = js("quelvanos.sweepCsv(" + c.js + ")");
        const std::string esperado = le_arquivo(pasta_nativa + "/sweep.csv");
        ASSERT_GT(esperado.size(), 60u);
        EXPECT_TRUE(na_pagina == esperado)
            << c.js << ": first difference at byte "
            << std::mismatch(na_pagina.begin(), na_pagina.end(), esperado.begin(), esperado.end())
                       .first -
                   na_pagina.begin();
    }
    // Options out of range are refused, as the program refuses them.
    for (const char *ruim :
         {"{stride: 0}", "{stride: 601}", "{vary: 'none'}", "{seed: -1}", "{start: [600, 0]}",
          "{target: [0, 1.5]}", "{vary: 'pairs', distance: [5, 9]}",
          "{vary: 'pairs', pairs: 0, distance: [5, 9]}", "{vary: 'pairs', pairs: 5}",
          "{vary: 'pairs', pairs: 5, distance: [9, 5]}",
          "{vary: 'pairs', pairs: 5, distance: [831, 900]}",
          "{vary: 'pairs', pairs: 5, distance: [5, 9], stride: 3}", "{pairs: 5}",
          "{distance: [5, 9]}"}) {
        EXPECT_EQ(
            js("quelvanos.sweepCsv(" + std::string(ruim) + ").then(() => 'accepted', e => e.name)"),
            "RangeError")
            << ruim;
    }
}

TEST_F(Explorer, TheSweepButtonDrawsSweepPngsMapAndAClickOnItWalksThatPoint) {
    CONFERE_COM_A_VARREDURA();
    const Caso c{87, 16, 300, 530, 280};
    abre(endereco(c, 0));
    const std::string da_varredura = varre_nativo(pasta, {"--seed", "87", "--stride", "20"});
    js("(() => { document.getElementById('stride').value = '20'; "
       "document.getElementById('sweep').click(); return ''; })()");
    const std::string resumo =
        js("new Promise(r => { const t = setInterval(() => { if (!document.getElementById("
           "'sweep').disabled) { clearInterval(t); r(document.getElementById('sweep-summary')."
           "textContent); } }, 20); })");
    EXPECT_NE(resumo.find("900 walks"), std::string::npos) << resumo;
    const std::string url = js("document.getElementById('map').toDataURL('image/png')");
    const std::string prefixo = "data:image/png;base64,";
    ASSERT_EQ(url.rfind(prefixo, 0), 0u);
    const std::string png = pasta + "/mapa.png";
    std::ofstream(png, std::ios::binary) << base64(url.substr(prefixo.size()));
    EXPECT_TRUE(mesma_imagem(read_png(png), read_png(da_varredura + "/sweep.png"), "explorer_map"));

    // A click on the map walks the swept point under it: (130, 47) lies in the square of (120, 40).
    const std::string onde = js("(r => (r.left + 130.5 * r.width / 600) + ' ' + (r.top + 47.5 * "
                                "r.height / 600))(document.getElementById('world')."
                                "getBoundingClientRect())");
    std::istringstream in(onde);
    double x = 0, y = 0;
    in >> x >> y;
    ASSERT_TRUE(nav->clica(x, y)) << nav->erro();
    EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"), "#seed=87&start=16,300&target=120,40");
    const Nativa n = nativa(Caso{87, 16, 300, 120, 40});
    EXPECT_NE(js("document.getElementById('outcome').textContent").find(std::to_string(n.d.passos)),
              std::string::npos);
}

namespace {

// One moving step of a walk by the native core, as the panel shows it: where from and to, the
// two headings and the six densities as the trace writes them, and the robot's own choice.
struct PassoNativo {
    int x0, y0, nx, ny;
    std::string rumo_alvo, rumo;
    std::string caixas[6];
    int quero, menor;
};
std::vector<PassoNativo> passos_nativos(const Caso &c) {
    GradeGuardada g;
    inicio::prepara_mundo(g.g(), c.seed, c.sx, c.sy, c.tx, c.ty);
    caminhada w(g.g(), c.sx, c.sy, c.tx, c.ty);
    std::vector<PassoNativo> r;
    for (caminhada::fim como = caminhada::fim::andando; como == caminhada::fim::andando;) {
        PassoNativo p{};
        p.x0 = w.robo().xi;
        p.y0 = w.robo().yi;
        quelvano::escolha e;
        std::ostringstream s;
        como = w.passo(&s, &e);
        p.nx = w.robo().xi;
        p.ny = w.robo().yi;
        if (p.nx == p.x0 && p.ny == p.y0) continue;
        // "\n<heading> <six densities> \n<heading taken>"
        std::istringstream t(s.str());
        t >> p.rumo_alvo;
        for (std::string &d : p.caixas)
            t >> d;
        t >> p.rumo;
        p.quero = e.quero_ir_pra_onde;
        p.menor = e.area_de_menor_densidade;
        r.push_back(p);
    }
    return r;
}

std::string texto_do_caso(const Caso &c) {
    return "seed " + std::to_string(c.seed) + " (" + std::to_string(c.sx) + ", " +
           std::to_string(c.sy) + ") -> (" + std::to_string(c.tx) + ", " + std::to_string(c.ty) +
           ")";
}

// Waits for a file a download writes. Under load Chromium was seen to put the file in place empty
// and fill it after, so it is whole only once it holds bytes and their count stays the same from
// one look to the next (every download here holds some).
std::string baixado(const std::string &caminho) {
    off_t antes = -1;
    for (int i = 0; i < 6000; i++) {
        struct stat st {};
        if (stat(caminho.c_str(), &st) == 0 && st.st_size > 0 && st.st_size == antes)
            return le_arquivo(caminho);
        antes = stat(caminho.c_str(), &st) == 0 ? st.st_size : -1;
        usleep(10000);
    }
    return "(never downloaded whole)";
}

} // namespace

// Every step of walks that arrive, turn away, stop and cycle: the panel's position, both headings,
// the six densities in the boxes and the decision (the box it aimed at outlined, the one it turned
// to highlighted) are the native core's for that step.
TEST_F(Explorer, ThePanelShowsEachStepAsTheNativeCoreTookIt) {
    for (const Caso &c : {Caso{87, 16, 300, 530, 280}, Caso{87, 16, 300, 90, 30},
                          Caso{87, 16, 300, 10, 10}, Caso{12345, 100, 500, 500, 100}}) {
        SCOPED_TRACE(texto_do_caso(c));
        const std::vector<PassoNativo> nativos = passos_nativos(c);
        abre(endereco(c, 0));
        ASSERT_EQ(js("document.getElementById('total').textContent"),
                  std::to_string(nativos.size()));
        const std::string r = js(
            "(() => { const $ = id => document.getElementById(id), s = $('slider'), linhas = [];"
            "  for (let n = 1; n <= " +
            std::to_string(nativos.size()) +
            "; n++) {"
            "    s.value = String(n); s.dispatchEvent(new Event('input'));"
            "    const b = [0, 1, 2, 3, 4, 5];"
            "    linhas.push([$('step').textContent, $('position').textContent,"
            "      $('heading-target').textContent, $('heading').textContent, "
            "$('turned').textContent,"
            "      b.map(i => $('box' + i).querySelector('b').textContent).join(' '),"
            "      b.filter(i => $('box' + i).classList.contains('quero')).join(' '),"
            "      b.filter(i => $('box' + i).classList.contains('menor')).join(' ')].join('|'));"
            "  }"
            "  return linhas.join('\\n'); })()");
        std::istringstream linhas(r);
        int n = 0;
        bool virou = false;
        for (const PassoNativo &p : nativos) {
            n++;
            virou = virou || p.menor >= 0;
            std::string linha;
            ASSERT_TRUE(std::getline(linhas, linha)) << "step " << n;
            std::string caixas;
            for (const std::string &d : p.caixas)
                caixas += (caixas.empty() ? "" : " ") + d;
            const std::string esperada =
                std::to_string(n) + "|(" + std::to_string(p.x0) + ", " + std::to_string(p.y0) +
                ") \u2192 (" + std::to_string(p.nx) + ", " + std::to_string(p.ny) + ")|" +
                p.rumo_alvo + "\u00b0|" + p.rumo + "\u00b0|" +
                (p.menor >= 0 ? "yes, to the box's fixed heading" : "no") + "|" + caixas + "|" +
                (p.quero >= 0 ? std::to_string(p.quero) : "") + "|" +
                (p.menor >= 0 ? std::to_string(p.menor) : "");
            ASSERT_EQ(linha, esperada) << "step " << n;
        }
        if (c.tx == 530) {
            EXPECT_TRUE(virou)
                << "the program's walk turns away from a patch: a case that shows it";
        }
    }
}

// How each kind of walk ended, in words, and a cycle's loop outlined on the world: every cell the
// robot comes back to has its outline, and nothing else is drawn in the loop's colour.
TEST_F(Explorer, TheEndOfTheWalkIsToldAndACyclesLoopIsOutlined) {
    const struct {
        Caso c;
        caminhada::fim como;
    } casos[] = {
        {{87, 16, 300, 530, 280}, caminhada::fim::chegou},
        {{87, 16, 300, 10, 10}, caminhada::fim::parou},
        {{87, 16, 300, 90, 30}, caminhada::fim::ciclo},
        {{87, 16, 300, 75, 45}, caminhada::fim::ciclo},
    };
    for (const auto &[c, como] : casos) {
        SCOPED_TRACE(texto_do_caso(c));
        const Nativa n = nativa(c);
        ASSERT_EQ(n.d.como, como) << "the case no longer shows what it is here for";
        abre(endereco(c, 0));
        const std::string fim = "(" + std::to_string(n.d.x) + ", " + std::to_string(n.d.y) + ")";
        const std::string dito = js("document.getElementById('outcome').textContent");
        if (como == caminhada::fim::chegou) {
            EXPECT_EQ(
                dito.rfind("Arrived in " + std::to_string(n.d.passos) + " steps, at " + fim, 0), 0u)
                << dito;
        } else if (como == caminhada::fim::parou) {
            EXPECT_EQ(dito.rfind("Stopped for good at " + fim + " after " +
                                     std::to_string(n.d.passos) + " steps",
                                 0),
                      0u)
                << dito;
        } else {
            EXPECT_EQ(dito.rfind("Cycles with period " + std::to_string(n.d.periodo) + ": after " +
                                     std::to_string(n.d.passos) + " steps, at " + fim,
                                 0),
                      0u)
                << dito;
        }
        // The cells of the loop: where the robot stands after each step of one period.
        const std::vector<PassoNativo> p = passos_nativos(c);
        std::vector<std::pair<int, int>> laco;
        if (como == caminhada::fim::ciclo) {
            ASSERT_EQ(p.size(), static_cast<std::size_t>(n.d.passos + n.d.periodo));
            for (std::size_t k = static_cast<std::size_t>(n.d.passos); k < p.size(); k++)
                laco.emplace_back(p[k].nx, p[k].ny);
        }
        const Picture marcas = tela_na_pagina("marks", "marcas");
        const std::uint8_t magenta[3] = {0xd4, 0x00, 0xaa};
        for (const auto &[x, y] : laco)
            for (const auto &[dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
                EXPECT_TRUE(std::equal(magenta, magenta + 3, marcas.at(x + dx, y + dy)))
                    << "no outline beside loop cell (" << x << ", " << y << ")";
        int fora = 0;
        for (int x = 0; x < 600; x++)
            for (int y = 0; y < 600; y++) {
                if (!std::equal(magenta, magenta + 3, marcas.at(x, y))) continue;
                bool perto = false;
                for (const auto &[lx, ly] : laco)
                    perto = perto || (std::abs(x - lx) <= 2 && std::abs(y - ly) <= 2);
                fora += perto ? 0 : 1;
            }
        EXPECT_EQ(fora, 0) << "pixels in the loop's colour away from any loop cell";
    }
}

// The buttons, the slider and the keys as the viewer has them, from a step in the middle, at
// either end, and with the seed field taking the keys (which then step nothing).
TEST_F(Explorer, TheButtonsTheSliderAndTheKeysMoveThroughTheWalk) {
    const Caso c{87, 16, 300, 530, 280};
    const int total = static_cast<int>(passos_nativos(c).size());
    abre(endereco(c, 0));
    enum class Por { tecla, botao, slider };
    const int ultimo = -1; // the walk's last step
    const struct {
        const char *nome;
        Por por;
        const char *tecla;
        const char *codigo;
        int codigo_windows;
        int de, para;
        bool no_campo; // typed with the seed field focused
    } casos[] = {
        {"ArrowRight", Por::tecla, "ArrowRight", "ArrowRight", 39, 40, 41, false},
        {"ArrowLeft", Por::tecla, "ArrowLeft", "ArrowLeft", 37, 40, 39, false},
        {"Home", Por::tecla, "Home", "Home", 36, 40, 0, false},
        {"End", Por::tecla, "End", "End", 35, 40, ultimo, false},
        {"ArrowLeft at the start", Por::tecla, "ArrowLeft", "ArrowLeft", 37, 0, 0, false},
        {"ArrowRight at the end", Por::tecla, "ArrowRight", "ArrowRight", 39, ultimo, ultimo,
         false},
        {"ArrowRight in the seed field", Por::tecla, "ArrowRight", "ArrowRight", 39, 40, 40, true},
        {"End in the seed field", Por::tecla, "End", "End", 35, 40, 40, true},
        {"next", Por::botao, "next", "", 0, 40, 41, false},
        {"prev", Por::botao, "prev", "", 0, 40, 39, false},
        {"first", Por::botao, "first", "", 0, 40, 0, false},
        {"last", Por::botao, "last", "", 0, 40, ultimo, false},
        {"prev at the start", Por::botao, "prev", "", 0, 0, 0, false},
        {"next at the end", Por::botao, "next", "", 0, ultimo, ultimo, false},
        {"slider", Por::slider, "77", "", 0, 40, 77, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        const int de = k.de == ultimo ? total : k.de, para = k.para == ultimo ? total : k.para;
        js("(() => { const s = document.getElementById('slider'); s.value = '" +
           std::to_string(de) +
           "'; s.dispatchEvent(new Event('input')); document.activeElement.blur(); return ''; "
           "})()");
        if (k.no_campo) js("(() => { document.getElementById('seed').focus(); return ''; })()");
        if (k.por == Por::tecla) {
            ASSERT_TRUE(nav->tecla(k.tecla, k.codigo, k.codigo_windows)) << nav->erro();
        } else if (k.por == Por::botao) {
            clica_em(k.tecla);
        } else {
            js("(() => { const s = document.getElementById('slider'); s.value = '" +
               std::string(k.tecla) + "'; s.dispatchEvent(new Event('input')); return ''; })()");
        }
        EXPECT_EQ(js("[document.getElementById('step').textContent, "
                     "document.getElementById('slider').value, document.getElementById('seed')."
                     "value].join(' ')"),
                  std::to_string(para) + " " + std::to_string(para) + " 87");
        EXPECT_EQ(js("location.hash"), endereco(c, para));
        EXPECT_EQ(js("document.getElementById('play').textContent"), "Play");
    }
}

// Play runs the walk to its end at the chosen speed and stops there; pause stops it where it is;
// space toggles. However busy the machine, no step comes sooner than the speed allows.
TEST_F(Explorer, PlayAndPauseAtTheChosenSpeed) {
    const Caso c{87, 16, 300, 530, 280};
    const int total = static_cast<int>(passos_nativos(c).size());
    for (const int fps : {5, 20, 200}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        abre(endereco(c, 0));
        js("(() => { const $ = id => document.getElementById(id);"
           "  $('speed').value = '" +
           std::to_string(fps) +
           "'; $('speed').dispatchEvent(new Event('change'));"
           "  window.vistos = [];"
           "  new MutationObserver(() => vistos.push([performance.now(), +$('step').textContent]))"
           "    .observe($('step'), {childList: true, characterData: true, subtree: true});"
           "  window.t0 = performance.now(); return ''; })()");
        // Space on a focused button (a click on it gave it the focus) presses that button and
        // nothing else; with no button focused it plays.
        clica_em("first");
        ASSERT_TRUE(nav->tecla(" ", "Space", 32)) << nav->erro();
        EXPECT_EQ(js("document.getElementById('play').textContent + ' ' + "
                     "document.getElementById('step').textContent"),
                  "Play 0");
        js("(() => { document.activeElement.blur(); return ''; })()");
        ASSERT_TRUE(nav->tecla(" ", "Space", 32)) << nav->erro();
        EXPECT_EQ(js("document.getElementById('play').textContent"), "Pause");
        if (fps == 200) {
            // To the end, where it stops by itself.
            EXPECT_EQ(quando("document.getElementById('play').textContent === 'Play'",
                             "document.getElementById('step').textContent"),
                      std::to_string(total));
        } else {
            const std::string agora = quando("+document.getElementById('step').textContent >= 3",
                                             "document.getElementById('step').textContent");
            clica_em("play");
            const std::string parado = js("document.getElementById('step').textContent");
            EXPECT_GE(std::stoi(parado), std::stoi(agora));
            EXPECT_EQ(js("document.getElementById('play').textContent"), "Play");
            EXPECT_EQ(js("new Promise(r => setTimeout(() => r(document.getElementById('step')."
                         "textContent), 3000 / " +
                         std::to_string(fps) + "))"),
                      parado)
                << "paused, it still moves";
        }
        // No step before its time: step k at least k - 1 frames after play was pressed (the
        // first frame may come at once).
        const std::string cedo =
            js("vistos.filter(([t, k]) => k > 0 && (t - t0) * " + std::to_string(fps) +
               " / 1000 < k - 1.05).map(([t, k]) => k + ' at ' + (t - t0).toFixed(1) + ' ms')"
               ".join(', ')");
        EXPECT_EQ(cedo, "") << "steps sooner than " << fps << " a second";
    }
}

// The seed field: a seed from 0 to 4294967295 makes that world at once (the window's start-up
// frame for it) and goes into the address; anything else is refused and the field shows the
// seed in use.
TEST_F(Explorer, TheSeedFieldMakesThatWorldAndRefusesWhatIsNoSeed) {
    abre("#seed=87&start=16,300&target=530,280");
    const struct {
        const char *escrito;
        long long seed; // the seed in use afterwards
        bool aceito;
    } casos[] = {
        {"12345", 12345, true},
        {"-1", 12345, false},
        {"4294967295", 4294967295, true},
        {"4294967296", 4294967295, false},
        {"1.5", 4294967295, false},
        {"0", 0, true},
        {"1e3", 1000, true},
        {"", 1000, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string("typed '") + k.escrito + "'");
        // The walk of a new seed starts playing; paused at once, its first frame stays.
        js("(() => { const s = document.getElementById('seed'); s.value = '" +
           std::string(k.escrito) +
           "'; s.dispatchEvent(new Event('change')); if (document.getElementById('play')."
           "textContent === 'Pause') document.getElementById('play').click(); return ''; })()");
        EXPECT_EQ(js("document.getElementById('seed').value"), std::to_string(k.seed));
        EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
                  "#seed=" + std::to_string(k.seed) + "&start=16,300&target=530,280");
        if (k.aceito) {
            const Caso c{static_cast<unsigned>(k.seed), 16, 300, 530, 280};
            js("(() => { const s = document.getElementById('slider'); s.value = '0'; "
               "s.dispatchEvent(new Event('input')); return ''; })()");
            EXPECT_TRUE(mesma_imagem(mundo_na_pagina("semente_" + std::to_string(k.seed)),
                                     quadro_nativo(c, 0),
                                     "explorer_seed_" + std::to_string(k.seed)));
            EXPECT_EQ(js("document.getElementById('total').textContent"),
                      std::to_string(passos_nativos(c).size()));
        }
    }
}

// What a click sets: the target, or with shift held the start; the Click button (for a touch
// screen, which has no shift) makes a plain click set the start.
TEST_F(Explorer, TheClickButtonChoosesWhatAClickSets) {
    const struct {
        bool modo_partida; // the Click button pressed once: "start"
        bool shift;
        const char *esperado;
    } casos[] = {
        {false, false, "#seed=87&start=16,300&target=250,120"},
        {false, true, "#seed=87&start=250,120&target=530,280"},
        {true, false, "#seed=87&start=250,120&target=530,280"},
        {true, true, "#seed=87&start=250,120&target=530,280"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.modo_partida ? "start" : "target") + (k.shift ? ", shift" : ""));
        abre("#seed=87&start=16,300&target=530,280");
        if (k.modo_partida) clica_em("mode");
        EXPECT_EQ(js("document.getElementById('mode').textContent"),
                  k.modo_partida ? "start" : "target");
        const auto [x, y] = na_tela(250, 120);
        ASSERT_TRUE(nav->clica(x, y, k.shift)) << nav->erro();
        EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"), k.esperado);
        // A finger's tap does what a click does (a touch lands on a whole pixel: the cell's
        // corner, which the world's edge on a whole pixel keeps in the cell).
        const auto [tx, ty] = na_tela(333, 444);
        ASSERT_TRUE(nav->toca(std::floor(tx), std::floor(ty))) << nav->erro();
        const std::string antes(k.esperado);
        const std::size_t alvo = antes.find("&target=");
        EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
                  k.modo_partida ? "#seed=87&start=333,444" + antes.substr(alvo)
                                 : antes.substr(0, alvo) + "&target=333,444");
        // And back: pressed again, a click sets the target.
        if (k.modo_partida) {
            clica_em("mode");
            const auto [x2, y2] = na_tela(400, 410);
            ASSERT_TRUE(nav->clica(x2, y2)) << nav->erro();
            EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '').replace(/^.*target=/, '')"),
                      "400,410");
        }
    }
}

// The address typed or pasted while the page is open moves the view to it, as opening it would.
TEST_F(Explorer, AnAddressChangedInPlaceMovesTheView) {
    abre("#seed=87&start=16,300&target=530,280");
    for (const auto &[c, passo] :
         std::vector<std::pair<Caso, long>>{{{1, 599, 0, 0, 599}, 0},
                                            {{87, 16, 300, 90, 30}, 30},
                                            {{424242, 40, 520, 300, 60}, 7}}) {
        SCOPED_TRACE(texto_do_caso(c));
        js("new Promise(r => { window.addEventListener('hashchange', () => "
           "requestAnimationFrame(() => r('')), {once: true}); location.hash = '" +
           endereco(c, passo) + "'; })");
        EXPECT_EQ(js("[document.getElementById('seed').value, document.getElementById('step')."
                     "textContent, document.getElementById('start').textContent, "
                     "document.getElementById('target').textContent].join(' ')"),
                  std::to_string(c.seed) + " " + std::to_string(passo) + " (" +
                      std::to_string(c.sx) + ", " + std::to_string(c.sy) + ") (" +
                      std::to_string(c.tx) + ", " + std::to_string(c.ty) + ")");
        EXPECT_TRUE(mesma_imagem(mundo_na_pagina("mudado"), quadro_nativo(c, passo),
                                 "explorer_hash_" + std::to_string(c.seed)));
    }
}

// The API: walk() is a promise before the core has loaded (and then the same walk), and any
// argument that is not a seed or a point is a RangeError, whatever its type.
TEST_F(Explorer, WalkIsAPromiseUntilReadyAndRefusesWhatIsNoSeedOrPoint) {
    // Caught the moment the page's script makes window.quelvanos, before its core can be in.
    const std::string antes =
        "Object.defineProperty(window, 'quelvanos', {configurable: true, set(v) {"
        "  Object.defineProperty(window, 'quelvanos', {value: v, writable: true, configurable: "
        "true});"
        "  window.cedo = v.walk(87, 16, 300, 90, 30);"
        "  window.cedoPromessa = v.walk(87, 16, 300, 90, 30) instanceof Promise;"
        "}});";
    ASSERT_TRUE(nav->abre("file://" + pagina(), antes)) << nav->erro();
    EXPECT_EQ(js("String(window.cedoPromessa)"), "true");
    const Nativa n = nativa(Caso{87, 16, 300, 90, 30});
    EXPECT_EQ(js("cedo.then(w => [w.outcome, w.steps, w.end_x, w.end_y, w.cycle].join(' ') + '|' + "
                 "(w.trace === quelvanos.walk(87, 16, 300, 90, 30).trace))"),
              "cycles " + std::to_string(n.d.passos) + " " + std::to_string(n.d.x) + " " +
                  std::to_string(n.d.y) + " " + std::to_string(n.d.periodo) + "|true");
    for (const char *ruim :
         {"-1, 16, 300, 530, 280", "4294967296, 16, 300, 530, 280", "1.5, 16, 300, 530, 280",
          "'87', 16, 300, 530, 280", "NaN, 16, 300, 530, 280", "87, 600, 300, 530, 280",
          "87, -1, 300, 530, 280", "87, 16, 600, 530, 280", "87, 16, 300, 600, 280",
          "87, 16, 300, 530, -1", "87, 16, 300, 0.5, 280", "87, 16, 300, 530, Infinity",
          "87, 16, 300, 530", "87, null, 300, 530, 280", "87, [16], 300, 530, 280"}) {
        EXPECT_EQ(js(std::string("(() => { try { quelvanos.walk(") + ruim +
                     "); return 'accepted'; } catch (e) { return e.name; } })()"),
                  "RangeError")
            << ruim;
    }
}

// The downloads are the recorder's own files for the same seed, start and target: trace.txt
// byte for byte, and walk.csv with its columns, for walks that arrive, stop and cycle.
TEST_F(Explorer, TheDownloadsAreTheRecordersTraceAndTable) {
    for (const Caso &c : {Caso{87, 16, 300, 530, 280}, Caso{87, 16, 300, 10, 10},
                          Caso{87, 16, 300, 90, 30}, Caso{12345, 100, 500, 500, 100}}) {
        SCOPED_TRACE(texto_do_caso(c));
        const std::string gravado = pasta + "/gravado_" + std::to_string(c.seed) + "_" +
                                    std::to_string(c.tx) + "_" + std::to_string(c.ty);
        const std::string baixados = gravado + "_baixado";
        mkdir(gravado.c_str(), 0755);
        mkdir(baixados.c_str(), 0755);
        Processo rec({QUELVANOS_RECORD_BIN, "--out", gravado, "--hold", "0", "--seed",
                      std::to_string(c.seed), "--start",
                      std::to_string(c.sx) + "," + std::to_string(c.sy), "--target",
                      std::to_string(c.tx) + "," + std::to_string(c.ty)});
        const auto st = rec.espera(kLimite);
        ASSERT_TRUE(st && codigo(*st) == 0) << rec.saida();
        abre(endereco(c, 0));
        ASSERT_TRUE(nav->baixa_em(baixados)) << nav->erro();
        clica_em("get-trace");
        clica_em("get-table");
        const std::string trace = baixado(baixados + "/trace.txt");
        const std::string esperado = le_arquivo(gravado + "/trace.txt");
        ASSERT_GT(esperado.size(), 10u);
        EXPECT_TRUE(trace == esperado)
            << "trace.txt: first difference at byte "
            << std::mismatch(trace.begin(), trace.end(), esperado.begin(), esperado.end()).first -
                   trace.begin();
        EXPECT_EQ(baixado(baixados + "/walk.csv"), le_arquivo(gravado + "/walk.csv"));
    }
}

namespace {

// The rows of a sweep.csv: the varied point and how its walk ended.
struct Linha {
    int sx, sy, tx, ty;
    std::string como;
    int passos, ex, ey;
    std::string ciclo;
};
std::vector<Linha> linhas_da_varredura(const std::string &csv) {
    std::istringstream in(csv);
    std::string l;
    std::getline(in, l); // header
    std::vector<Linha> r;
    while (std::getline(in, l)) {
        std::istringstream c(l);
        std::string f[10];
        for (std::string &x : f)
            std::getline(c, x, ',');
        r.push_back({std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), f[5],
                     std::stoi(f[6]), std::stoi(f[7]), std::stoi(f[8]), f[9]});
    }
    return r;
}

} // namespace

// A sweep.csv that quelvanos-sweep wrote, of any stride and either way, loaded from disk: its
// world, start and target become the view's and the map is that sweep's sweep.png. What is not a
// sweep of one world is refused, saying why.
TEST_F(Explorer, LoadingASweepCsvOfAnyStrideShowsItsMap) {
    CONFERE_COM_A_VARREDURA();
    const struct {
        std::vector<std::string> opcoes;
        const char *vary;
        int stride;
        Caso c;
    } casos[] = {
        {{"--stride", "1"}, "target", 1, {87, 16, 300, 530, 280}},
        {{"--seed", "4294967295", "--vary", "start", "--stride", "13", "--target", "300,20"},
         "start",
         13,
         {4294967295u, 16, 300, 300, 20}},
        {{"--seed", "0", "--stride", "600", "--start", "599,599"},
         "target",
         600,
         {0, 599, 599, 530, 280}},
        {{"--seed", "5", "--stride", "7", "--target", "599,0", "--vary", "start"},
         "start",
         7,
         {5, 16, 300, 599, 0}},
    };
    int vez = 0;
    for (const auto &k : casos) {
        SCOPED_TRACE(texto_do_caso(k.c) + " stride " + std::to_string(k.stride));
        std::vector<std::string> opcoes = k.opcoes;
        opcoes.insert(opcoes.end(), {"--jobs", "4"});
        const std::string d = varre_nativo(pasta, opcoes);
        const int lado = 599 / k.stride + 1;
        // The view the sweep is loaded over keeps the point the sweep varies.
        abre("");
        js("(() => { document.getElementById('sweep-summary').textContent = ''; return ''; })()");
        ASSERT_TRUE(nav->escolhe_arquivos("document.getElementById('load')", {d + "/sweep.csv"}))
            << nav->erro();
        const std::string resumo = quando("document.getElementById('sweep-summary').textContent",
                                          "document.getElementById('sweep-summary').textContent");
        EXPECT_EQ(resumo.rfind("Loaded sweep.csv: " + std::to_string(lado * lado) +
                                   (lado == 1 ? " walk (" : " walks ("),
                               0),
                  0u)
            << resumo;
        EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
                  endereco(k.c, 0).substr(0, endereco(k.c, 0).find("&step")));
        EXPECT_EQ(js("document.getElementById('vary').value + ' ' + "
                     "document.getElementById('stride').value"),
                  std::string(k.vary) + " " + std::to_string(k.stride));
        EXPECT_TRUE(mesma_imagem(tela_na_pagina("map", "carregado_" + std::to_string(vez)),
                                 read_png(d + "/sweep.png"),
                                 "explorer_loaded_" + std::to_string(vez)));
        vez++;
    }
    // Refused: a table that is no sweep, a sweep over several worlds, and a table cut short.
    const std::string varias = varre_nativo(pasta, {"--seeds", "1-2", "--stride", "300"});
    const std::string inteira = le_arquivo(varias + "/sweep.csv");
    const std::string curta = pasta + "/curta.csv";
    {
        const std::string uma = le_arquivo(varre_nativo(pasta, {"--stride", "200"}) + "/sweep.csv");
        std::ofstream(curta, std::ios::binary) << uma.substr(0, uma.size() / 2);
    }
    const std::string nada = pasta + "/nada.csv";
    std::ofstream(nada, std::ios::binary) << "step,x,y\n1,2,3\n";
    for (const auto &[arquivo, motivo] : std::vector<std::pair<std::string, std::string>>{
             {nada, "not a sweep table"}, {varias + "/sweep.csv", "one world"}, {curta, ""}}) {
        SCOPED_TRACE(arquivo);
        js("(() => { document.getElementById('sweep-summary').textContent = ''; return ''; })()");
        ASSERT_TRUE(nav->escolhe_arquivos("document.getElementById('load')", {arquivo}))
            << nav->erro();
        const std::string resumo = quando("document.getElementById('sweep-summary').textContent",
                                          "document.getElementById('sweep-summary').textContent");
        EXPECT_EQ(resumo.find("Loaded"), std::string::npos) << resumo;
        EXPECT_NE(resumo.find(motivo), std::string::npos) << resumo;
    }
}

namespace {
// What quelvanos-sweep --from says of a table it refuses, after "quelvanos-sweep: <path>: ".
std::string recusa_nativa(const std::string &pasta, const std::string &arquivo) {
#ifndef QUELVANOS_SWEEP_BIN
    (void)pasta;
    (void)arquivo;
    return "";
#else
    const std::string fora = pasta + "/fora";
    mkdir(fora.c_str(), 0755);
    Processo p({"/bin/sh", "-c", "exec \"$0\" --from \"$1\" --out \"$2\" 2>&1 >/dev/null",
                QUELVANOS_SWEEP_BIN, arquivo, fora});
    const auto st = p.espera(kLimite);
    EXPECT_TRUE(st && codigo(*st) == 1) << arquivo << ": " << p.saida();
    const std::string prefixo = "quelvanos-sweep: " + arquivo + ": ";
    EXPECT_EQ(p.saida().rfind(prefixo, 0), 0u) << p.saida();
    std::string motivo = p.saida().substr(std::min(prefixo.size(), p.saida().size()));
    while (!motivo.empty() && motivo.back() == '\n')
        motivo.pop_back();
    return motivo;
#endif
}
std::string nome_de(const std::string &caminho) {
    return caminho.substr(caminho.rfind('/') + 1);
}
} // namespace

// The page takes the tables quelvanos-sweep --from takes, compressed as --table writes them or
// joined as shards are, and shows the walked sweep's map; and it refuses what --from refuses, for
// the very reason --from gives, under the file's name: no table at all, damaged or cut frames and
// members, and 400 MB that are not text (read a piece at a time, so the page does not run out of
// memory on them as it did holding the whole file as text).
TEST_F(Explorer, ATableIsTakenAndRefusedExactlyAsFromDoes) {
    CONFERE_COM_A_VARREDURA();
    const std::vector<std::string> plano{"--stride", "13", "--seed", "5"};
    const auto com = [&](std::vector<std::string> mais) {
        std::vector<std::string> o = plano;
        o.insert(o.end(), mais.begin(), mais.end());
        return varre_nativo(pasta, o);
    };
    const std::string zst = com({"--table", "zstd"});
    const std::string gz = com({"--table", "gzip"});
    // The table in three gzip members one after another, as cat joins them.
    const std::string juntas = pasta + "/juntas.csv.gz";
    {
        const std::string csv = le_arquivo(com({}) + "/sweep.csv");
        std::ofstream j(juntas, std::ios::binary);
        for (const std::size_t de : {std::size_t{0}, std::size_t{100}, csv.size() / 2}) {
            const std::size_t ate = de == 0 ? 100 : de == 100 ? csv.size() / 2 : csv.size();
            std::ofstream(pasta + "/parte.csv", std::ios::binary) << csv.substr(de, ate - de);
            Processo g({"/bin/gzip", "-f", pasta + "/parte.csv"});
            const auto st = g.espera(kLimite);
            ASSERT_TRUE(st && codigo(*st) == 0);
            j << le_arquivo(pasta + "/parte.csv.gz");
        }
    }
    // And as the standard tools write and read them: pzstd's frames after a skippable one, a
    // gzip padded with zeros, a zstd frame then a gzip member.
    const std::string csv_simples = com({}) + "/sweep.csv";
    const std::vector<std::pair<std::string, std::string>> feitas{
        {"pzstd.csv.zst", "pzstd -q -c < \"$0\" > \"$1\""},
        {"zeros.csv.gz", "{ gzip -c < \"$0\"; head -c 1000 /dev/zero; } > \"$1\""},
        {"zstd_gzip.csv",
         "{ head -n 1 \"$0\" | zstd -q -c; tail -n +2 \"$0\" | gzip -c; } > \"$1\""},
    };
    std::vector<std::string> tomadas{zst + "/sweep.csv.zst", gz + "/sweep.csv.gz", juntas};
    for (const auto &[nome, comando] : feitas) {
        tomadas.push_back(std::string(pasta).append("/").append(nome));
        Processo f({"/bin/bash", "-c", comando, csv_simples, tomadas.back()});
        const auto st = f.espera(kLimite);
        ASSERT_TRUE(st && codigo(*st) == 0) << nome;
    }
    const Picture mapa = read_png(zst + "/sweep.png");
    int vez = 0;
    for (const std::string &arquivo : tomadas) {
        SCOPED_TRACE(arquivo);
        abre("");
        js("(() => { document.getElementById('sweep-summary').textContent = ''; return ''; })()");
        ASSERT_TRUE(nav->escolhe_arquivos("document.getElementById('load')", {arquivo}))
            << nav->erro();
        const std::string resumo = quando("document.getElementById('sweep-summary').textContent",
                                          "document.getElementById('sweep-summary').textContent");
        EXPECT_EQ(resumo.rfind("Loaded " + nome_de(arquivo) + ": 2209 walks", 0), 0u) << resumo;
        EXPECT_TRUE(mesma_imagem(tela_na_pagina("map", "comprimida_" + std::to_string(vez)), mapa,
                                 "explorer_compressed_" + std::to_string(vez)));
        vez++;
    }

    const std::string zstd_inteiro = le_arquivo(zst + "/sweep.csv.zst");
    const std::string gzip_inteiro = le_arquivo(gz + "/sweep.csv.gz");
    std::string estragado = zstd_inteiro;
    estragado[estragado.size() / 2] = static_cast<char>(estragado[estragado.size() / 2] ^ 0x55);
    const std::vector<std::pair<std::string, std::string>> recusados{
        {"nada.csv", "step,x,y\n1,2,3\n"},
        {"vazia.csv", ""},
        {"estragada.csv.zst", estragado},
        {"cortada.csv.zst", zstd_inteiro.substr(0, zstd_inteiro.size() - 7)},
        {"cortada.csv.gz", gzip_inteiro.substr(0, gzip_inteiro.size() / 2)},
        {"cabecalho.csv.gz", "\x1f\x8b\x09not a gzip header at all"},
        {"meia.csv", le_arquivo(com({}) + "/sweep.csv").substr(0, 3000)},
    };
    std::vector<std::string> arquivos;
    for (const auto &[nome, bytes] : recusados) {
        arquivos.push_back(std::string(pasta).append("/").append(nome));
        std::ofstream(arquivos.back(), std::ios::binary) << bytes;
    }
    {
        arquivos.push_back(pasta + "/ff.bin");
        std::ofstream ff(arquivos.back(), std::ios::binary);
        const std::string mega(1 << 20, '\xff');
        for (int i = 0; i < 400; i++)
            ff << mega;
    }
    for (const std::string &arquivo : arquivos) {
        SCOPED_TRACE(arquivo);
        const std::string motivo = recusa_nativa(pasta, arquivo);
        abre("");
        js("(() => { document.getElementById('sweep-summary').textContent = ''; return ''; })()");
        ASSERT_TRUE(nav->escolhe_arquivos("document.getElementById('load')", {arquivo}))
            << nav->erro();
        const std::string resumo = quando("document.getElementById('sweep-summary').textContent",
                                          "document.getElementById('sweep-summary').textContent");
        EXPECT_EQ(resumo, nome_de(arquivo) + ": " + motivo);
    }
    unlink((pasta + "/ff.bin").c_str());
}

// A table of thousands of worlds offers every one of its seeds, the last as well as the first.
TEST_F(Explorer, EverySeedOfALargeTableCanBeShown) {
    CONFERE_COM_A_VARREDURA();
    const std::string d = varre_nativo(pasta, {"--seeds", "0-4999", "--stride", "600"});
    abre("");
    js("(() => { document.getElementById('sweep-summary').textContent = ''; return ''; })()");
    ASSERT_TRUE(nav->escolhe_arquivos("document.getElementById('load')", {d + "/sweep.csv"}))
        << nav->erro();
    const std::string oferta = quando("document.getElementById('load-world') !== null",
                                      "document.getElementById('sweep-summary').textContent");
    EXPECT_EQ(oferta.rfind("sweep.csv is a table of 5000 worlds (seeds 0 to 4999)", 0), 0u)
        << oferta;
    // The seed 0's world among the seeds that begin as it does (10, 100, ...).
    for (const char *semente : {"4999", "1000", "0"}) {
        SCOPED_TRACE(semente);
        js(std::string("(() => { document.getElementById('load-seed').value = '") + semente +
           "'; document.getElementById('load-world').click(); return ''; })()");
        const std::string resumo = quando("document.getElementById('load-world') === null",
                                          "document.getElementById('sweep-summary').textContent");
        EXPECT_EQ(resumo.rfind(std::string("Loaded sweep.csv (seed ") + semente +
                                   " of 0 to 4999): 1 walk (",
                               0),
                  0u)
            << resumo;
        EXPECT_EQ(js("location.hash.replace(/&.*/, '')"), std::string("#seed=") + semente);
        if (std::string(semente) != "0") {
            js("(() => { document.getElementById('load').value = ''; return ''; })()");
            ASSERT_TRUE(
                nav->escolhe_arquivos("document.getElementById('load')", {d + "/sweep.csv"}))
                << nav->erro();
            quando("document.getElementById('load-world') !== null", "''");
        }
    }
}

// Over a sweep's map the pointer tells each swept point's outcome, the legend holds the map's
// colours (the steps' scale from the fewest to the most, stopped, cycles), and a sweep that ends
// every way shows all three.
TEST_F(Explorer, HoverTellsAPointsOutcomeAndTheLegendHoldsTheMapsColours) {
    CONFERE_COM_A_VARREDURA();
    abre("");
    const std::string d = varre_nativo(pasta, {"--stride", "20", "--jobs", "4"});
    const std::vector<Linha> linhas = linhas_da_varredura(le_arquivo(d + "/sweep.csv"));
    ASSERT_TRUE(nav->escolhe_arquivos("document.getElementById('load')", {d + "/sweep.csv"}))
        << nav->erro();
    quando("document.getElementById('sweep-summary').textContent.startsWith('Loaded')", "''");
    // The first swept point of each outcome, and the pointer a few cells inside its square.
    int min = 1 << 30, max = -1;
    for (const Linha &l : linhas)
        if (l.como == "arrived") {
            min = std::min(min, l.passos);
            max = std::max(max, l.passos);
        }
    for (const char *como : {"arrived", "stopped", "cycles"}) {
        SCOPED_TRACE(como);
        const auto l = std::find_if(linhas.begin(), linhas.end(),
                                    [&](const Linha &x) { return x.como == como; });
        ASSERT_NE(l, linhas.end()) << "the sweep has no walk that " << como;
        const int x = l->tx + 13, y = l->ty + 7;
        const auto [px, py] = na_tela(x, y);
        ASSERT_TRUE(nav->move(px, py)) << nav->erro();
        const std::string fim =
            l->como == "arrived" ? " in " + std::to_string(l->passos) + " steps"
            : l->como == "stopped"
                ? " at (" + std::to_string(l->ex) + ", " + std::to_string(l->ey) + ") after " +
                      std::to_string(l->passos) + " steps"
                : " with period " + l->ciclo + " after " + std::to_string(l->passos) + " steps";
        EXPECT_EQ(js("document.getElementById('hover').textContent"),
                  "(" + std::to_string(x) + ", " + std::to_string(y) + "): the walk toward (" +
                      std::to_string(l->tx) + ", " + std::to_string(l->ty) + ") " + como + fim);
    }
    // A click on the map walks the swept point from the sweep's start, even after a shift-click
    // has moved the view's start elsewhere.
    const auto [sx, sy] = na_tela(200, 350);
    ASSERT_TRUE(nav->clica(sx, sy, true)) << nav->erro();
    EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
              "#seed=87&start=200,350&target=530,280");
    const auto [mx, my] = na_tela(130, 47);
    ASSERT_TRUE(nav->clica(mx, my)) << nav->erro();
    EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"), "#seed=87&start=16,300&target=120,40");

    // The legend: the scale's ends are viridis' and its numbers the sweep's fewest and most steps;
    // the swatches are the map's own colours for the walks that stop and cycle, every one as the
    // map shows it over bare ground.
    const auto rgb = [](const std::uint8_t *pura) {
        std::uint8_t c[3];
        mapa::sobre_chao(pura, c);
        return "rgb(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " +
               std::to_string(c[2]) + ")";
    };
    EXPECT_EQ(js("(l => [[...l.children].map(e => e.textContent).join(' ').replace(/\\s+/g, ' ')"
                 ".trim(), ...[...l.querySelectorAll('.amostra')].map(e => getComputedStyle(e)."
                 "backgroundColor), ...(b => (p => [0, b.width - 1].map(x => 'rgb(' + p[4 * x] + "
                 "', ' + p[4 * x + 1] + ', ' + p[4 * x + 2] + ')'))(b.getContext('2d')."
                 "getImageData(0, 0, b.width, 1).data))(l.querySelector('canvas'))].join('|'))("
                 "document.getElementById('legenda'))"),
              "arrived in " + std::to_string(min) + " " + std::to_string(max) +
                  " steps stopped cycles|" + rgb(mapa::cor_parou) + "|" + rgb(mapa::cor_ciclo) +
                  "|" + rgb(mapa::viridis[0]) + "|" + rgb(mapa::viridis[254]));
}

// The Sweep button walks in Web Workers, more than one where the machine has the cores, with a
// progress bar that only goes forward and ends full; Cancel stops a sweep where it is, leaving
// no map and the buttons as they were.
TEST_F(Explorer, TheSweepRunsInWorkersWithProgressAndCanBeCancelled) {
    CONFERE_COM_A_VARREDURA();
    const std::string instrumentos =
        "(() => { const Real = window.Worker; window.trabalhadores = 0;"
        "  window.Worker = function (u) { const w = new Real(u); trabalhadores++; return w; };"
        "  const p = document.getElementById('progress'),"
        "    d = Object.getOwnPropertyDescriptor(HTMLProgressElement.prototype, 'value');"
        "  window.progresso = [];"
        "  Object.defineProperty(p, 'value', {get() { return d.get.call(this); },"
        "    set(v) { progresso.push(v); d.set.call(this, v); }});"
        "  return ''; })()";
    abre("#seed=87&start=16,300&target=530,280");
    js(instrumentos);
    js("(() => { document.getElementById('stride').value = '5'; return ''; })()");
    clica_em("sweep");
    EXPECT_EQ(js("String(document.getElementById('cancel').disabled)"), "false");
    const std::string resumo = quando("!document.getElementById('sweep').disabled",
                                      "document.getElementById('sweep-summary').textContent");
    EXPECT_NE(resumo.find("14400 walks"), std::string::npos) << resumo;
    const int nucleos = std::stoi(js("String(navigator.hardwareConcurrency)"));
    const int trabalhadores = std::stoi(js("String(trabalhadores)"));
    EXPECT_GE(trabalhadores, std::min(nucleos, 2)) << "the sweep's walks not in workers";
    EXPECT_LE(trabalhadores, 8);
    EXPECT_EQ(js("(p => [p.every((v, i) => i === 0 || v >= p[i - 1]), p[0], p[p.length - 1], "
                 "new Set(p).size > 10].join(' '))(progresso)"),
              "true 0 1 true");
    EXPECT_EQ(js("String(document.getElementById('cancel').disabled)"), "true");

    // Cancelled once it is under way: stride 1 is 360,000 walks, seconds of work.
    abre("#seed=87&start=16,300&target=530,280");
    js(instrumentos);
    js("(() => { document.getElementById('stride').value = '1'; return ''; })()");
    clica_em("sweep");
    quando("progresso.length > 1", "''");
    clica_em("cancel");
    const std::string depois = quando("!document.getElementById('sweep').disabled",
                                      "document.getElementById('sweep-summary').textContent + '|' "
                                      "+ document.getElementById('cancel').disabled");
    EXPECT_EQ(depois, "cancelled|true");
    const std::string feito = js("String(progresso[progresso.length - 1])");
    EXPECT_LT(std::stod(feito), 1.0);
    EXPECT_EQ(js("new Promise(r => setTimeout(() => r(String(progresso[progresso.length - 1])), "
                 "300))"),
              feito)
        << "the workers went on after Cancel";
    const Picture mapa = tela_na_pagina("map", "cancelado");
    EXPECT_EQ(std::count(mapa.rgb.begin(), mapa.rgb.end(), 0), static_cast<long>(mapa.rgb.size()))
        << "a map drawn for a cancelled sweep";
}

// Zoomed, a cell is a square of whole screen pixels in its own colour: what the screen shows of a
// patch of the world, at every zoom, against the window's start-up frame.
TEST_F(Explorer, ZoomKeepsEveryCellASquareOfItsOwnColour) {
    abre("#seed=87&start=16,300&target=530,280");
    const Picture esperado = quadro_depois_de(0);
    // A patch away from the walk and its marks, with more than one colour in it.
    const int x0 = 60, y0 = 420, lado = 30;
    int cores = 0;
    for (int x = x0; x < x0 + lado; x++)
        for (int y = y0; y < y0 + lado; y++)
            cores +=
                std::equal(esperado.at(x, y), esperado.at(x, y) + 3, esperado.at(x0, y0)) ? 0 : 1;
    ASSERT_GT(cores, 0) << "the patch is all one colour: it would show nothing";
    for (const int z : {1, 2, 3, 4, 6, 8}) {
        SCOPED_TRACE("zoom " + std::to_string(z));
        std::istringstream in(
            js("(() => { const $ = id => document.getElementById(id); $('zoom').value = '" +
               std::to_string(z) +
               "'; $('zoom').dispatchEvent(new Event('change'));"
               "  const v = $('vista'); v.scrollLeft = " +
               std::to_string(x0 * z) + "; v.scrollTop = " + std::to_string(y0 * z) +
               "; const r = $('world').getBoundingClientRect();"
               "  return [r.width, r.height, r.left + " +
               std::to_string(x0) + " * r.width / 600, r.top + " + std::to_string(y0) +
               " * r.height / 600].join(' '); })()"));
        double w = 0, h = 0, px = 0, py = 0;
        in >> w >> h >> px >> py;
        EXPECT_EQ(w, 600.0 * z);
        EXPECT_EQ(h, 600.0 * z);
        std::string dados;
        ASSERT_TRUE(
            nav->captura(static_cast<int>(px), static_cast<int>(py), lado * z, lado * z, dados))
            << nav->erro();
        const Picture tela = de_base64(dados, "zoom_" + std::to_string(z));
        ASSERT_EQ(tela.w, lado * z);
        ASSERT_EQ(tela.h, lado * z);
        int erradas = 0;
        for (int i = 0; i < tela.w; i++)
            for (int j = 0; j < tela.h; j++)
                erradas += std::equal(tela.at(i, j), tela.at(i, j) + 3,
                                      esperado.at(x0 + i / z, y0 + j / z))
                               ? 0
                               : 1;
        EXPECT_EQ(erradas, 0) << "screen pixels not the colour of their cell";
    }
}

// On a phone and on a laptop the page never scrolls sideways and nothing of the panel is cut off:
// the world's box is never empty and fits the screen (zoomed, it scrolls inside), and the six
// boxes lie as they do around the robot.
TEST_F(Explorer, TheLayoutFitsAPhoneAndALaptop) {
    for (const auto &[largura, altura, zoom] : std::vector<std::tuple<int, int, int>>{
             {390, 844, 1}, {390, 844, 8}, {1280, 720, 1}, {1280, 720, 8}, {320, 568, 1}}) {
        SCOPED_TRACE(std::to_string(largura) + " x " + std::to_string(altura) + ", zoom " +
                     std::to_string(zoom));
        ASSERT_TRUE(nav->tela(largura, altura)) << nav->erro();
        abre("#seed=87&start=16,300&target=530,280&step=40");
        const std::string r =
            js("(() => { const $ = id => document.getElementById(id), d = document.documentElement;"
               "  $('zoom').value = '" +
               std::to_string(zoom) +
               "'; $('zoom').dispatchEvent(new Event('change'));"
               "  const fora = [...document.querySelectorAll('aside *')].filter(e => {"
               "    const r = e.getBoundingClientRect();"
               "    return r.width > 0 && (r.left < -0.01 || r.right > d.clientWidth + 0.01); })"
               "    .map(e => e.id || e.tagName);"
               "  const v = $('vista').getBoundingClientRect(), a = document.querySelector('aside')"
               "    .getBoundingClientRect(), w = $('world').getBoundingClientRect();"
               "  const c = [0, 1, 2, 3, 4, 5].map(b => $('box' + b).getBoundingClientRect());"
               "  return [innerWidth, d.scrollWidth, d.clientWidth, v.left, v.right, v.width, "
               "v.height,"
               "    w.width, w.height, a.left, a.top, v.bottom, v.top, a.right,"
               "    c.map(r => Math.round(r.left) + ',' + Math.round(r.top)).join(';'),"
               "    fora.join(',') || '-'].join(' '); })()");
        std::istringstream in(r);
        double vw = 0, sw = 0, cw = 0, vl = 0, vr = 0, vlarg = 0, valt = 0, ww = 0, wh = 0, al = 0,
               at = 0, vb = 0, vt = 0, ar = 0;
        std::string caixas, fora;
        in >> vw >> sw >> cw >> vl >> vr >> vlarg >> valt >> ww >> wh >> al >> at >> vb >> vt >>
            ar >> caixas >> fora;
        ASSERT_EQ(vw, largura) << "the screen size did not take";
        EXPECT_LE(sw, cw) << "the page scrolls sideways";
        EXPECT_EQ(fora, "-") << "cut off at the sides";
        EXPECT_GE(vl, 0);
        EXPECT_LE(vr, cw);
        EXPECT_GT(vlarg, 100) << r;
        EXPECT_GT(valt, 100) << r;
        EXPECT_LE(valt, altura) << "the world's box taller than the screen";
        EXPECT_EQ(ww, 600.0 * zoom);
        EXPECT_EQ(wh, 600.0 * zoom);
        EXPECT_LE(ar, cw);
        if (largura < 800) {
            EXPECT_GE(at, vb) << "on a phone the panel goes under the world";
        } else if (zoom == 1) {
            EXPECT_GE(al, vr) << "on a laptop the panel beside the world";
            EXPECT_LT(at, vb);
        }
        // Own column on the left, upper to lower: 0, 3, 1 beside 4, 5, 2.
        std::vector<std::pair<int, int>> c(6);
        std::istringstream cs(caixas);
        for (auto &[x, y] : c) {
            char sep = 0;
            cs >> x >> sep >> y >> sep;
        }
        for (const auto &[a, b] :
             std::vector<std::pair<int, int>>{{0, 3}, {3, 1}, {4, 5}, {5, 2}}) {
            EXPECT_EQ(c[a].first, c[b].first) << "boxes " << a << " and " << b;
            EXPECT_LT(c[a].second, c[b].second) << "box " << a << " above " << b;
        }
        for (const auto &[a, b] : std::vector<std::pair<int, int>>{{0, 4}, {3, 5}, {1, 2}}) {
            EXPECT_LT(c[a].first, c[b].first) << "own box " << a << " left of " << b;
            EXPECT_EQ(c[a].second, c[b].second) << "boxes " << a << " and " << b;
        }
    }
    ASSERT_TRUE(nav->tela(0, 0)) << nav->erro();
}

// Swept the other way, every start toward the target: the map is quelvanos-sweep's for it, and a
// click on it walks from the swept start under the pointer toward the sweep's target.
TEST_F(Explorer, TheSweepButtonSweepsEveryStartTowardTheTarget) {
    CONFERE_COM_A_VARREDURA();
    const Caso c{4294967295u, 16, 300, 300, 20};
    abre(endereco(c, 0));
    const std::string d = varre_nativo(
        pasta, {"--seed", "4294967295", "--vary", "start", "--target", "300,20", "--stride", "25"});
    js("(() => { document.getElementById('vary').value = 'start'; "
       "document.getElementById('stride').value = '25'; return ''; })()");
    clica_em("sweep");
    const std::string resumo = quando("!document.getElementById('sweep').disabled",
                                      "document.getElementById('sweep-summary').textContent");
    EXPECT_NE(resumo.find("576 walks (starts at stride 25, seed 4294967295)"), std::string::npos)
        << resumo;
    EXPECT_TRUE(mesma_imagem(tela_na_pagina("map", "mapa_partidas"), read_png(d + "/sweep.png"),
                             "explorer_map_starts"));
    // (262, 111) lies in the square of the start (250, 100).
    const auto [x, y] = na_tela(262, 111);
    ASSERT_TRUE(nav->clica(x, y)) << nav->erro();
    EXPECT_EQ(js("location.hash.replace(/&step=\\d+/, '')"),
              "#seed=4294967295&start=250,100&target=300,20");
    const Nativa n = nativa(Caso{4294967295u, 250, 100, 300, 20});
    EXPECT_NE(js("document.getElementById('outcome').textContent").find(std::to_string(n.d.passos)),
              std::string::npos);
}

// A stride the sweep cannot take is refused in the page, saying why, and starts nothing.
TEST_F(Explorer, TheSweepButtonRefusesAStrideItCannotTake) {
    abre("#seed=87&start=16,300&target=530,280");
    js("(() => { const R = window.Worker; window.trabalhadores = 0; window.Worker = function (u) "
       "{ trabalhadores++; return new R(u); }; return ''; })()");
    for (const char *passo : {"0", "601", "2.5", "", "-10"}) {
        SCOPED_TRACE(std::string("stride '") + passo + "'");
        js("(() => { document.getElementById('sweep-summary').textContent = ''; "
           "document.getElementById('stride').value = '" +
           std::string(passo) + "'; document.getElementById('sweep').click(); return ''; })()");
        EXPECT_EQ(js("[document.getElementById('sweep-summary').textContent, "
                     "document.getElementById('sweep').disabled, trabalhadores].join('|')"),
                  "stride must be 1 to 600|false|0");
    }
}

namespace {

// A case's walk by the native core in its seed's world of `manchas` patches: how it ends, its
// trace, and the frame before its first step.
struct NativaComManchas {
    caminhada::desfecho d;
    std::string trace;
    Picture inicio;
};
NativaComManchas nativa_com_manchas(const Caso &c, int manchas) {
    GradeGuardada g;
    inicio::prepara_mundo(g.g(), c.seed, c.sx, c.sy, c.tx, c.ty, manchas);
    NativaComManchas n;
    n.inicio = quadro(g.g());
    std::ostringstream s;
    n.d = caminhada::ate_o_fim(g.g(), c.sx, c.sy, c.tx, c.ty, &s);
    n.trace = s.str();
    return n;
}

std::string como_texto(const caminhada::desfecho &d) {
    return std::string(caminhada::nome(d.como)) + " " + std::to_string(d.passos) + " " +
           std::to_string(d.x) + " " + std::to_string(d.y) + " " +
           (d.como == caminhada::fim::ciclo ? std::to_string(d.periodo) : "");
}

} // namespace

// walk(..., patches) is the native core's walk of the world of that many patches, from none to
// the most allowed, and 300 when left out; sweepCsv({patches}) is quelvanos-sweep's table with
// --patches; counts that are none are refused.
TEST_F(Explorer, APatchCountMakesItsWorldForWalksAndSweeps) {
    CONFERE_COM_A_VARREDURA();
    abre("");
    const auto pela_pagina = [](const Caso &c, const std::string &manchas) {
        return js("(w => [w.outcome, w.steps, w.end_x, w.end_y, w.cycle].join(' ') + '|' + "
                  "w.trace)(quelvanos.walk(" +
                  std::to_string(c.seed) + ", " + std::to_string(c.sx) + ", " +
                  std::to_string(c.sy) + ", " + std::to_string(c.tx) + ", " + std::to_string(c.ty) +
                  manchas + "))");
    };
    for (const int manchas : {0, 1, 150, 300, 1000, 100000}) {
        for (const Caso &c : {Caso{87, 16, 300, 530, 280}, Caso{4294967295u, 100, 500, 560, 100}}) {
            SCOPED_TRACE(std::to_string(manchas) + " patches, seed " + std::to_string(c.seed));
            const NativaComManchas n = nativa_com_manchas(c, manchas);
            EXPECT_EQ(pela_pagina(c, ", " + std::to_string(manchas)),
                      como_texto(n.d) + "|" + n.trace);
            if (manchas == 300) {
                EXPECT_EQ(pela_pagina(c, ""), como_texto(n.d) + "|" + n.trace);
            }
        }
    }
    const std::string pasta_nativa =
        varre_nativo(pasta, {"--seed", "5", "--stride", "60", "--patches", "1000"});
    const std::string esperado = le_arquivo(pasta_nativa + "/sweep.csv");
    ASSERT_GT(esperado.size(), 60u);
    EXPECT_TRUE(js("quelvanos.sweepCsv({seed: 5, stride: 60, patches: 1000})") == esperado);
    for (const char *ruim : {"-1", "100001", "1.5", "'300'"}) {
        EXPECT_EQ(js("(() => { try { quelvanos.walk(87, 16, 300, 530, 280, " + std::string(ruim) +
                     "); return 'accepted'; } catch (e) { return e.name; } })()"),
                  "RangeError")
            << ruim;
        EXPECT_EQ(js("quelvanos.sweepCsv({patches: " + std::string(ruim) +
                     "}).then(() => 'accepted', e => e.name)"),
                  "RangeError")
            << ruim;
    }
}

// The patch field and the address: an address with patches opens that world (the field says it,
// the frame is the native one); a count typed in makes its world and goes into the address, 300
// leaves the address as the program's, and what is no count is refused. The Sweep button sweeps
// the world shown, as quelvanos-sweep does with that count.
TEST_F(Explorer, ThePatchFieldAndTheAddressMakeThatWorld) {
    CONFERE_COM_A_VARREDURA();
    const Caso c{87, 16, 300, 530, 280};
    abre("#seed=87&patches=1000&start=16,300&target=530,280&step=0");
    EXPECT_EQ(js("document.getElementById('patches').value"), "1000");
    EXPECT_EQ(js("location.hash"), "#seed=87&patches=1000&start=16,300&target=530,280&step=0");
    NativaComManchas n = nativa_com_manchas(c, 1000);
    EXPECT_TRUE(mesma_imagem(mundo_na_pagina("manchas_1000"), n.inicio, "explorer_patches_1000"));
    EXPECT_EQ(js("document.getElementById('total').textContent"),
              std::to_string(n.d.passos + n.d.periodo));

    const auto digita = [](const std::string &t) {
        js("(() => { const s = document.getElementById('patches'); s.value = '" + t +
           "'; s.dispatchEvent(new Event('change')); if (document.getElementById('play')."
           "textContent === 'Pause') document.getElementById('play').click(); "
           "const d = document.getElementById('slider'); d.value = '0'; "
           "d.dispatchEvent(new Event('input')); return ''; })()");
    };
    digita("0");
    EXPECT_EQ(js("location.hash"), "#seed=87&patches=0&start=16,300&target=530,280&step=0");
    n = nativa_com_manchas(c, 0);
    EXPECT_TRUE(mesma_imagem(mundo_na_pagina("manchas_0"), n.inicio, "explorer_patches_0"));
    for (const char *ruim : {"-5", "100001", "2.5", ""}) {
        digita(ruim);
        EXPECT_EQ(js("document.getElementById('patches').value"), "0") << ruim;
        EXPECT_EQ(js("location.hash"), "#seed=87&patches=0&start=16,300&target=530,280&step=0");
    }

    digita("150");
    const std::string da_varredura =
        varre_nativo(pasta, {"--seed", "87", "--stride", "30", "--patches", "150"});
    js("(() => { document.getElementById('stride').value = '30'; "
       "document.getElementById('sweep').click(); return ''; })()");
    const std::string resumo =
        js("new Promise(r => { const t = setInterval(() => { if (!document.getElementById("
           "'sweep').disabled) { clearInterval(t); r(document.getElementById('sweep-summary')."
           "textContent); } }, 20); })");
    EXPECT_NE(resumo.find("400 walks (targets at stride 30, seed 87, 150 patches)"),
              std::string::npos)
        << resumo;
    const std::string url = js("document.getElementById('map').toDataURL('image/png')");
    const std::string prefixo = "data:image/png;base64,";
    ASSERT_EQ(url.rfind(prefixo, 0), 0u);
    const std::string png = pasta + "/mapa_manchas.png";
    std::ofstream(png, std::ios::binary) << base64(url.substr(prefixo.size()));
    EXPECT_TRUE(
        mesma_imagem(read_png(png), read_png(da_varredura + "/sweep.png"), "explorer_map_patches"));

    digita("300");
    EXPECT_EQ(js("location.hash"), "#seed=87&start=16,300&target=530,280&step=0");
    abre("#seed=87&patches=100001&start=16,300&target=530,280&step=0");
    EXPECT_EQ(js("location.hash"), "#seed=87&start=16,300&target=530,280&step=0");
}
