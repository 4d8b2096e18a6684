// walk.html in a real browser (headless Chromium, no network): the frame's every pixel for
// several #step=N, the panel at every step, the controls, the layout on a phone, a laptop and a
// wide screen, the view following the robot at zoom, hostile text, how the walk ended, and a page
// that loads nothing from outside.
#include "chromium.h"
#include "filme.h"
#include "mundo.h"
#include "processo.h"
#include "quadros.h"
#include "rastro.h"
#include "tabela.h"
#include "visor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const milliseconds kLimite(120000);

const std::string kLetras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::string &texto) {
    std::string bytes;
    unsigned valor = 0;
    int bits = 0;
    for (char c : texto) {
        const std::size_t i = kLetras.find(c);
        if (i == std::string::npos) continue; // '=' padding and anything else
        valor = ((valor << 6) | static_cast<unsigned>(i)) & 0xFFFFFFu; // the bits not yet used
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((valor >> bits) & 0xFF));
        }
    }
    return bytes;
}

// Bytes as base64 text, so any of them can be handed to the test's page as plain letters.
std::string em_base64(const std::string &bytes) {
    std::string r;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        r += kLetras[(v >> 18) & 63];
        r += kLetras[(v >> 12) & 63];
        r += i + 1 < bytes.size() ? kLetras[(v >> 6) & 63] : '=';
        r += i + 2 < bytes.size() ? kLetras[v & 63] : '=';
    }
    return r;
}

void substitui(std::string &texto, const std::string &marca, const std::string &por) {
    const std::size_t onde = texto.find(marca);
    ASSERT_NE(onde, std::string::npos) << marca;
    texto.replace(onde, marca.size(), por);
}

// What one browser run found: the lines its page wrote, or why there are none.
struct Navegacao {
    std::string achados;
    std::string falha;

    // The line that starts with `chave`, without it.
    std::string linha(const std::string &chave) const {
        std::istringstream in(achados);
        // The first line follows the page's opening tags.
        for (std::string l; std::getline(in, l);) {
            const std::size_t onde = l.find(chave + " ");
            if (onde != std::string::npos) return l.substr(onde + chave.size() + 1);
        }
        return "";
    }
    // Every line of the findings that starts with `chave`, without it (the page's own script,
    // dumped after the line DONE, is left out).
    std::vector<std::string> linhas(const std::string &chave) const {
        std::vector<std::string> r;
        std::istringstream in(achados);
        for (std::string l; std::getline(in, l) && l != "DONE";) {
            const std::size_t onde = l.find(chave + " ");
            if (onde != std::string::npos) r.push_back(l.substr(onde + chave.size() + 1));
        }
        return r;
    }
    ::testing::AssertionResult completa(const std::string &pasta, const std::string &nome) const {
        if (!falha.empty()) return ::testing::AssertionFailure() << falha;
        if (achados.find("\nDONE\n") == std::string::npos)
            return ::testing::AssertionFailure() << achados.substr(0, 2000) << "\n"
                                                 << le_arquivo(pasta + "/" + nome + ".err");
        return ::testing::AssertionSuccess();
    }
};

// Opens `pagina`, written into `pasta` as `nome`.html beside the pages it opens, in headless
// Chromium with a window of `janela` ("width,height"; Chromium's default when empty), and returns
// the page's findings: its DOM once its script has written DONE.
Navegacao navega(const std::string &pasta, const std::string &nome, const std::string &pagina,
                 const std::string &janela = "") {
    Navegacao n;
    const std::string navegador = chromium();
    if (navegador.empty()) {
        n.falha =
            "no chromium on PATH (scripts/setup installs Debian's; or set QUELVANOS_CHROMIUM)";
        return n;
    }
    std::ofstream(pasta + "/" + nome + ".html") << pagina;
    std::vector<std::string> argv{navegador,
                                  "--headless",
                                  "--disable-gpu",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--disable-quic",
                                  "--disable-extensions",
                                  "--disable-dev-shm-usage",
                                  "--user-data-dir=" + pasta + "/perfil_" + nome,
                                  "--allow-file-access-from-files",
                                  "--virtual-time-budget=30000",
                                  "--dump-dom"};
    if (!janela.empty()) argv.push_back("--window-size=" + janela);
    // Chromium's sandbox cannot start as root; users run it with theirs.
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("file://" + pasta + "/" + nome + ".html");
    Processo c(argv, {}, {Redirecao{2, pasta + "/" + nome + ".err"}});
    const auto status = c.espera(kLimite);
    n.achados = c.saida();
    if (!status) n.falha = "chromium did not finish";
    return n;
}

// A scratch folder of this test process, removed when the process ends.
std::string pasta_nova(const std::string &nome) {
    struct Pastas {
        std::vector<std::string> todas;
        ~Pastas() {
            for (const std::string &p : todas)
                Processo({"/bin/rm", "-rf", p}).espera(kLimite);
        }
    };
    static Pastas pastas;
    std::string pasta = ::testing::TempDir() + "quelvanos_" + nome + "_" + std::to_string(getpid());
    mkdir(pasta.c_str(), 0755);
    pastas.todas.push_back(pasta);
    return pasta;
}

// The rows of the recorder's table, each split at its commas, the header left out.
std::vector<std::vector<std::string>> linhas_csv(const std::string &csv) {
    std::vector<std::vector<std::string>> r;
    std::istringstream in(csv);
    std::string l;
    std::getline(in, l);
    while (std::getline(in, l)) {
        std::vector<std::string> campos;
        std::stringstream cs(l);
        for (std::string c; std::getline(cs, c, ',');)
            campos.push_back(c);
        r.push_back(campos);
    }
    return r;
}

// A film of one 600 x 600 frame of bare ground.
filme filme_liso() {
    filme f(600, 600);
    std::string erro;
    f.adiciona(std::vector<std::uint32_t>(std::size_t{600} * 600, 0x98fb98), erro);
    return f;
}

// Where the robot stands after each step of the recorded table, the start first, as JSON.
std::string posicoes_json(const std::vector<std::vector<std::string>> &linhas) {
    std::string r = "[[" + linhas.front()[1] + "," + linhas.front()[2] + "]";
    for (const auto &l : linhas)
        r += ",[" + l[12] + "," + l[13] + "]";
    return r + "]";
}

