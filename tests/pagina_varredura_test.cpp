// sweep.html in a real browser (headless Chromium, no network): hovering the map shows each
// point's rows exactly as sweep.csv has them, for one world, for several, and at stride 1, and on
// a page of more walks than it carries row by row each point's figures as sweep.csv makes them;
// the summary and legend are there and nothing is loaded from outside.
#include "chromium.h"
#include "mundo.h"
#include "pasta.h"
#include "processo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Three minutes in milliseconds, granted separately to each sweep and to the browser run.
const milliseconds kLimite(180000);

// The test's page: opens each sweep page in a frame, waits for its rows, hovers the map at the
// given pixels and writes what the page shows, one finding a line, into #out.
const char *const kPaginaDeTeste = R"HTML(<!DOCTYPE html>
<html><body><pre id="out"></pre><script>
"use strict";
const out = document.getElementById("out");
const diz = t => { out.textContent += t + "\n"; };
const espera = ms => new Promise(r => setTimeout(r, ms));
function abre(pagina) {
  return new Promise(r => {
    const f = document.createElement("iframe");
    f.width = 1400; f.height = 900;
    f.onload = () => r(f);
    f.src = pagina;
    document.body.appendChild(f);
  });
}
async function roda() {
  for (const [nome, pontos] of @CASOS@) {
    const f = await abre(nome + "/sweep.html");
    const d = f.contentDocument, w = f.contentWindow;
    diz("READY " + nome + " " + d.body.dataset.ready);
    const mapa = d.getElementById("map");
    diz("IMG " + nome + " " + mapa.naturalWidth + "x" + mapa.naturalHeight);
    diz("SUMMARY " + nome + " " + d.getElementById("summary").textContent);
    const metodo = d.getElementById("method");
    diz("METHOD " + nome + " " + (metodo.offsetParent === null ? "hidden " : "shown ") +
        metodo.textContent.replace(/\s+/g, " "));
    diz("SCALE " + nome + " " + d.getElementById("scaleTitle").textContent + " " +
        d.getElementById("scaleFrom").textContent + " " + d.getElementById("scaleTo").textContent);
    for (const [x, y] of pontos) {
      const b = mapa.getBoundingClientRect();
      // Whole client pixels (mouse events round them) inside map pixel (x, y) at 1:1.
      mapa.dispatchEvent(new w.MouseEvent("mousemove", {
        clientX: Math.ceil(b.left + 1 + x), clientY: Math.ceil(b.top + 1 + y), bubbles: true }));
      diz("HOVER " + nome + " " + x + " " + y + " " +
          d.getElementById("row").textContent.split("\n").slice(1).join("|") + " " +
          d.getElementById("point").textContent.replace(/ /g, "_"));
      if (d.getElementById("perPoint"))
        diz("FIGURES " + nome + " " + x + " " + y + " " + d.getElementById("point").textContent +
            "|" + d.getElementById("row").textContent.replace(/\n/g, "|"));
    }
    const aviso = d.getElementById("perPoint");
    diz("NOTICE " + nome + " " + (aviso ? aviso.textContent : "none"));
    // Across patch counts: each count's column of the chart hovered where the browser finds it.
    const colunas = d.querySelectorAll("#chart .count");
    diz("CHART " + nome + " " + colunas.length + " " + !d.getElementById("patches").hidden);
    for (const g of colunas) {
      g.scrollIntoView({ block: "center" });
      const b = g.querySelector("rect").getBoundingClientRect();
      const x = Math.round(b.left + b.width / 2), y = Math.round(b.top + b.height / 2);
      const alvo = d.elementFromPoint(x, y);
      alvo.dispatchEvent(new w.MouseEvent("mouseover", { clientX: x, clientY: y, bubbles: true }));
      diz("COUNT " + nome + " " + g.dataset.patches + " " +
          d.getElementById("countFigures").textContent.replace(/\n/g, "|"));
    }
    if (colunas.length > 0) {
      // The keyboard reaches each count too: focused, it shows the same figures.
      const ultima = colunas[colunas.length - 1];
      ultima.focus();
      diz("FOCUS " + nome + " " + (d.activeElement === ultima) + " " +
          d.getElementById("countFigures").textContent.replace(/\n/g, "|"));
      diz("TABLE " + nome + " " + [...d.querySelectorAll("#counts tbody tr")]
          .map(tr => [...tr.cells].map(c => c.textContent).join("=")).join("|"));
    }
    diz("RESOURCES " + nome + " " + w.performance.getEntriesByType("resource").length);
    f.remove();
  }
  diz("DONE");
}
roda().catch(e => diz("ERROR " + e));
</script></body></html>
)HTML";

