// explorer.html in headless Chromium, opened from disk, held against the native core: walks that
// arrive, stop and cycle in several worlds, the world's pixels, a real click, the address, the
// sweep's table, no console error; and the browser build's generator and number text against
// glibc's under node.
#include "caminhada.h"
#include "explorer_test_navegador.h"
#include "inicio.h"
#include "mundo.h"
#include "processo.h"
#include "quadros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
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
        const std::string url = js("document.getElementById('world').toDataURL('image/png')");
        const std::string prefixo = "data:image/png;base64,";
        EXPECT_EQ(url.rfind(prefixo, 0), 0u) << url.substr(0, 80);
        const std::string png = pasta + "/" + nome + ".png";
        std::ofstream(png, std::ios::binary) << base64(url.substr(prefixo.size()));
        return read_png(png);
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
    // Another world, a walk that cycles, opened part of the way into it.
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
    const double ms = std::strtod(js("String(cliques[0])").c_str(), nullptr);
    EXPECT_LT(ms, 50.0) << "from the click to the frame that shows its walk";
    RecordProperty("click_to_frame_ms", std::to_string(ms));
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
// worked around; the same checker built both ways must print the same bytes.
TEST(ExplorerBuild, TheBrowserBuildsGeneratorAndNumbersAreGlibcs) {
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
    const std::string saida = pasta + "/varredura_" + std::to_string(std::hash<std::string>{}([&] {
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
    for (const char *ruim : {"{stride: 0}", "{stride: 601}", "{vary: 'none'}", "{seed: -1}",
                             "{start: [600, 0]}", "{target: [0, 1.5]}"}) {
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