// The test's own page beside walk.html: it opens the viewer in frames, reads what they show and
// drives their controls, writing one line per finding into #out.
const char *const kPaginaDeTeste = R"HTML(<!DOCTYPE html>
<html><body><pre id="out"></pre><script>
"use strict";
const out = document.getElementById("out");
const diz = t => { out.textContent += t + "\n"; };
const espera = ms => new Promise(r => setTimeout(r, ms));
function abre(fragmento) {
  return new Promise(r => {
    const f = document.createElement("iframe");
    f.width = 1280; f.height = 800;
    f.onload = () => r(f);
    f.src = "walk.html" + fragmento;
    document.body.appendChild(f);
  });
}
// The centre of what the marker layer has drawn: the robot it frames.
function marcador(d) {
  const m = d.getElementById("marker"), px = m.getContext("2d").getImageData(0, 0, m.width, m.height).data;
  let x0 = m.width, y0 = m.height, x1 = -1, y1 = -1;
  for (let y = 0; y < m.height; y++)
    for (let x = 0; x < m.width; x++)
      if (px[(y * m.width + x) * 4 + 3] !== 0) {
        x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      }
  return x1 < 0 ? "none" : (x0 + x1) / 2 + "," + (y0 + y1) / 2;
}
async function roda() {
  for (const n of @CASOS@) {
    const f = await abre("#step=" + n);
    const d = f.contentDocument;
    const mostrado = d.getElementById("step").textContent;
    const quadro = d.getElementById("frame").toDataURL("image/png");
    await espera(400);
    diz("CASE " + n + " " + mostrado + " " +
        f.contentWindow.performance.getEntriesByType("resource").length + " " + quadro + " " +
        d.getElementById("step").textContent + " " + d.getElementById("play").textContent);
    f.remove();
  }
  const f = await abre("#step=0");
  const d = f.contentDocument, w = f.contentWindow;
  const passo = () => d.getElementById("step").textContent;
  const tecla = k => d.dispatchEvent(new w.KeyboardEvent("keydown", { key: k, bubbles: true }));
  const clica = id => d.getElementById(id).click();
  const texto = id => d.getElementById(id).textContent;
  const s = d.getElementById("slider");
  // Every step's panel, reached by the slider.
  for (let k = 0; k <= Number(s.max); k++) {
    s.value = String(k); s.dispatchEvent(new w.Event("input"));
    const caixa = classe => {
      const b = [0, 1, 2, 3, 4, 5].filter(b => d.getElementById("box" + b).classList.contains(classe));
      return b.length ? b.join("+") : "-";
    };
    const caixas = [0, 1, 2, 3, 4, 5].map(b => {
      const v = d.querySelector("#box" + b + " b");
      return v ? v.textContent : "-";
    });
    diz("PANEL " + k + "|" + passo() + "|" + texto("position") + "|" + texto("target") + "|" +
        texto("heading") + "|" + texto("turned") + "|" + caixas.join(" ") + "|" + caixa("quero") +
        "|" + caixa("menor") + "|" + marcador(d));
  }
  diz("END_OF_WALK " + texto("fim"));
  // What the outline and the highlight look like, at a step where the robot turned.
  s.value = "83"; s.dispatchEvent(new w.Event("input"));
  const estilo = classe => {
    const el = d.querySelector("#caixas div." + classe) ||
      [...d.querySelectorAll("#caixas div")].find(e => e.classList.length === 0);
    const c = w.getComputedStyle(el);
    return c.borderTopWidth + "/" + c.borderTopColor + "/" + c.backgroundColor;
  };
  diz("STYLES " + estilo("quero") + " | " + estilo("menor") + " | " + estilo("nada"));
  const vistos = [];
  tecla("Home");
  tecla("ArrowRight"); tecla("ArrowRight"); tecla("ArrowRight"); vistos.push(passo());
  clica("next"); vistos.push(passo());
  tecla("ArrowLeft"); vistos.push(passo());
  clica("prev"); vistos.push(passo());
  tecla("End"); vistos.push(passo());
  tecla("Home"); vistos.push(passo());
  clica("last"); vistos.push(passo());
  clica("first"); vistos.push(passo());
  s.value = "50"; s.dispatchEvent(new w.Event("input")); vistos.push(passo());
  diz("CONTROLS " + vistos.join(" "));
  tecla(" ");
  await espera(1500);
  const tocando = Number(passo());
  tecla(" ");
  const parado = passo();
  await espera(600);
  diz("PLAY " + (tocando > 50 ? "moved" : "stuck at " + tocando) + " " +
      (passo() === parado ? "paused" : "still moving"));
  d.getElementById("speed").value = "50";
  d.getElementById("speed").dispatchEvent(new w.Event("change"));
  clica("play");
  await espera(4000);
  diz("END " + passo() + " " + d.getElementById("play").textContent);
  diz("DONE");
}
roda().catch(e => diz("ERROR " + e));
</script></body></html>
)HTML";

// The recorder's files of the fixed walk, made once per test process.
struct Gravacao {
    std::string pasta;
    std::string falha;
    std::vector<std::vector<std::string>> linhas;
};
const Gravacao &gravacao() {
    static Gravacao g = [] {
        Gravacao r;
        r.pasta = pasta_nova("visor");
        Processo p({QUELVANOS_RECORD_BIN, "--out", r.pasta});
        const auto st = p.espera(kLimite);
        if (!st || codigo(*st) != 0)
            r.falha = "the recorder failed: " + p.saida();
        else
            r.linhas = linhas_csv(le_arquivo(r.pasta + "/walk.csv"));
        if (r.falha.empty() && r.linhas.size() != 134) r.falha = "walk.csv is not 134 steps";
        return r;
    }();
    return g;
}

// One recording and one browser run for the suite; every test reads its findings.
class Visor : public ::testing::Test {
  protected:
    static std::string pasta;
    static Navegacao navegacao;