// Splits text at its newlines. A final newline adds no empty entry, so in a table the header is
// entry 0 and data row i is entry i + 1.
std::vector<std::string> linhas(const std::string &texto) {
    std::vector<std::string> l;
    std::istringstream in(texto);
    for (std::string s; std::getline(in, s);)
        l.push_back(s);
    return l;
}

// One sweep to run and the map points to hover on its page. passo and sementes repeat what args
// asks for, because the tests compute table positions from them; a change to args must be carried
// over to both.
struct Pagina {
    // Serves as the output folder, as part of the page's address and as the key of its findings,
    // so it must hold no spaces or quotes.
    const char *nome;
    std::vector<std::string> args;
    int passo;
    // Counts worlds, not just seeds: two seeds at each of three patch counts make 6.
    int sementes;
    std::vector<std::pair<int, int>> pontos;
    // Set for the sweep: a limit of the rows a page carries makes it a page of figures.
    std::vector<std::string> ambiente = {};
};

const std::vector<Pagina> &paginas() {
    static const std::vector<Pagina> p = {
        {"um",
         {"--stride", "20"},
         20,
         1,
         {{0, 0}, {19, 19}, {20, 0}, {599, 599}, {95, 35}, {300, 10}}},
        {"varios",
         {"--vary", "start", "--target", "400,200", "--stride", "60", "--seeds", "1-3"},
         60,
         3,
         {{0, 0}, {61, 1}, {599, 0}, {250, 430}}},
        {"fino",
         {"--stride", "1"},
         1,
         1,
         {{0, 0}, {1, 0}, {599, 599}, {90, 30}, {10, 10}, {333, 222}}},
        // Two seeds at each of 0, 150 and 300 patches: six worlds, counts then seeds. The page
        // opens on the map of the first count, whose two worlds the pointer's rows are.
        {"manchas",
         {"--stride", "60", "--seeds", "1-2", "--patches", "0-300:150"},
         60,
         2,
         {{0, 0}, {61, 1}, {599, 599}, {250, 430}}},
        // Pages of each point's figures over its worlds: (80, 10) ends in each of the three ways,
        // (75, 15) has a mean of 83.25 steps (which halves up to 83.3, and halves to even would
        // not), (0, 0) no arrival.
        {"figuras",
         {"--stride", "10", "--seeds", "85-88"},
         10,
         4,
         {{80, 10}, {75, 15}, {0, 0}, {599, 599}, {230, 20}, {530, 280}, {304, 301}, {95, 35}},
         {"QUELVANOS_SWEEP_PAGE_ROWS=14399"}},
        // Each point's figures over the two worlds of the first count, whose map the page
        // opens on.
        {"figuras_manchas",
         {"--stride", "60", "--seeds", "1-2", "--patches", "0-300:150"},
         60,
         2,
         {{0, 0}, {61, 1}, {599, 599}, {250, 430}},
         {"QUELVANOS_SWEEP_PAGE_ROWS=100"}},
        {"figuras_sem_tabela",
         {"--stride", "60", "--seeds", "1-2", "--table", "none"},
         60,
         2,
         {{0, 0}},
         {"QUELVANOS_SWEEP_PAGE_ROWS=100"}},
    };
    return p;
}

// The sweeps and the single browser run are slow, so they happen once for the suite. Tests then
// only compare the browser's text in achados with the files left in pasta, and do not depend on
// each other's order.
class PaginaVarredura : public ::testing::Test {
  protected:
    static std::string pasta;
    // The page dumped by the browser after its script ran, with one finding a line; linha picks
    // them out.
    static std::string achados;
    // Empty while the set-up has gone well, otherwise the reason it did not; SetUp turns it into a
    // failure of each test.
    static std::string falha;

