// walk.html in a real browser (headless Chromium, no network): the frame's every pixel for
// several #step=N, the step shown, the controls, and a page that loads nothing from outside.
#include "mundo.h"
#include "processo.h"
#include "quadros.h"
#include "rastro.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const milliseconds kLimite(120000);

std::string chromium() {
    if (const char *c = std::getenv("QUELVANOS_CHROMIUM"); c != nullptr && *c != '\0') return c;
    if (const char *path = std::getenv("PATH")) {
        std::stringstream lista(path);
        for (std::string d; std::getline(lista, d, ':');) {
            for (const char *nome : {"chromium", "chromium-browser"}) {
                std::string c = d + "/" + nome;
                if (access(c.c_str(), X_OK) == 0) return c;
            }
        }
    }
    return "";
}

std::string base64(const std::string &texto) {
    static const std::string letras =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned valor = 0;
    int bits = 0;
    for (char c : texto) {
        const std::size_t i = letras.find(c);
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
async function roda() {
  for (const n of @CASOS@) {
    const f = await abre("#step=" + n);
    const d = f.contentDocument;
    diz("CASE " + n + " " + d.getElementById("step").textContent + " " +
        f.contentWindow.performance.getEntriesByType("resource").length + " " +
        d.getElementById("frame").toDataURL("image/png"));
    f.remove();
  }
  const f = await abre("#step=0");
  const d = f.contentDocument, w = f.contentWindow;
  const passo = () => d.getElementById("step").textContent;
  const tecla = k => d.dispatchEvent(new w.KeyboardEvent("keydown", { key: k, bubbles: true }));
  const clica = id => d.getElementById(id).click();
  const vistos = [];
  tecla("ArrowRight"); tecla("ArrowRight"); tecla("ArrowRight"); vistos.push(passo());
  clica("next"); vistos.push(passo());
  tecla("ArrowLeft"); vistos.push(passo());
  clica("prev"); vistos.push(passo());
  tecla("End"); vistos.push(passo());
  tecla("Home"); vistos.push(passo());
  clica("last"); vistos.push(passo());
  clica("first"); vistos.push(passo());
  const s = d.getElementById("slider");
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

// One recording and one browser run for the suite; every test reads its findings.
class Visor : public ::testing::Test {
  protected:
    static std::string pasta;
    static std::string achados;
    static std::string falha;

    static void SetUpTestSuite() {
        pasta = ::testing::TempDir() + "quelvanos_visor_" + std::to_string(getpid());
        mkdir(pasta.c_str(), 0755);
        Processo g({QUELVANOS_RECORD_BIN, "--out", pasta});
        const auto st = g.espera(kLimite);
        if (!st || codigo(*st) != 0) {
            falha = "the recorder failed: " + g.saida();
            return;
        }
        const std::string navegador = chromium();
        if (navegador.empty()) {
            falha = "no chromium on PATH (scripts/setup installs Debian's; or set "
                    "QUELVANOS_CHROMIUM)";
            return;
        }
        std::string pagina = kPaginaDeTeste;
        pagina.replace(pagina.find("@CASOS@"), 7, "[0, 1, 26, 48, 134, 100000]");
        std::ofstream(pasta + "/teste.html") << pagina;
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
                                      "--user-data-dir=" + pasta + "/perfil",
                                      "--allow-file-access-from-files",
                                      "--virtual-time-budget=30000",
                                      "--dump-dom"};
        // Chromium's sandbox cannot start as root; users run it with theirs.
        if (geteuid() == 0) argv.push_back("--no-sandbox");
        argv.push_back("file://" + pasta + "/teste.html");
        Processo c(argv, {}, {Redirecao{2, pasta + "/chromium.err"}});
        const auto status = c.espera(kLimite);
        achados = c.saida();
        if (!status) falha = "chromium did not finish";
    }
    static void TearDownTestSuite() { Processo({"/bin/rm", "-rf", pasta}).espera(kLimite); }

    // The line of the findings that starts with `chave`, without it.
    static std::string linha(const std::string &chave) {
        std::istringstream in(achados);
        // The first line follows the page's opening tags.
        for (std::string l; std::getline(in, l);) {
            const std::size_t onde = l.find(chave + " ");
            if (onde != std::string::npos) return l.substr(onde + chave.size() + 1);
        }
        return "";
    }
    void SetUp() override {
        ASSERT_EQ(falha, "");
        ASSERT_NE(achados.find("DONE"), std::string::npos) << achados.substr(0, 2000) << "\n"
                                                           << le_arquivo(pasta + "/chromium.err");
    }
};
std::string Visor::pasta;
std::string Visor::achados;
std::string Visor::falha;

} // namespace

TEST_F(Visor, EachStepsFrameIsTheWindowsFramePixelForPixel) {
    for (const auto &[n, mostrado] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 1}, {26, 26}, {48, 48}, {134, 134}, {100000, 134}}) {
        std::istringstream caso(linha("CASE " + std::to_string(n)));
        std::string passo, recursos, url;
        caso >> passo >> recursos >> url;
        EXPECT_EQ(passo, std::to_string(mostrado)) << "#step=" << n;
        EXPECT_EQ(recursos, "0") << "#step=" << n << " loaded something from outside";
        const std::string prefixo = "data:image/png;base64,";
        ASSERT_EQ(url.rfind(prefixo, 0), 0u) << "#step=" << n << ": " << url.substr(0, 80);
        const std::string png = pasta + "/frame_" + std::to_string(n) + ".png";
        std::ofstream(png, std::ios::binary) << base64(url.substr(prefixo.size()));
        EXPECT_TRUE(mesma_imagem(read_png(png), quadro_depois_de(mostrado),
                                 "viewer_step_" + std::to_string(n)))
            << "#step=" << n;
    }
}

TEST_F(Visor, KeysAndButtonsMoveThroughTheSteps) {
    EXPECT_EQ(linha("CONTROLS"), "3 4 3 2 134 0 134 0 50");
    EXPECT_EQ(linha("PLAY"), "moved paused");
    EXPECT_EQ(linha("END"), "134 Play") << "playing stops at the last step";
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