    static void SetUpTestSuite() {
        const Gravacao &g = gravacao();
        pasta = g.pasta;
        if (!g.falha.empty()) {
            navegacao.falha = g.falha;
            return;
        }
        std::string pagina = kPaginaDeTeste;
        substitui(
            pagina, "@CASOS@",
            R"(["0", "1", "26", "48", "133", "134", "135", "100000", "2147483647", "2147483648",
                "4294967296", "99999999999999999999"])");
        navegacao = navega(pasta, "teste", pagina);
    }

    static std::string linha(const std::string &chave) { return navegacao.linha(chave); }
    void SetUp() override { ASSERT_TRUE(navegacao.completa(pasta, "teste")); }
};
std::string Visor::pasta;
Navegacao Visor::navegacao;

} // namespace

// #step=0 is the start-up world; past the last step, however far, the page shows the last.
TEST_F(Visor, EachStepsFrameIsTheWindowsFramePixelForPixel) {
    for (const auto &[n, mostrado] :
         std::vector<std::pair<std::string, int>>{{"0", 0},
                                                  {"1", 1},
                                                  {"26", 26},
                                                  {"48", 48},
                                                  {"133", 133},
                                                  {"134", 134},
                                                  {"135", 134},
                                                  {"100000", 134},
                                                  // Past what an int holds, where a value cut
                                                  // to 32 bits would be negative or 0.
                                                  {"2147483647", 134},
                                                  {"2147483648", 134},
                                                  {"4294967296", 134},
                                                  {"99999999999999999999", 134}}) {
        std::istringstream caso(linha("CASE " + n));
        std::string passo, recursos, url;
        std::string depois, botao;
        caso >> passo >> recursos >> url >> depois >> botao;
        EXPECT_EQ(passo, std::to_string(mostrado)) << "#step=" << n;
        EXPECT_EQ(depois, passo) << "#step=" << n << " opens paused";
        EXPECT_EQ(botao, "Play") << "#step=" << n << " opens paused";
        EXPECT_EQ(recursos, "0") << "#step=" << n << " loaded something from outside";
        const std::string prefixo = "data:image/png;base64,";
        ASSERT_EQ(url.rfind(prefixo, 0), 0u) << "#step=" << n << ": " << url.substr(0, 80);
        std::string png = pasta + "/frame_";
        png += n + ".png";
        std::ofstream(png, std::ios::binary) << base64(url.substr(prefixo.size()));
        EXPECT_TRUE(mesma_imagem(read_png(png), quadro_depois_de(mostrado), "viewer_step_" + n))
            << "#step=" << n;
    }
}

TEST_F(Visor, KeysAndButtonsMoveThroughTheSteps) {
    EXPECT_EQ(linha("CONTROLS"), "3 4 3 2 134 0 134 0 50");
    EXPECT_EQ(linha("PLAY"), "moved paused");
    EXPECT_EQ(linha("END"), "134 Play") << "playing stops at the last step";
}

// Each step's panel against the table and the robot's own choices: the outlined box is the one
// it aimed at, the highlighted one the least dense box it turned to (none when it did not turn),
// and the marker frames where it stands.
TEST_F(Visor, ThePanelShowsEachStepAsTheTableAndTheRobotHaveIt) {
    GradeGuardada g;
    mundo_inicial(g.g());
    quelvano r;
    int caixa[C][IC] = {};
    int chegou = 0;
    float anterior = 360.0f;
    std::vector<quelvano::escolha> escolhas;
    captura([&] {
        while (chegou == 0 && escolhas.size() < 1000) {
            quelvano::escolha e;
            r.anda(g.g(), caixa, &chegou, &anterior, &e);
            if (chegou == 0) escolhas.push_back(e);
        }
    });
    const auto &linhas = gravacao().linhas;
    ASSERT_EQ(escolhas.size(), linhas.size());
    const std::vector<std::string> paineis = navegacao.linhas("PANEL");
    ASSERT_EQ(paineis.size(), linhas.size() + 1);
    EXPECT_EQ(paineis[0], "0|0|(16, 300), the start|\u2013|\u2013|\u2013|- - - - - -|-|-|16,300")
        << "#step=0: the start-up world, nothing chosen yet";
    int viradas = 0;
    for (std::size_t k = 1; k < paineis.size(); k++) {
        const std::vector<std::string> &l = linhas[k - 1];
        const quelvano::escolha &e = escolhas[k - 1];
        const bool virou = e.area_de_menor_densidade >= 0;
        viradas += virou;
        ASSERT_EQ(l[11], virou ? "1" : "0") << "step " << k;
        const std::string esperado =
            std::to_string(k) + "|" + std::to_string(k) + "|(" + l[1] + ", " + l[2] + ") \u2192 (" +
            l[12] + ", " + l[13] + ")|" + l[3] + "\u00b0|" + l[10] + "\u00b0|" +
            (virou ? "yes, to the box's fixed heading" : "no") + "|" + l[4] + " " + l[5] + " " +
            l[6] + " " + l[7] + " " + l[8] + " " + l[9] + "|" +
            (e.quero_ir_pra_onde >= 0 ? std::to_string(e.quero_ir_pra_onde) : "-") + "|" +
            (virou ? std::to_string(e.area_de_menor_densidade) : "-") + "|" + l[12] + "," + l[13];
        EXPECT_EQ(paineis[k], esperado) << "step " << k;
    }
    EXPECT_EQ(viradas, 16) << "the fixed walk turns 16 times";
}

// The outline and the highlight are what a person sees, not just names: at step 83 the box it aimed
// at has a thick dark border and the one it turned to a yellow ground, unlike a plain box.
TEST_F(Visor, TheAimedAtBoxIsOutlinedAndTheOneItTurnedToHighlighted) {
    EXPECT_EQ(linha("STYLES"), "2px/rgb(29, 36, 40)/rgb(255, 255, 255) | "
                               "1px/rgb(170, 179, 177)/rgb(255, 213, 74) | "
                               "1px/rgb(170, 179, 177)/rgb(255, 255, 255)");
}

TEST_F(Visor, SaysTheWalkArrived) {
    EXPECT_EQ(linha("END_OF_WALK"), "Arrived after 134 steps.");
}