    // Runs each sweep into its own folder, writes a test page listing the sweeps and their points,
    // and has the browser open it and print the result. It returns at the first problem with the
    // reason in falha, leaving the later steps undone.
    static void SetUpTestSuite() {
        pasta = pasta_nova("pagina_varredura");
        std::string casos = "[";
        for (const Pagina &p : paginas()) {
            const std::string d = pasta + "/" + p.nome;
            mkdir(d.c_str(), 0755);
            // The sweep's own options follow the output folder, and the row limit, where there is
            // one, travels in the environment instead.
            std::vector<std::string> argv{QUELVANOS_SWEEP_BIN, "--out", d};
            argv.insert(argv.end(), p.args.begin(), p.args.end());
            Processo s(argv, p.ambiente);
            const auto st = s.espera(kLimite);
            // An empty result means the process did not end within the limit, so it is tested
            // before the status is read from it.
            if (!st || codigo(*st) != 0) {
                falha = std::string("the sweep failed for ") + p.nome + ": " + s.saida();
                return;
            }
            // Grows a JavaScript array of [name, points] pairs, such as
            // [["um",[[0,0],[19,19]]],["varios",[[0,0]]]]. A size above 1 means something already
            // follows the opening bracket, so a comma is due.
            casos += std::string(casos.size() > 1 ? "," : "") + "[\"" + p.nome + "\",[";
            for (std::size_t i = 0; i < p.pontos.size(); i++)
                casos += (i > 0 ? ",[" : "[") + std::to_string(p.pontos[i].first) + "," +
                         std::to_string(p.pontos[i].second) + "]";
            casos += "]]";
        }
        casos += "]";
        // An empty path means no browser was found. That is recorded as a failure, so the tests do
        // not pass without having looked at a page.
        const std::string navegador = chromium();
        if (navegador.empty()) {
            falha = "no chromium on PATH (scripts/setup installs Debian's; or set "
                    "QUELVANOS_CHROMIUM)";
            return;
        }
        std::string pagina = kPaginaDeTeste;
        // 7 is the length of the marker @CASOS@. The marker must stay in the page text: if it were
        // not found, replace would throw.
        pagina.replace(pagina.find("@CASOS@"), 7, casos);
        // The stream is a temporary, closed at the end of this statement, so the page is
        // completely on disk before the browser starts.
        std::ofstream(pasta + "/teste.html") << pagina;
        // The profile goes into the test's folder, apart from any the user has. File access must
        // be allowed for the test page to look inside frames loaded from file addresses,
        // --virtual-time-budget gives the page's script time to run, and --dump-dom prints the
        // resulting document to standard output.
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
                                      "--virtual-time-budget=60000",
                                      "--dump-dom"};
        // Chromium's sandbox cannot start as root; users run it with theirs.
        if (geteuid() == 0) argv.push_back("--no-sandbox");
        argv.push_back("file://" + pasta + "/teste.html");
        // Standard error goes to a file so that the browser's own messages stay out of the dumped
        // page; SetUp shows that file when the findings are incomplete.
        Processo c(argv, {}, {Redirecao{2, pasta + "/chromium.err"}});
        const auto status = c.espera(kLimite);
        achados = c.saida();
        if (!status) falha = "chromium did not finish";
    }
    // Runs after the last test, because the tests still read sweep.csv and sweep.html from the
    // folder.
    static void TearDownTestSuite() { apaga(pasta); }

    // Returns what follows the key on the first line that holds it, or an empty string if none
    // does, so a missing finding shows up as a failed comparison. The space added to the key keeps
    // "NOTICE figuras" from matching "NOTICE figuras_manchas".
    static std::string linha(const std::string &chave) {
        std::istringstream in(achados);
        for (std::string l; std::getline(in, l);) {
            // Searched for anywhere in the line, since the dump puts the opening tags of the page
            // in front of the first finding.
            const std::size_t onde = l.find(chave + " ");
            if (onde != std::string::npos) return l.substr(onde + chave.size() + 1);
        }
        return "";
    }
    // The chart's counts on the page `nome`, each against sweep.csv.
    static void conta_a_conta(const std::string &nome);

    // A fatal failure here keeps the test body from running, so a broken set-up is reported by its
    // cause and not by many empty findings.
    void SetUp() override {
        ASSERT_EQ(falha, "");
        ASSERT_NE(achados.find("DONE"), std::string::npos) << achados.substr(0, 2000) << "\n"
                                                           << le_arquivo(pasta + "/chromium.err");
    }
};
std::string PaginaVarredura::pasta;
std::string PaginaVarredura::achados;
std::string PaginaVarredura::falha;

} // namespace

TEST_F(PaginaVarredura, HoveringAPointShowsItsRowsExactlyAsTheTableHasThem) {
    for (const Pagina &p : paginas()) {
        if (!p.ambiente.empty()) continue; // a page of figures: below
        const std::vector<std::string> tabela =
            linhas(le_arquivo(pasta + "/" + p.nome + "/sweep.csv"));
        // Points along one side of the map: stride 20 gives 599 / 20 + 1 = 30, stride 60 gives 10
        // and stride 1 gives 600.
        const int lado = (599 / p.passo) + 1;
        for (const auto &[x, y] : p.pontos) {
            std::string esperado;
            for (int s = 0; s < p.sementes; s++) {
                // Rows are ordered by world, then by y, then by x. Integer division takes a pixel
                // to its stride cell: at stride 20, (95, 35) is column 4 of row 1, so i = 1 * 30 +
                // 4 = 34 in the first world, and each further world adds 900.
                const std::size_t i = static_cast<std::size_t>(s) * lado * lado +
                                      static_cast<std::size_t>(y / p.passo) * lado + x / p.passo;
                // The 1 skips the header. The bar matches what the test page puts in place of line
                // breaks, and at() throws if the table is too short.
                esperado += (s > 0 ? "|" : "") + tabela.at(i + 1);
            }
            // The finding holds the rows, a space, then the point's text with its spaces turned
            // into underscores. Cutting at the first space therefore leaves the rows, as long as
            // these contain no space.
            const std::string visto = linha("HOVER " + std::string(p.nome) + " " +
                                            std::to_string(x) + " " + std::to_string(y));
            EXPECT_EQ(visto.substr(0, visto.find(' ')), esperado)
                << p.nome << " at " << x << "," << y;
        }
    }
    // With several worlds the point's share of arrivals is said too.
    EXPECT_NE(linha("HOVER varios 0 0").find("_worlds"), std::string::npos)
        << linha("HOVER varios 0 0");
}

// On a page of figures, hovering a point shows how its walks ended in all its worlds and the
// fewest, mean (to a tenth, halves up) and most steps of its arrivals, each worked out here from
// sweep.csv; the same words go to the live region a screen reader announces.
TEST_F(PaginaVarredura, HoveringAPointOfAPageOfFiguresShowsItsFiguresFromTheTable) {
    int ha_de_cada_fim = 0, meias = 0, sem_chegada = 0;
    for (const Pagina &p : paginas()) {
        if (p.ambiente.empty() || std::string(p.nome) == "figuras_sem_tabela") continue;
        const std::vector<std::string> tabela =
            linhas(le_arquivo(pasta + "/" + p.nome + "/sweep.csv"));
        const int lado = (599 / p.passo) + 1;
        for (const auto &[x, y] : p.pontos) {
            std::uint64_t chegaram = 0, pararam = 0, ciclaram = 0, soma = 0;
            long menor = 0, maior = 0;
            for (int s = 0; s < p.sementes; s++) {
                const std::size_t i = static_cast<std::size_t>(s) * lado * lado +
                                      static_cast<std::size_t>(y / p.passo) * lado + x / p.passo;
                std::vector<std::string> c;
                std::stringstream campos(tabela.at(i + 1) + ",");
                for (std::string v; std::getline(campos, v, ',');)
                    c.push_back(v);
                const long passos = std::stol(c.at(6));
                if (c[5] == "arrived") {
                    menor = chegaram == 0 ? passos : std::min(menor, passos);
                    maior = chegaram == 0 ? passos : std::max(maior, passos);
                    chegaram++;
                    soma += static_cast<std::uint64_t>(passos);
                }
                pararam += c[5] == "stopped";
                ciclaram += c[5] == "cycles";
            }
            ha_de_cada_fim += chegaram > 0 && pararam > 0 && ciclaram > 0;
            sem_chegada += chegaram == 0;
            const std::string fins =
                std::to_string(p.sementes) + " worlds: " + std::to_string(chegaram) + " arrived, " +
                std::to_string(pararam) + " stopped, " + std::to_string(ciclaram) +
                (ciclaram == 1 ? " cycle" : " cycles");
            std::string passos = "no arrivals";
            if (chegaram > 0) {
                const std::uint64_t decimos = (20 * soma + chegaram) / (2 * chegaram);
                meias += (20 * soma) % (2 * chegaram) == chegaram;
                passos = "steps of the arrivals: fewest " + std::to_string(menor) + ", mean " +
                         std::to_string(decimos / 10) + "." + std::to_string(decimos % 10) +
                         ", most " + std::to_string(maior);
            }
            std::string esperado = "target " + std::to_string(x / p.passo * p.passo) + ",";
            esperado += std::to_string(y / p.passo * p.passo);
            esperado.append(": ").append(fins).append("; ").append(passos);
            esperado.append("|").append(fins).append("|").append(passos);
            EXPECT_EQ(linha("FIGURES " + std::string(p.nome) + " " + std::to_string(x) + " " +
                            std::to_string(y)),
                      esperado)
                << p.nome << " at " << x << "," << y;
        }
    }
    // The fixture has what shows a fault: a point with every end, a mean of an exact half, and
    // a point with no arrival.
    EXPECT_GT(ha_de_cada_fim, 0);
    EXPECT_GT(meias, 0);
    EXPECT_GT(sem_chegada, 0);
}