TEST_F(Visor, ThePageNeedsNothingFromOutsideItself) {
    const std::string html = le_arquivo(pasta + "/walk.html");
    for (const char *fora : {"src=", "href=", "url(", "http:", "https:", "@import", "<link", "<img",
                             "fetch(", "XMLHttpRequest", "import("})
        EXPECT_EQ(html.find(fora), std::string::npos) << fora;
    EXPECT_LT(html.size(), 256u * 1024) << "one picture and one table";
    EXPECT_NE(html.find("<canvas id=\"frame\" width=\"600\" height=\"600\">"), std::string::npos);
    EXPECT_NE(html.find("image-rendering: pixelated"), std::string::npos);
}

namespace {

// The viewer filling the whole window of a given size, as a person opens it; the page measures
// where things are at zoom 1, then follows the robot through the walk at zoom 4.
const char *const kPaginaDeTela = R"HTML(<!DOCTYPE html>
<html><head><style>
html, body { margin: 0; height: 100%; overflow: hidden; }
iframe { position: fixed; left: 0; top: 0; width: @LARGURA@px; height: @ALTURA@px; border: 0; }
</style></head><body><pre id="out" hidden></pre><script>
"use strict";
const out = document.getElementById("out");
const diz = t => { out.textContent += t + "\n"; };
const posicoes = @POSICOES@;
const caixa = r => [r.left, r.top, r.right, r.bottom].map(v => Math.round(v * 100) / 100).join(" ");
function roda(f) {
  const d = f.contentDocument, w = f.contentWindow, raiz = d.documentElement;
  const vista = d.getElementById("vista"), frame = d.getElementById("frame");
  const aside = d.querySelector("aside"), zoom = d.getElementById("zoom");
  const tecla = k => d.dispatchEvent(new w.KeyboardEvent("keydown", { key: k, bubbles: true }));
  diz("VIEWPORT " + w.innerWidth + " " + w.innerHeight + " " + raiz.clientWidth + " " + raiz.clientHeight);
  diz("FRAME " + caixa(frame.getBoundingClientRect()));
  diz("PANEL " + caixa(aside.getBoundingClientRect()));
  diz("SCROLL " + raiz.scrollWidth + " " + raiz.scrollHeight + " " + aside.scrollHeight + " " +
      aside.clientHeight);
  // Everything the panel shows, against the window: what reaches past it sideways, and below.
  const fora = [[], []];
  for (const el of [aside, ...aside.querySelectorAll("*")]) {
    const r = el.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) continue;
    const nome = el.id || el.tagName.toLowerCase();
    if (r.left < 0 || r.right > raiz.clientWidth + 0.01) fora[0].push(nome);
    if (r.top < 0 || r.bottom > raiz.clientHeight + 0.01) fora[1].push(nome);
  }
  const grade = [0, 1, 2, 3, 4, 5].map(b => {
    const r = d.getElementById("box" + b).getBoundingClientRect();
    return Math.round(r.left) + "," + Math.round(r.top);
  });
  diz("BOXGRID " + grade.join(" "));
  diz("OUTSIDE_X " + fora[0].length + " " + fora[0].slice(0, 5).join(","));
  diz("OUTSIDE_Y " + fora[1].length + " " + fora[1].slice(0, 5).join(","));

  // Whether the robot's whole marker lies in the part of the view that shows.
  const naVista = n => {
    const v = vista.getBoundingClientRect(), q = frame.getBoundingClientRect();
    const l = v.left + vista.clientLeft, t = v.top + vista.clientTop;
    const r = l + vista.clientWidth, b = t + vista.clientHeight, e = q.width / 600;
    const [x, y] = posicoes[n];
    const ml = q.left + (x - 6) * e, mr = q.left + (x + 7) * e;
    const mt = q.top + (y - 6) * e, mb = q.top + (y + 7) * e;
    return ml >= l - 0.01 && mr <= r + 0.01 && mt >= t - 0.01 && mb <= b + 0.01;
  };
  zoom.value = "4"; zoom.dispatchEvent(new w.Event("change"));
  diz("ZOOM " + Math.round(frame.getBoundingClientRect().width) + " " + vista.offsetWidth);
  const perdidos = [];
  if (!naVista(0)) perdidos.push(0);
  for (let n = 1; n < posicoes.length; n++) {
    tecla("ArrowRight");
    if (!naVista(n)) perdidos.push(n);
  }
  diz("FOLLOW " + d.getElementById("step").textContent + " lost " + perdidos.length + " " +
      perdidos.slice(0, 10).join(","));
  tecla("Home");
  const inicio = naVista(0);
  tecla("End");
  diz("JUMP " + inicio + " " + naVista(posicoes.length - 1));
  diz("ZOOMS " + [...zoom.options].map(o => o.value).join(" "));
  zoom.value = "8"; zoom.dispatchEvent(new w.Event("change"));
  diz("ZOOM8 " + Math.round(frame.getBoundingClientRect().width) + " " + vista.offsetWidth + " " +
      naVista(posicoes.length - 1));
  zoom.value = "1"; zoom.dispatchEvent(new w.Event("change"));
  diz("UNZOOM " + caixa(frame.getBoundingClientRect()) + " " + vista.scrollLeft + " " + vista.scrollTop);
  diz("DONE");
}
const f = document.createElement("iframe");
f.onload = () => { try { roda(f); } catch (e) { diz("ERROR " + e); } };
f.src = "walk.html#step=0";
document.body.appendChild(f);
</script></body></html>
)HTML";

// A rectangle as the page writes it: left, top, right, bottom.
struct Retangulo {
    double l = 0, t = 0, r = 0, b = 0;
};
Retangulo retangulo(const std::string &texto) {
    Retangulo q;
    std::istringstream(texto) >> q.l >> q.t >> q.r >> q.b;
    return q;
}

// The viewer in windows of a few sizes, each opened once per test process.
class VisorNaTela : public ::testing::Test {
  protected:
    static std::string nome(std::string janela) {
        std::replace(janela.begin(), janela.end(), ',', 'x');
        return "tela_" + janela;
    }
    static const Navegacao &em(const std::string &janela) {
        static std::map<std::string, Navegacao> feitas;
        auto onde = feitas.find(janela);
        if (onde != feitas.end()) return onde->second;
        const Gravacao &g = gravacao();
        Navegacao n;
        if (!g.falha.empty()) {
            n.falha = g.falha;
        } else {
            // Chromium keeps a window at least 500 pixels wide, so the viewer's own frame has
            // the size asked for, at the window's top left; its page sees that as its viewport.
            const std::size_t virgula = janela.find(',');
            const std::string largura = janela.substr(0, virgula);
            const std::string altura = janela.substr(virgula + 1);
            std::string pagina = kPaginaDeTela;
            substitui(pagina, "@POSICOES@", posicoes_json(g.linhas));
            substitui(pagina, "@LARGURA@", largura);
            substitui(pagina, "@ALTURA@", altura);
            const std::string janela_real =
                std::to_string(std::max(std::stoi(largura), 800)) + "," + altura;
            n = navega(g.pasta, nome(janela), pagina, janela_real);
        }
        return feitas.emplace(janela, n).first->second;
    }
};

} // namespace

// Whatever the window, the frame is a square of more than zero pixels that lies wholly inside it
// at zoom 1, and the page never scrolls sideways. A phone puts the panel under the frame, and so
// does any window narrower than 800 pixels; from 800 on the two stand side by side; a laptop at
// 1280 x 720 with its browser's toolbars (a 1280 x 600 page) shows both with nothing cut off; a
// screen with room for it shows one cell a pixel.
TEST_F(VisorNaTela, TheFrameIsWholeAndTheLayoutFitsTheWindow) {
    struct Caso {
        const char *janela;
        int largura, altura;
        bool empilhado;    // the panel under the frame rather than beside it
        bool tudo_a_vista; // nothing reaches below the window either
        int lado;          // the frame's side in pixels, or 0 for whatever fits
    };
    for (const Caso &c :
         {Caso{"390,844", 390, 844, true, false, 0}, Caso{"799,900", 799, 900, true, false, 0},
          Caso{"800,900", 800, 900, false, true, 0}, Caso{"1280,600", 1280, 600, false, true, 0},
          Caso{"1600,900", 1600, 900, false, true, 600}}) {
        SCOPED_TRACE(c.janela);
        const Navegacao &n = em(c.janela);
        ASSERT_TRUE(n.completa(gravacao().pasta, nome(c.janela)));
        std::istringstream vp(n.linha("VIEWPORT"));
        int largura = 0, altura = 0, cliente_l = 0, cliente_a = 0;
        vp >> largura >> altura >> cliente_l >> cliente_a;
        ASSERT_EQ(largura, c.largura) << "the window size did not take";
        ASSERT_EQ(altura, c.altura) << "the window size did not take";
        const Retangulo q = retangulo(n.linha("FRAME"));
        EXPECT_GT(q.r - q.l, 100) << n.linha("FRAME");
        EXPECT_DOUBLE_EQ(q.r - q.l, q.b - q.t) << "cells stay square";
        EXPECT_GE(q.l, 0);
        EXPECT_GE(q.t, 0);
        EXPECT_LE(q.r, cliente_l);
        EXPECT_LE(q.b, cliente_a);
        if (c.lado != 0) {
            EXPECT_DOUBLE_EQ(q.r - q.l, c.lado) << "one cell a pixel";
        }
        const Retangulo p = retangulo(n.linha("PANEL"));
        if (c.empilhado) {
            EXPECT_GE(p.t, q.b) << "the panel under the frame";
        } else {
            EXPECT_GE(p.l, q.r) << "the panel beside the frame";
            EXPECT_LT(p.t, q.b);
        }
        EXPECT_EQ(n.linha("OUTSIDE_X"), "0 ") << "nothing reaches past the window's sides";
        // The boxes where they lie around the robot: own column on the left, upper to lower.
        std::istringstream gs(n.linha("BOXGRID"));
        std::vector<std::pair<int, int>> caixa(6);
        for (auto &[x, y] : caixa) {
            char virgula = 0;
            gs >> x >> virgula >> y;
        }
        for (const auto &[a, b] :
             std::vector<std::pair<int, int>>{{0, 3}, {3, 1}, {4, 5}, {5, 2}}) {
            EXPECT_EQ(caixa[a].first, caixa[b].first) << "boxes " << a << " and " << b;
            EXPECT_LT(caixa[a].second, caixa[b].second) << "box " << a << " above " << b;
        }
        for (const auto &[a, b] : std::vector<std::pair<int, int>>{{0, 4}, {3, 5}, {1, 2}}) {
            EXPECT_LT(caixa[a].first, caixa[b].first) << "own box " << a << " left of " << b;
            EXPECT_EQ(caixa[a].second, caixa[b].second) << "boxes " << a << " and " << b;
        }
        std::istringstream sc(n.linha("SCROLL"));
        int largura_doc = 0, altura_doc = 0, altura_painel = 0, painel_visivel = 0;
        sc >> largura_doc >> altura_doc >> altura_painel >> painel_visivel;
        EXPECT_LE(largura_doc, cliente_l) << "the page scrolls sideways";
        if (c.tudo_a_vista) {
            EXPECT_EQ(n.linha("OUTSIDE_Y"), "0 ") << "nothing cut off below";
            EXPECT_LE(altura_doc, cliente_a) << "the page scrolls";
            EXPECT_LE(altura_painel, painel_visivel) << "the panel scrolls";
        }
    }
}

// At zoom 4 the frame is four times the view and the view scrolls with the robot: after every
// step, and after a jump to either end, the robot's whole marker is in the visible part. The zooms
// go up to 8, where the robot is still in sight. Back at zoom 1 the frame is whole again.
TEST_F(VisorNaTela, ZoomedInTheViewKeepsTheRobotInSight) {
    for (const char *janela : {"390,844", "1280,600"}) {
        SCOPED_TRACE(janela);
        const Navegacao &n = em(janela);
        ASSERT_TRUE(n.completa(gravacao().pasta, nome(janela)));
        std::istringstream z(n.linha("ZOOM"));
        int quadro = 0, vista = 0;
        z >> quadro >> vista;
        EXPECT_GT(vista, 100);
        EXPECT_EQ(quadro, 4 * vista);
        EXPECT_EQ(n.linha("FOLLOW"), "134 lost 0 ");
        EXPECT_EQ(n.linha("JUMP"), "true true");
        EXPECT_EQ(n.linha("ZOOMS"), "1 2 3 4 6 8");
        std::istringstream z8(n.linha("ZOOM8"));
        int quadro8 = 0, vista8 = 0;
        std::string robo8;
        z8 >> quadro8 >> vista8 >> robo8;
        EXPECT_EQ(vista8, vista);
        EXPECT_EQ(quadro8, 8 * vista) << n.linha("ZOOM8");
        EXPECT_EQ(robo8, "true") << "at 8x the robot is in sight";
        std::istringstream u(n.linha("UNZOOM"));
        double l = 0, t = 0, r = 0, b = 0, rolado_x = -1, rolado_y = -1;
        u >> l >> t >> r >> b >> rolado_x >> rolado_y;
        EXPECT_NEAR(r - l, vista, 0.01) << n.linha("UNZOOM");
        EXPECT_EQ(rolado_x, 0);
        EXPECT_EQ(rolado_y, 0);
    }
}