// A page of figures says so at its top, with how many walks and worlds and where the rows are;
// a page of rows says nothing of the kind.
TEST_F(PaginaVarredura, APageOfFiguresSaysSoAndWhereTheRowsAre) {
    EXPECT_EQ(linha("NOTICE figuras"),
              "These 14,400 walks are more than a page carries row by row: it shows each point's "
              "figures over its 4 worlds, and the rows are in sweep.csv.");
    EXPECT_EQ(linha("NOTICE figuras_sem_tabela"),
              "These 200 walks are more than a page carries row by row: it shows each point's "
              "figures over its 2 worlds; the rows were not kept (the sweep wrote no table).");
    EXPECT_EQ(linha("NOTICE varios"), "none");
    // Across patch counts, the figures are of the count whose map is shown.
    EXPECT_EQ(linha("NOTICE figuras_manchas"),
              "These 600 walks are more than a page carries row by row: it shows each point's "
              "figures over the 2 worlds of the patch count on the map, and the rows are in "
              "sweep.csv.");
}

TEST_F(PaginaVarredura, TheMapTheSummaryAndTheLegendAreThereAndNothingIsFetched) {
    for (const Pagina &p : paginas()) {
        EXPECT_EQ(linha("IMG " + std::string(p.nome)), "600x600") << p.nome;
        EXPECT_EQ(linha("RESOURCES " + std::string(p.nome)), "0") << p.nome;
        EXPECT_NE(linha("SUMMARY " + std::string(p.nome)).find(" walks: "), std::string::npos)
            << p.nome;
    }
    EXPECT_EQ(linha("SUMMARY um").rfind("900 walks: ", 0), 0u) << linha("SUMMARY um");
    // One world has no interval over worlds; several name how theirs were taken.
    EXPECT_EQ(linha("SUMMARY um").find("interval"), std::string::npos) << linha("SUMMARY um");
    EXPECT_EQ(linha("METHOD um").rfind("hidden ", 0), 0u);
    EXPECT_NE(linha("SUMMARY varios").find("; over the "), std::string::npos)
        << linha("SUMMARY varios");
    EXPECT_EQ(linha("METHOD varios")
                  .rfind("shown Each 95 % interval is that of the mean over the "
                         "worlds, by Student's t",
                         0),
              0u)
        << linha("METHOD varios");
    EXPECT_EQ(linha("SCALE um").rfind("Arrived, in steps: ", 0), 0u) << linha("SCALE um");
    EXPECT_NE(linha("SCALE varios").find("worlds in which the walk arrived: none all"),
              std::string::npos)
        << linha("SCALE varios");
}

TEST_F(PaginaVarredura, AStrideOnePageStaysUnderFourMegabytes) {
    struct stat st {};
    ASSERT_EQ(stat((pasta + "/fino/sweep.html").c_str(), &st), 0);
    // Megabytes of a million bytes. The page covers 600 by 600 walks, so the limit leaves about 11
    // bytes for each, everything else on the page included.
    EXPECT_LT(st.st_size, 4 * 1000 * 1000);
}

// Hovering a patch count on the chart shows that count's figures and its summary, each worked out
// here from sweep.csv; a page of one count has no chart.
TEST_F(PaginaVarredura, HoveringAPatchCountShowsItsFiguresFromTheTable) {
    // The finding gives the number of columns in the chart and whether its section is visible.
    EXPECT_EQ(linha("CHART um"), "0 false");
    // A page of figures keeps the chart as it is.
    for (const std::string nome : {"manchas", "figuras_manchas"}) {
        // Both pages go through the same checks, so the name is needed to tell which one failed.
        SCOPED_TRACE(nome);
        conta_a_conta(nome);
    }
}

void PaginaVarredura::conta_a_conta(const std::string &nome) {
    EXPECT_EQ(linha("CHART " + nome), "3 true");
    struct conta {
        std::uint64_t caminhadas = 0, chegaram = 0, pararam = 0, ciclaram = 0;
        std::vector<long> passos;
    };
    std::map<int, conta> contas;
    const std::vector<std::string> tabela = linhas(le_arquivo(pasta + "/" + nome + "/sweep.csv"));
    for (std::size_t i = 1; i < tabela.size(); i++) {
        std::vector<std::string> c;
        std::stringstream campos(tabela[i] + ",");
        for (std::string v; std::getline(campos, v, ',');)
            c.push_back(v);
        conta &k = contas[std::stoi(c.at(10))];
        k.caminhadas++;
        if (c[5] == "arrived") {
            k.chegaram++;
            k.passos.push_back(std::stol(c[6]));
        }
        k.pararam += c[5] == "stopped";
        k.ciclaram += c[5] == "cycles";
    }
    ASSERT_EQ(contas.size(), 3u);
    for (auto &[n, k] : contas) {
        const std::string visto = linha("COUNT " + nome + " " + std::to_string(n));
        std::sort(k.passos.begin(), k.passos.end());
        const std::size_t m = k.passos.size();
        const long soma = k.passos[(m - 1) / 2] + k.passos[m / 2];
        const std::string mediana = std::to_string(soma / 2) + (soma % 2 != 0 ? ".5" : "");
        const std::string resumo =
            std::to_string(k.caminhadas) + " walks: " + std::to_string(k.chegaram) + " arrived, " +
            std::to_string(k.pararam) + " stopped, " + std::to_string(k.ciclaram) +
            " cycles; median steps of the "
            "arrivals " +
            mediana;
        EXPECT_EQ(visto.rfind(std::to_string(n) + " patches (", 0), 0u) << visto;
        EXPECT_NE(visto.find("% of the ground covered), 2 worlds, " + std::to_string(k.caminhadas) +
                             " walks|arrived "),
                  std::string::npos)
            << visto;
        char parte[32];
        std::snprintf(parte, sizeof parte, "|arrived %.1f%%",
                      100.0 * static_cast<double>(k.chegaram) / static_cast<double>(k.caminhadas));
        EXPECT_NE(visto.find(parte), std::string::npos) << visto;
        EXPECT_EQ(visto.substr(visto.rfind('|') + 1)
                      .rfind(resumo + "; over the 2 worlds, mean and 95 % interval: arrived ", 0),
                  0u)
            << visto;
        // The table gives each end's share (the worlds' mean, here equal to the pooled share:
        // every world has as many walks) with its interval, then the summary.
        char celula[48];
        std::snprintf(celula, sizeof celula, "%d=%.1f %% (", n,
                      100.0 * static_cast<double>(k.chegaram) / static_cast<double>(k.caminhadas));
        EXPECT_NE(linha("TABLE " + nome).find(celula), std::string::npos)
            << celula << " in " << linha("TABLE " + nome);
        EXPECT_NE(linha("TABLE " + nome).find(")=" + resumo), std::string::npos)
            << linha("TABLE " + nome);
        if (n == 300) {
            EXPECT_EQ(linha("FOCUS " + nome), "true " + visto);
        }
    }
}