namespace {

// A page of the test's own: each of its rows' text fields given as base64, each frame of the
// walk read back through the slider and compared with what the browser decodes those bytes to.
const char *const kPaginaHostil = R"HTML(<!DOCTYPE html>
<html><body><pre id="out"></pre><script>
"use strict";
const out = document.getElementById("out");
const diz = t => { out.textContent += t + "\n"; };
const linhas = @LINHAS@;
const texto = b => new TextDecoder("utf-8", { ignoreBOM: true })
  .decode(Uint8Array.from(atob(b), c => c.charCodeAt(0)));
const f = document.createElement("iframe");
f.onload = () => setTimeout(() => {
  try {
    const d = f.contentDocument, w = f.contentWindow, s = d.getElementById("slider");
    diz("SCRIPTS " + d.scripts.length + " " + d.querySelectorAll("img, b b, dd *").length);
    for (let k = 1; k <= linhas.length; k++) {
      s.value = String(k); s.dispatchEvent(new w.Event("input"));
      const [alvo, rumo, ...caixas] = linhas[k - 1].map(texto);
      const vistos = [[d.getElementById("target").textContent, alvo + "\u00b0"],
                      [d.getElementById("heading").textContent, rumo + "\u00b0"],
                      ...caixas.map((c, b) => [d.querySelector("#box" + b + " b").textContent, c])];
      const errados = vistos.map((v, i) => v[0] === v[1] ? "" : i + ":" + encodeURIComponent(v[0]) +
                                 "!=" + encodeURIComponent(v[1])).filter(e => e);
      diz("ROW " + k + " " + d.getElementById("step").textContent + " " +
          (errados.length ? errados.join(" ") : "literal"));
    }
    diz("INJECTED " + (window.injected === undefined ? "nothing" : window.injected) + " " +
        (w.injected === undefined ? "nothing" : w.injected));
  } catch (e) { diz("ERROR " + e); }
  diz("DONE");
}, 500);
f.src = "hostil.html#step=1";
document.body.appendChild(f);
</script></body></html>
)HTML";

// Text that would run as script or show as markup if the page let it: each ends the data's
// script element, opens a comment that swallows the next one, or is markup with a handler.
const std::vector<std::string> kHostis = {
    "</script><script>top.injected=1;injected=1</script>",
    "</SCRIPT\t><script>top.injected=2</script>",
    "<!--<script>",
    "<!--<script/",
    "</script/",
    "<img/src=x/onerror=top.injected=3>",
    "<b>bold</b><i>x</i>",
    "&lt;&amp;&#60;",
    "\"};top.injected=4;//",
    "\\\"\\u003c\\",
    "\xe2\x80\xa8\xe2\x80\xa9",
    "]]>--!><![CDATA[",
    "@DATA@",
};

// The bytes of one text field: anything but the blank and line end, which divide the trace's
// fields, with the borders of UTF-8 and the characters that matter to HTML and JSON drawn often.
std::string bytes_ao_acaso(std::mt19937 &rng) {
    static const std::vector<std::string> pedacos = {"<",
                                                     ">",
                                                     "&",
                                                     "\"",
                                                     "\\",
                                                     "/",
                                                     "'",
                                                     "</script",
                                                     "<!--",
                                                     "-->",
                                                     std::string(1, '\0'),
                                                     "\x01",
                                                     "\t",
                                                     "\r",
                                                     "\x1f",
                                                     "\x7f",
                                                     "\xc2\x80",
                                                     "\xdf\xbf",
                                                     "\xe0\xa0\x80",
                                                     "\xed\x9f\xbf",
                                                     "\xee\x80\x80",
                                                     "\xef\xbf\xbf",
                                                     "\xef\xbb\xbf",
                                                     "\xe2\x80\xa8",
                                                     "\xe2\x80\xa9",
                                                     "\xf0\x90\x80\x80",
                                                     "\xf4\x8f\xbf\xbf",
                                                     "\xc0\x80",
                                                     "\xc1\xbf",
                                                     "\xe0\x80\x80",
                                                     "\xed\xa0\x80",
                                                     "\xf0\x80\x80",
                                                     "\xf4\x90\x80\x80",
                                                     "\xf5",
                                                     "\xff",
                                                     "\x80",
                                                     "\xbf",
                                                     "\xe2\x80",
                                                     "\xf0\x9f\x98"};
    std::uniform_int_distribution<int> tamanho(1, 12), moeda(0, 1), byte(0, 255);
    std::uniform_int_distribution<std::size_t> qual(0, pedacos.size() - 1);
    std::string r;
    for (int n = tamanho(rng); n > 0; n--) {
        if (moeda(rng) != 0) {
            r += pedacos[qual(rng)];
        } else {
            char c;
            do
                c = static_cast<char>(byte(rng));
            while (c == ' ' || c == '\n');
            r += c;
        }
    }
    return r;
}

// A table whose text fields hold the given texts, and the page made from it.
struct PaginaHostil {
    std::string pasta;
    Navegacao navegacao;
    std::vector<std::array<std::string, 8>> linhas; // target, heading, the six boxes
    std::string html;
};

const PaginaHostil &pagina_hostil() {
    static PaginaHostil p = [] {
        PaginaHostil r;
        r.pasta = pasta_nova("visor_hostil");
        // Every hostile text in every field, then fields drawn at random.
        for (std::size_t k = 0; k < kHostis.size(); k++) {
            std::array<std::string, 8> l;
            for (std::size_t c = 0; c < l.size(); c++)
                l[c] = kHostis[(k + c) % kHostis.size()];
            r.linhas.push_back(l);
        }
        std::mt19937 rng(20261222);
        for (int k = 0; k < 150; k++) {
            std::array<std::string, 8> l;
            for (std::string &c : l)
                c = bytes_ao_acaso(rng);
            r.linhas.push_back(l);
        }
        const filme f = filme_liso();
        tabela t;
        std::string json = "[";
        for (std::size_t k = 0; k < r.linhas.size(); k++) {
            const auto &l = r.linhas[k];
            std::string texto = "\n" + l[0] + " ";
            for (std::size_t c = 2; c < 8; c++)
                texto += l[c] + " ";
            texto += "\n" + l[1];
            const int x = 16 + static_cast<int>(k);
            if (!t.adiciona(x, 300, texto, static_cast<int>(k % 6), -1, x + 1, 300))
                r.navegacao.falha = "the table refused row " + std::to_string(k + 1);
            json += k ? ",[" : "[";
            for (std::size_t c = 0; c < 8; c++)
                json += (c ? ",\"" : "\"") + em_base64(l[c]) + "\"";
            json += "]";
        }
        r.html = visor::pagina(f, t);
        if (!r.navegacao.falha.empty()) return r;
        std::ofstream(r.pasta + "/hostil.html", std::ios::binary) << r.html;
        std::string teste = kPaginaHostil;
        teste.replace(teste.find("@LINHAS@"), 8, json + "]");
        r.navegacao = navega(r.pasta, "teste_hostil", teste);
        return r;
    }();
    return p;
}

} // namespace

// Text from the table reaches the page as text: hostile script and markup in every field show
// literally, none of it runs, and the page's own script still runs; so do random bytes from the
// whole range, each shown as the browser decodes them (invalid UTF-8 as U+FFFD).
TEST(VisorHostil, AnyTextShowsLiterallyAndNothingInItRuns) {
    const PaginaHostil &p = pagina_hostil();
    ASSERT_TRUE(p.navegacao.completa(p.pasta, "teste_hostil"));
    EXPECT_EQ(p.navegacao.linha("SCRIPTS"), "2 0") << "no element came from the text";
    EXPECT_EQ(p.navegacao.linha("INJECTED"), "nothing nothing");
    const std::vector<std::string> linhas = p.navegacao.linhas("ROW");
    ASSERT_EQ(linhas.size(), p.linhas.size());
    for (std::size_t k = 0; k < linhas.size(); k++) {
        const std::string n = std::to_string(k + 1);
        std::ostringstream esperado;
        esperado << n << ' ' << n << " literal";
        EXPECT_EQ(linhas[k], esperado.str()) << "row " << n << ": " << p.linhas[k][0];
    }
}

// Nothing the data holds can end the script element it sits in: the page has its two script
// elements and its one comment, whatever the text held, and each text is JSON of printable ASCII
// with no character that HTML reads.
TEST(VisorHostil, TheDataCannotEndItsScriptElement) {
    const PaginaHostil &p = pagina_hostil();
    std::string minusculo = p.html;
    std::transform(minusculo.begin(), minusculo.end(), minusculo.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto conta = [&](const std::string &t) {
        std::size_t n = 0;
        for (std::size_t i = minusculo.find(t); i != std::string::npos;
             i = minusculo.find(t, i + 1))
            n++;
        return n;
    };
    EXPECT_EQ(conta("</script"), 2u);
    EXPECT_EQ(conta("<script"), 2u);
    EXPECT_EQ(conta("<!--"), 1u) << "the page's own opening comment only";
    for (const auto &l : p.linhas) {
        for (const std::string &c : l) {
            const std::string j = visor::texto_json(c);
            ASSERT_GE(j.size(), 2u);
            EXPECT_EQ(j.front(), '"');
            EXPECT_EQ(j.back(), '"');
            for (char b : j) {
                EXPECT_TRUE(b >= 0x20 && b < 0x7f && b != '<' && b != '>' && b != '&')
                    << "byte " << int(static_cast<unsigned char>(b)) << " in " << j;
            }
            EXPECT_NE(p.html.find(j), std::string::npos) << j;
        }
    }
}

namespace {

// The test's page for the ends of walks: each page opened in turn, its end of walk read, the
// loop's band measured against the slider, and the step line read at a few steps.
const char *const kPaginaDosFins = R"HTML(<!DOCTYPE html>
<html><body><pre id="out"></pre><script>
"use strict";
const out = document.getElementById("out");
const diz = t => { out.textContent += t + "\n"; };
const abre = nome => new Promise(r => {
  const f = document.createElement("iframe");
  f.width = 1280; f.height = 800;
  f.onload = () => r(f);
  f.src = nome + ".html";
  document.body.appendChild(f);
});
async function roda() {
  for (const nome of @NOMES@) {
    const f = await abre(nome), d = f.contentDocument, w = f.contentWindow;
    const s = d.getElementById("slider"), laco = d.getElementById("laco");
    diz("END " + nome + " " + d.getElementById("fim").textContent);
    const r = s.getBoundingClientRect(), b = laco.getBoundingClientRect();
    // Where the band starts and ends, as a fraction of the slider's range of steps.
    const lugar = x => Math.round((x - r.left) / r.width * Number(s.max) * 10) / 10;
    diz("BAND " + nome + " " + (laco.hidden || b.width === 0 ? "none" :
        lugar(b.left) + " " + lugar(b.right) + " " + Math.round(r.width)));
    const em = [];
    for (let k = 0; k <= Number(s.max); k++) {
      s.value = String(k); s.dispatchEvent(new w.Event("input"));
      em.push(d.getElementById("onde").textContent === "" ? "." :
              d.getElementById("onde").textContent === ", in the loop" ? "L" :
              d.getElementById("onde").textContent === ", stopped for good" ? "S" : "?");
    }
    diz("MARKS " + nome + " " + em.join(""));
    s.value = "0"; s.dispatchEvent(new w.Event("input"));
    diz("START " + nome + " " + d.getElementById("position").textContent + " " +
        d.getElementById("total").textContent);
    f.remove();
  }
  diz("DONE");
}
roda().catch(e => diz("ERROR " + e));
</script></body></html>
)HTML";

// One page for each way a walk can end, made from a table of `passos` plain steps.
struct Fim {
    const char *nome;
    caminhada::fim como;
    long passos; // the end's steps
    int x, y;
    long periodo;
    int linhas;         // the table's rows
    const char *texto;  // what the panel says
    const char *faixa;  // the band under the slider, in steps, or "none"
    std::string marcas; // per step from 0: '.' plain, 'L' in the loop, 'S' stopped for good
};

const std::vector<Fim> &fins() {
    static const std::vector<Fim> f = {
        {"chegou", caminhada::fim::chegou, 10, 66, 300, 0, 10, "Arrived after 10 steps.", "none",
         std::string(11, '.')},
        {"parou", caminhada::fim::parou, 74, 16, 596, 0, 74,
         "Stopped for good at (16, 596) after 74 steps.", "none", std::string(74, '.') + "S"},
        {"ciclo", caminhada::fim::ciclo, 51, 271, 288, 2, 53,
         "Cycles: from step 51 the robot repeats the last 2 steps forever (steps 52 to 53, marked "
         "under the slider).",
         "51 53", std::string(52, '.') + "LL"},
        {"ciclo_longo", caminhada::fim::ciclo, 3, 31, 300, 7, 10,
         "Cycles: from step 3 the robot repeats the last 7 steps forever (steps 4 to 10, marked "
         "under the slider).",
         "3 10", std::string(4, '.') + std::string(7, 'L')},
        {"um_passo", caminhada::fim::parou, 1, 21, 300, 0, 1,
         "Stopped for good at (21, 300) after 1 step.", "none", ".S"},
        {"sem_passos", caminhada::fim::parou, 0, 0, 300, 0, 0,
         "Stopped for good at (0, 300) after 0 steps.", "none", "S"},
    };
    return f;
}

struct PaginasDosFins {
    std::string pasta;
    Navegacao navegacao;
};
const PaginasDosFins &paginas_dos_fins() {
    static PaginasDosFins p = [] {
        PaginasDosFins r;
        r.pasta = pasta_nova("visor_fins");
        const filme f = filme_liso();
        std::string nomes = "[";
        for (const Fim &fim : fins()) {
            tabela t;
            for (int k = 0; k < fim.linhas; k++)
                t.adiciona(16 + 5 * k, 300, "\n0 0 0 0 0 0 0 \n0", 3, -1, 21 + 5 * k, 300);
            caminhada::desfecho d;
            d.como = fim.como;
            d.passos = fim.passos;
            d.x = fim.x;
            d.y = fim.y;
            d.periodo = fim.periodo;
            std::ofstream(r.pasta + "/" + fim.nome + ".html") << visor::pagina(f, t, d);
            nomes += std::string(nomes.size() > 1 ? "," : "") + "\"" + fim.nome + "\"";
        }
        // The two-argument page: the walk arrived after the table's steps.
        tabela t;
        for (int k = 0; k < 3; k++)
            t.adiciona(16 + 5 * k, 300, "\n0 0 0 0 0 0 0 \n0", 3, -1, 21 + 5 * k, 300);
        std::ofstream(r.pasta + "/sem_fim.html") << visor::pagina(f, t);
        std::string teste = kPaginaDosFins;
        teste.replace(teste.find("@NOMES@"), 7, nomes + ",\"sem_fim\"]");
        r.navegacao = navega(r.pasta, "teste_fins", teste);
        return r;
    }();
    return p;
}

} // namespace

// The panel says how the walk ended: arrived after N steps, stopped for good where it stood, or
// the cycle's first step and period with the loop's steps marked under the slider and on the
// step line; without an end given, the walk arrived after the table's last step.
TEST(VisorFim, ThePanelSaysHowTheWalkEnded) {
    const PaginasDosFins &p = paginas_dos_fins();
    ASSERT_TRUE(p.navegacao.completa(p.pasta, "teste_fins"));
    for (const Fim &f : fins()) {
        SCOPED_TRACE(f.nome);
        EXPECT_EQ(p.navegacao.linha(std::string("END ") + f.nome), f.texto);
        EXPECT_EQ(p.navegacao.linha(std::string("MARKS ") + f.nome), f.marcas);
        // Step 0 is where it started, even for a walk that took no step.
        EXPECT_EQ(p.navegacao.linha(std::string("START ") + f.nome),
                  f.linhas == 0 ? "(0, 300), the start 0"
                                : "(16, 300), the start " + std::to_string(f.linhas));
    }
    EXPECT_EQ(p.navegacao.linha("END sem_fim"), "Arrived after 3 steps.");
    EXPECT_EQ(p.navegacao.linha("MARKS sem_fim"), "....");
}

// The band under the slider spans the loop's steps: from where the slider stands at the step
// whose state comes back to where it stands at the last step.
TEST(VisorFim, TheLoopsBandSpansItsStepsOnTheSlider) {
    const PaginasDosFins &p = paginas_dos_fins();
    ASSERT_TRUE(p.navegacao.completa(p.pasta, "teste_fins"));
    for (const Fim &f : fins()) {
        SCOPED_TRACE(f.nome);
        const std::string faixa = p.navegacao.linha(std::string("BAND ") + f.nome);
        if (std::string(f.faixa) == "none") {
            EXPECT_EQ(faixa, "none");
            continue;
        }
        double de = 0, ate = 0, largura = 0, esperado_de = 0, esperado_ate = 0;
        std::istringstream(faixa) >> de >> ate >> largura;
        std::istringstream(f.faixa) >> esperado_de >> esperado_ate;
        ASSERT_GT(largura, 100) << faixa;
        // The thumb travels the track less its own width, so where it stands is up to half a
        // thumb (8 px) from the plain fraction of the slider's width: that much, in steps.
        const double folga = 8.5 * f.linhas / largura;
        EXPECT_NEAR(de, esperado_de, folga) << faixa;
        EXPECT_NEAR(ate, esperado_ate, folga) << faixa;
        EXPECT_GT(ate, de);
    }
}
