// quelvanos-sweep as a process: its rows against the core's own walks in several worlds, the same
// files for any number of threads, shards joined by GNU parallel, --from, every bad option, a
// full disk, a stopping signal, and the progress line on a real pseudo-terminal.
#include "caminhada.h"
#include "inicio.h"
#include "mundo.h"
#include "pasta.h"
#include "picture.h"
#include "processo.h"
#include "varredura/mundo.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <pty.h>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const milliseconds kLimite(120000);

struct Resultado {
    int status = -1;
    std::string saida, erros;
};

Resultado roda(const std::vector<std::string> &argv,
               const std::vector<std::string> &ambiente = {}) {
    const std::string erros =
        ::testing::TempDir() + "quelvanos_sweep_" + std::to_string(getpid()) + ".err";
    Processo p(argv, ambiente, {Redirecao{2, erros}});
    const auto st = p.espera(kLimite);
    Resultado r;
    r.status = st ? codigo(*st) : -2;
    r.saida = p.saida();
    r.erros = le_arquivo(erros);
    unlink(erros.c_str());
    return r;
}

// A table cut as a researcher cuts one: the shell command `filtro` (awk, grep) run on the file
// `de`, its output into `para`; its status.
int filtra(const std::string &filtro, const std::string &de, const std::string &para) {
    std::string linha = filtro;
    linha.append(" '").append(de).append("' > '").append(para).append("'");
    return roda({"/bin/sh", "-c", linha}).status;
}

Resultado varre(const std::vector<std::string> &args,
                const std::vector<std::string> &ambiente = {}) {
    std::vector<std::string> argv{QUELVANOS_SWEEP_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return roda(argv, ambiente);
}

std::vector<std::string> linhas(const std::string &texto) {
    std::vector<std::string> l;
    std::istringstream in(texto);
    for (std::string s; std::getline(in, s);)
        l.push_back(s);
    return l;
}

std::vector<std::string> campos(const std::string &linha) {
    std::vector<std::string> c(1);
    for (char ch : linha) {
        if (ch == ',') {
            c.emplace_back();
        } else {
            c.back().push_back(ch);
        }
    }
    return c;
}

// A row's fields, a field in double quotes (a rule holding a comma) taken whole without them.
std::vector<std::string> campos_com_aspas(const std::string &linha) {
    std::vector<std::string> c(1);
    bool dentro = false;
    for (char ch : linha) {
        if (ch == '"') {
            dentro = !dentro;
        } else if (ch == ',' && !dentro) {
            c.emplace_back();
        } else {
            c.back().push_back(ch);
        }
    }
    return c;
}

// The row the core's own walk gives, in the world of that seed and patch count with the walk's
// two squares cleared.
std::string linha_do_nucleo(unsigned semente, int xi, int yi, int xf, int yf, int manchas) {
    static std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const Grade t = reinterpret_cast<Grade>(g.data());
    inicio::prepara_mundo(t, semente, xi, yi, xf, yf, manchas);
    const caminhada::desfecho d = caminhada::ate_o_fim(t, xi, yi, xf, yf);
    std::ostringstream s;
    s << semente << ',' << xi << ',' << yi << ',' << xf << ',' << yf << ','
      << caminhada::nome(d.como) << ',' << d.passos << ',' << d.x << ',' << d.y << ',';
    if (d.como == caminhada::fim::ciclo) s << d.periodo;
    // The length's billionths to thousandths, half up.
    const long long m = d.comprimento / 1000000 + (d.comprimento % 1000000 >= 500000 ? 1 : 0);
    char medidas[64];
    std::snprintf(medidas, sizeof medidas, "%lld.%03lld,%lld", m / 1000, m % 1000, d.vegetacao);
    s << ',' << manchas << ',' << medidas << ",program";
    return s.str();
}

const char *const kCabecalho =
    "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle,patches,length,"
    "vegetation,rule";

} // namespace

TEST(Varredor, EveryRowIsTheCoresWalkInEachWorld) {
    struct caso {
        std::vector<std::string> args;
        std::size_t linhas;
        std::size_t salto = 1; // every row, or every salto-th one held against the core
    };
    const caso casos[] = {
        // Every target from the program's start, three worlds.
        {{"--stride", "60", "--seeds", "86-88"}, 300},
        // Every start toward a target near the bottom edge, in world 5.
        {{"--vary", "start", "--target", "300,590", "--stride", "50", "--seed", "5"}, 144},
        // Every target from a start at the top edge.
        {{"--start", "3,7", "--stride", "75", "--seed", "4294967295"}, 64},
        // The known two-cell cycle, alone.
        {{"--vary", "none", "--target", "90,30"}, 1},
        // Worlds of 0, 150 and 300 patches, two seeds each: counts, then seeds, then points.
        {{"--patches", "0-300:150", "--seeds", "7-8", "--stride", "100"}, 216},
        // One patch; a thousand, every start; none and the most allowed, one walk each world.
        {{"--patches", "1", "--stride", "120", "--seed", "9"}, 25},
        {{"--patches", "1000", "--vary", "start", "--stride", "120"}, 25},
        {{"--patches", "0-100000:100000", "--vary", "none", "--seeds", "0-2"}, 6},
        // Every start at stride 9 (enough for the start sweep's memory of walked states) in a
        // world of 1000 patches, one row in 13 held against the core.
        {{"--patches", "1000", "--vary", "start", "--stride", "9", "--target", "500,200"},
         4489,
         13},
    };
    std::map<std::string, int> fins;
    for (const caso &k : casos) {
        const std::string d = pasta_nova("linhas");
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--out", d});
        const Resultado r = varre(args);
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_EQ(r.erros, "");
        const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
        ASSERT_EQ(l.size(), k.linhas + 1) << k.args[1];
        EXPECT_EQ(l[0], kCabecalho);
        std::vector<std::pair<int, unsigned>> mundos;
        for (std::size_t i = 1; i < l.size(); i++) {
            const std::vector<std::string> c = campos(l[i]);
            ASSERT_EQ(c.size(), 14u) << l[i];
            const auto semente = static_cast<unsigned>(std::stoul(c[0]));
            const int manchas = std::stoi(c[10]);
            if (i % k.salto == 0) {
                EXPECT_EQ(l[i], linha_do_nucleo(semente, std::stoi(c[1]), std::stoi(c[2]),
                                                std::stoi(c[3]), std::stoi(c[4]), manchas));
            }
            if (mundos.empty() || mundos.back() != std::make_pair(manchas, semente))
                mundos.emplace_back(manchas, semente);
            fins[c[5]]++;
        }
        // Each world's rows together, the worlds by count, then by seed.
        EXPECT_TRUE(std::is_sorted(mundos.begin(), mundos.end())) << k.args[1];
        const std::set<std::pair<int, unsigned>> distintos(mundos.begin(), mundos.end());
        EXPECT_EQ(distintos.size(), mundos.size()) << k.args[1];
        // One walk a world has a table and a summary, no map and no page; more than one patch
        // count, the chart.
        const bool um = std::find(k.args.begin(), k.args.end(), "none") != k.args.end();
        const bool contagens = std::set<int>{mundos.front().first, mundos.back().first}.size() > 1;
        EXPECT_EQ(foto(d).count("sweep.png"), um ? 0u : 1u);
        EXPECT_EQ(foto(d).count("sweep.html"), um ? 0u : 1u);
        EXPECT_EQ(foto(d).count("sweep.svg"), contagens ? 1u : 0u) << k.args[1];
        apaga(d);
    }
    // The sample held walks of all three ends.
    EXPECT_GT(fins["arrived"], 0);
    EXPECT_GT(fins["stopped"], 0);
    EXPECT_GT(fins["cycles"], 0);
}

// The fast paths take the square every walk clears around its start and its target (and their
// rows and columns of the decision table) as cases of their own; a fault there shows only for
// points other than the program's. Sweeps both ways around points all over the grid (corners,
// edges, the middle, the issue's 340,260), every row held against the plain walk in the world of
// its seed: the world made once, each walk on a copy of it with its own two squares cleared.
TEST(Varredor, EveryRowAroundTheClearedSquaresIsThePlainWalkForPointsAllOverTheGrid) {
    struct caso {
        const char *vary;
        const char *ponto;
        const char *stride;
        const char *semente;
    };
    const caso casos[] = {
        {"start", "340,260", "9", "87"},  {"start", "13,587", "11", "87"},
        {"start", "590,11", "11", "3"},   {"start", "299,300", "11", "87"},
        {"start", "5,5", "11", "11"},     {"target", "340,260", "11", "87"},
        {"target", "598,598", "11", "3"}, {"target", "30,570", "11", "87"},
    };
    std::vector<int> mundo(static_cast<std::size_t>(X) * Y * IT);
    std::vector<int> copia(mundo.size());
    for (const caso &k : casos) {
        SCOPED_TRACE(std::string(k.vary) + " " + k.ponto + " stride " + k.stride);
        const std::string d = pasta_nova("quadrados");
        const Resultado r =
            varre({"--vary", k.vary, k.vary[0] == 's' ? "--target" : "--start", k.ponto, "--stride",
                   k.stride, "--seed", k.semente, "--table", "csv", "--out", d});
        ASSERT_EQ(r.status, 0) << r.erros;
        const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
        ASSERT_GT(l.size(), 2900u);
        const auto semente = static_cast<unsigned>(std::stoul(k.semente));
        inicio::gera_mundo(reinterpret_cast<Grade>(mundo.data()), semente);
        int diferentes = 0;
        for (std::size_t i = 1; i < l.size(); i++) {
            const std::vector<std::string> c = campos(l[i]);
            ASSERT_EQ(c.size(), 14u) << l[i];
            const int xi = std::stoi(c[1]), yi = std::stoi(c[2]);
            const int xf = std::stoi(c[3]), yf = std::stoi(c[4]);
            std::copy(mundo.begin(), mundo.end(), copia.begin());
            const Grade t = reinterpret_cast<Grade>(copia.data());
            inicio::limpa_quadrados(t, xi, yi, xf, yf);
            const caminhada::desfecho fim = caminhada::ate_o_fim(t, xi, yi, xf, yf);
            std::ostringstream e;
            e << semente << ',' << xi << ',' << yi << ',' << xf << ',' << yf << ','
              << caminhada::nome(fim.como) << ',' << fim.passos << ',' << fim.x << ',' << fim.y
              << ',';
            if (fim.como == caminhada::fim::ciclo) e << fim.periodo;
            // The length's billionths to thousandths, half up; the vegetation; the rule.
            const long long m =
                fim.comprimento / 1000000 + (fim.comprimento % 1000000 >= 500000 ? 1 : 0);
            char medidas[64];
            std::snprintf(medidas, sizeof medidas, "%lld.%03lld,%lld", m / 1000, m % 1000,
                          fim.vegetacao);
            e << ",300," << medidas << ",program";
            if (l[i] != e.str() && ++diferentes <= 3)
                ADD_FAILURE() << "row " << i << ": " << l[i] << "\n  the plain walk: " << e.str();
        }
        EXPECT_EQ(diferentes, 0);
        apaga(d);
    }
}

TEST(Varredor, TheSummaryLineCountsTheEndsAndStderrStaysQuiet) {
    const std::string d = pasta_nova("resumo");
    const Resultado r = varre({"--stride", "30", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    // The numbers the known sweep has: 360 arrive, 39 stop at an edge, one cycles.
    EXPECT_EQ(r.saida.rfind("quelvanos-sweep: 400 walks: 360 arrived, 39 stopped, 1 cycle; "
                            "median steps of the arrivals ",
                            0),
              0u)
        << r.saida;
    EXPECT_NE(r.saida.find(" s; sweep.csv, sweep.png, summary.csv and sweep.html in " + d + "\n"),
              std::string::npos)
        << r.saida;
    // One world: no interval of a mean over worlds.
    EXPECT_EQ(r.saida.find("interval"), std::string::npos) << r.saida;
    EXPECT_EQ(std::count(r.saida.begin(), r.saida.end(), '\n'), 1);
    // Not a terminal: no progress line.
    EXPECT_EQ(r.erros, "");
    apaga(d);
}

TEST(Varredor, EveryFileIsTheSameForOneThreadAndForSeven) {
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"--stride", "7"},
             {"--stride", "20", "--seeds", "1-4"},
             {"--vary", "start"},
             // Enough starts for the threads to share a memory of walked states, in two worlds.
             {"--vary", "start", "--stride", "4", "--seeds", "5-6"},
             // Across patch counts: the counts' maps drawn on threads of their own, and the chart.
             {"--stride", "20", "--seeds", "1-2", "--patches", "0-300:150"}}) {
        std::map<std::string, std::string> fotos[2];
        for (int i = 0; i < 2; i++) {
            const std::string d = pasta_nova("jobs" + std::to_string(i));
            std::vector<std::string> a = args;
            a.insert(a.end(), {"--jobs", i == 0 ? "1" : "7", "--out", d});
            const Resultado r = varre(a);
            ASSERT_EQ(r.status, 0) << r.erros;
            fotos[i] = foto(d);
            apaga(d);
        }
        // sweep.svg only across patch counts.
        const bool contagens = std::find(args.begin(), args.end(), "--patches") != args.end();
        EXPECT_EQ(fotos[0].size(), contagens ? 5u : 4u);
        for (const auto &[nome, conteudo] : fotos[0]) {
            EXPECT_FALSE(conteudo.empty()) << nome;
            EXPECT_TRUE(fotos[1][nome] == conteudo) << nome << " differs for " << args[1];
        }
    }
}

// Threads the system will not start (an address space limit that holds a few stacks): the sweep
// runs on those that did, says so in one line, and writes the files any number of threads
// writes. Tighter, it may run out of memory altogether: then it says so, status 1, the folder as
// it was; never an abort. A sanitizer reserves more address space than any limit allows, so the
// sanitizer builds have no such test (rather than one that is always skipped).
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(Varredor, ThreadsThatCannotStartLeaveTheSweepToThoseThatDid) {
    const std::string d = pasta_nova("threads");
    const std::string solto = pasta_nova("threads_solto");
    ASSERT_EQ(varre({"--stride", "10", "--jobs", "1", "--out", solto}).status, 0);
    const auto esperado = foto(solto);
    auto sob_limite = [&](long kb, const std::vector<std::string> &args) {
        std::string linha =
            "ulimit -v " + std::to_string(kb) + " && exec '" + QUELVANOS_SWEEP_BIN + "'";
        for (const std::string &a : args)
            linha += " '" + a + "'";
        return roda({"/bin/sh", "-c", linha});
    };
    const Resultado r = sob_limite(300000, {"--stride", "10", "--jobs", "4096", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    // "quelvanos-sweep: 4096 threads asked for, N could start: the sweep ran on N\n", the same N.
    const std::string antes_n = "quelvanos-sweep: 4096 threads asked for, ";
    const std::string meio = " could start: the sweep ran on ";
    const std::size_t fim_n = r.erros.find(meio);
    ASSERT_EQ(r.erros.rfind(antes_n, 0), 0u) << r.erros;
    ASSERT_NE(fim_n, std::string::npos) << r.erros;
    const std::string n = r.erros.substr(antes_n.size(), fim_n - antes_n.size());
    EXPECT_FALSE(n.empty()) << r.erros;
    EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << r.erros;
    EXPECT_EQ(r.erros, antes_n + n + meio + n + "\n");
    EXPECT_TRUE(foto(d) == esperado);

    std::ofstream(d + "/sweep.csv") << "an older table\n";
    for (const long kb : {100000L, 60000L, 40000L}) {
        // As it is before this run: a looser limit before may have let its run write.
        const auto antes = foto(d);
        const Resultado t = sob_limite(kb, {"--stride", "1", "--jobs", "64", "--out", d});
        ASSERT_TRUE(t.status == 0 || t.status == 1) << kb << " KB: status " << t.status;
        if (t.status == 1) {
            EXPECT_EQ(t.erros.substr(t.erros.rfind("quelvanos-sweep: ")),
                      "quelvanos-sweep: out of memory\n")
                << t.erros;
            EXPECT_TRUE(foto(d) == antes) << kb << " KB";
        }
    }
    apaga(d);
    apaga(solto);
}
#endif

// Under a limit of the address space the outcome does not depend on --jobs: every form of the
// table is written whole and the same, on 1 to 15 threads asked for. zstd's workers are as many
// as the sweep's threads that started (at most 8), their memory taken before the first byte, and
// memory that will not hold them is met with fewer (under this limit 8 and 15 threads failed
// "zstd: Allocation error").
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(Varredor, UnderAMemoryLimitEveryTableIsWrittenOnAnyNumberOfThreads) {
    for (const auto &[forma, arquivo] :
         {std::pair<const char *, const char *>{"zstd", "sweep.csv.zst"},
          {"gzip", "sweep.csv.gz"},
          {"csv", "sweep.csv"}}) {
        const std::string solto = pasta_nova("limite_solto");
        ASSERT_EQ(varre({"--stride", "5", "--table", forma, "--out", solto}).status, 0);
        const std::string esperado = le_arquivo(solto + "/" + arquivo);
        apaga(solto);
        for (const char *jobs : {"1", "2", "4", "8", "15"}) {
            SCOPED_TRACE(std::string(forma) + " --jobs " + jobs);
            const std::string d = pasta_nova("limite_memoria");
            const Resultado r = roda({"/bin/sh", "-c", "ulimit -v 200000 && exec \"$0\" \"$@\"",
                                      QUELVANOS_SWEEP_BIN, "--stride", "5", "--table", forma,
                                      "--jobs", jobs, "--out", d});
            EXPECT_EQ(r.status, 0) << r.erros;
            EXPECT_TRUE(le_arquivo(d + "/" + arquivo) == esperado);
            apaga(d);
        }
    }
}
#endif

// The table compressed is the table: Debian's own zstd and gzip give back its bytes, whole and
// for a shard, and the map and the page stay the same; without a table the map and the page
// are still those of the sweep.
TEST(Varredor, TheTableCompressedOrLeftOutChangesNoOtherFile) {
    const std::string simples = pasta_nova("tabela_csv");
    ASSERT_EQ(varre({"--stride", "7", "--seeds", "3-4", "--out", simples}).status, 0);
    const auto esperado = foto(simples);
    const std::string parte = pasta_nova("tabela_parte");
    ASSERT_EQ(varre({"--stride", "7", "--seeds", "3-4", "--shard", "2/3", "--out", parte}).status,
              0);
    const std::string tabela_da_parte = foto(parte).at("sweep.csv");
    struct caso {
        const char *forma;
        const char *arquivo;    // the table's file, or "" for none
        const char *decodifica; // Debian's decoder, reading standard input
    };
    const caso casos[] = {
        {"zstd", "sweep.csv.zst", "zstd -dc"},
        {"gzip", "sweep.csv.gz", "gzip -dc"},
        {"csv", "sweep.csv", "cat"},
        {"none", "", ""},
    };
    for (const caso &k : casos) {
        for (const bool em_partes : {false, true}) {
            if (em_partes && std::string(k.forma) == "none") continue;
            const std::string d = pasta_nova("tabela_" + std::string(k.forma));
            std::vector<std::string> args{"--stride", "7",      "--seeds", "3-4",   "--table",
                                          k.forma,    "--jobs", "3",       "--out", d};
            if (em_partes) args.insert(args.end(), {"--shard", "2/3"});
            const Resultado r = varre(args);
            ASSERT_EQ(r.status, 0) << k.forma << ": " << r.erros;
            const auto f = foto(d);
            EXPECT_EQ(f.size(), em_partes                        ? 1u
                                : std::string(k.arquivo).empty() ? 3u
                                                                 : 4u)
                << k.forma;
            if (!em_partes) {
                EXPECT_TRUE(f.at("sweep.png") == esperado.at("sweep.png")) << k.forma;
                EXPECT_TRUE(f.at("sweep.html") == esperado.at("sweep.html")) << k.forma;
                EXPECT_TRUE(f.at("summary.csv") == esperado.at("summary.csv")) << k.forma;
            }
            const std::string nomes =
                std::string(k.arquivo).empty()
                    ? "sweep.png, summary.csv and sweep.html"
                    : std::string(k.arquivo) +
                          (em_partes ? "" : ", sweep.png, summary.csv and sweep.html");
            EXPECT_NE(r.saida.find("; " + nomes + " in "), std::string::npos) << r.saida;
            if (!std::string(k.arquivo).empty()) {
                const std::string decodificada = d + "/decoded";
                std::string comando = k.decodifica;
                comando += " < '" + d + "/";
                comando += k.arquivo;
                comando += "' > '" + decodificada + "'";
                ASSERT_EQ(std::system(comando.c_str()), 0) << k.forma;
                EXPECT_TRUE(le_arquivo(decodificada) ==
                            (em_partes ? tabela_da_parte : esperado.at("sweep.csv")))
                    << k.forma << (em_partes ? " shard" : "");
            }
            apaga(d);
        }
    }
    apaga(simples);
    apaga(parte);
}

// A compressed table as large as the sweep's buffers many times over (40,000 rows at stride 3,
// 360,000 at stride 1), on one thread and on eight: Debian's own zstd and gzip find every frame
// and member whole (-t) and give back the csv table's very bytes (-dc). A last frame left
// unflushed, which small tables never show, is "premature end" there.
TEST(Varredor, ALargeCompressedTableIsWholeToTheStandardTools) {
    for (const char *stride : {"3", "1"}) {
        const std::string simples = pasta_nova("grande_csv");
        ASSERT_EQ(varre({"--stride", stride, "--table", "csv", "--out", simples}).status, 0);
        const std::string csv = le_arquivo(simples + "/sweep.csv");
        apaga(simples);
        for (const char *jobs : {"1", "8"}) {
            for (const auto &[forma, arquivo, ferramenta] :
                 {std::tuple<const char *, const char *, const char *>{"zstd", "sweep.csv.zst",
                                                                       "zstd -q"},
                  {"gzip", "sweep.csv.gz", "gzip"}}) {
                SCOPED_TRACE(std::string(forma) + " stride " + stride + " jobs " + jobs);
                const std::string d = pasta_nova("grande");
                const Resultado r =
                    varre({"--stride", stride, "--table", forma, "--jobs", jobs, "--out", d});
                ASSERT_EQ(r.status, 0) << r.erros;
                const std::string tabela = std::string("'").append(d).append("/").append(arquivo);
                const std::string saida = d + "/decoded";
                std::string confere = ferramenta;
                confere.append(" -t ").append(tabela).append("'");
                EXPECT_EQ(std::system(confere.c_str()), 0);
                std::string decodifica = ferramenta;
                decodifica.append(" -dc ").append(tabela).append("' > '").append(saida).append("'");
                ASSERT_EQ(std::system(decodifica.c_str()), 0);
                const std::string lida = le_arquivo(saida);
                EXPECT_EQ(lida.size(), csv.size());
                EXPECT_TRUE(lida == csv);
                apaga(d);
            }
        }
    }
}

// The rows go to the table as they are walked: a table of twelve worlds at stride 1 (4.3 million
// rows; held to the end they would take over 130 MB more) peaks where a table of two does. The
// walks start at (0, 0), where they end at once: what is measured is the rows, not the walks.
TEST(Varredor, MemoryDoesNotGrowWithTheWorlds) {
    const std::string d = pasta_nova("memoria");
    long picos[2] = {};
    const char *sementes[2] = {"0-1", "0-11"};
    for (int i = 0; i < 2; i++) {
        const Resultado r = varre({"--stride", "1", "--seeds", sementes[i], "--start", "0,0",
                                   "--shard", "1/1", "--jobs", "4", "--out", d});
        ASSERT_EQ(r.status, 0) << r.erros;
        // The largest peak of the children reaped so far: the smaller sweep's, then the larger.
        rusage u{};
        ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &u), 0);
        picos[i] = u.ru_maxrss;
    }
    EXPECT_LT(picos[1], picos[0] + 24L * 1024) << picos[0] << " KB for two worlds";
    apaga(d);
}

// A sweep of more walks than a page carries row by row (45 worlds at stride 1, 16.2 million walks)
// writes its map and a page of each point's figures, and says so; the map is still every world's.
// 16 million walks take minutes under the thread sanitizer, so its build has no such test.
#if !defined(__SANITIZE_THREAD__)
TEST(Varredor, ASweepTooLargeForRowsHasAPageOfFiguresAndSaysSo) {
    const std::string d = pasta_nova("sem_pagina");
    // From (0, 0) the robot stands still at once (its boxes would leave the grid), so the walks
    // cost little beyond their rows, even in a sanitizer's build.
    const Resultado r = varre(
        {"--stride", "1", "--seeds", "0-44", "--start", "0,0", "--table", "none", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.erros, "quelvanos-sweep: 16200000 walks are more than a page carries row by row "
                       "(at most 16000000): sweep.html shows each point's figures over its 45 "
                       "worlds, and no table keeps the rows\n");
    EXPECT_NE(r.saida.find("; sweep.png, summary.csv and sweep.html in "), std::string::npos)
        << r.saida;
    const auto f = foto(d);
    ASSERT_EQ(f.size(), 3u);
    const Picture mapa = read_png(d + "/sweep.png");
    EXPECT_EQ(mapa.w, 600);
    EXPECT_EQ(mapa.h, 600);
    const std::string pagina = le_arquivo(d + "/sweep.html");
    EXPECT_NE(pagina.find(",\"walks\":16200000,"), std::string::npos);
    EXPECT_NE(pagina.find("\"points\":\""), std::string::npos);
    EXPECT_EQ(pagina.find("\"rows\":\""), std::string::npos);
    // Bounded by the points: a few bytes each, whatever the worlds.
    EXPECT_LT(pagina.size(), 8u * 1000 * 1000);
    apaga(d);
}
#endif

// The page carries a sweep's rows up to its limit of walks, that many included, and figures past
// it: 100 walks under a limit of 101, 100 and 99 (QUELVANOS_SWEEP_PAGE_ROWS, which only the suite
// sets, standing for the 16,000,000 of a real sweep), walked and drawn again from the table.
TEST(Varredor, ThePageCarriesTheRowsUpToItsLimitIncluded) {
    const std::string tabela = pasta_nova("limite_tabela");
    ASSERT_EQ(varre({"--stride", "60", "--out", tabela}).status, 0);
    for (const auto &[limite, linhas] :
         {std::pair<const char *, bool>{"101", true}, {"100", true}, {"99", false}}) {
        for (const bool da_tabela : {false, true}) {
            SCOPED_TRACE(std::string("limit ") + limite + (da_tabela ? " --from" : ""));
            const std::string d = pasta_nova("limite");
            const Resultado r = da_tabela
                                    ? varre({"--from", tabela + "/sweep.csv", "--out", d},
                                            {std::string("QUELVANOS_SWEEP_PAGE_ROWS=") + limite})
                                    : varre({"--stride", "60", "--out", d},
                                            {std::string("QUELVANOS_SWEEP_PAGE_ROWS=") + limite});
            ASSERT_EQ(r.status, 0) << r.erros;
            const std::string pagina = le_arquivo(d + "/sweep.html");
            EXPECT_EQ(pagina.find("\"rows\":\"") != std::string::npos, linhas);
            EXPECT_EQ(pagina.find("\"points\":\"") != std::string::npos, !linhas);
            EXPECT_EQ(r.erros.find("more than a page carries") != std::string::npos, !linhas)
                << r.erros;
            apaga(d);
        }
    }
    apaga(tabela);
}

// The page of figures is bounded by the points: over twelve worlds at stride 1 (4.3 million walks,
// whose rows packed would take over 50 MB more) it peaks where one over two worlds does. The limit
// of rows a page carries is set low, as only the suite does, so that both pages are of figures;
// without the table, what is measured is the map's and the page's accumulators.
TEST(Varredor, APageOfFiguresDoesNotGrowWithTheWorlds) {
    const std::string d = pasta_nova("memoria_figuras");
    long picos[2] = {};
    const char *sementes[2] = {"0-1", "0-11"};
    for (int i = 0; i < 2; i++) {
        // Each sweep's own peak, from the kernel's account of that child alone (not the largest
        // of every child this test has reaped).
        const std::string erros = d + "/erros";
        std::vector<std::string> args{
            QUELVANOS_SWEEP_BIN, "--stride", "1",      "--seeds", sementes[i], "--start", "0,0",
            "--table",           "none",     "--jobs", "4",       "--out",     d};
        std::vector<char *> argv;
        argv.reserve(args.size() + 1);
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The environment made before the fork, where nothing may allocate.
        std::vector<std::string> ambiente{"QUELVANOS_SWEEP_PAGE_ROWS=1000"};
        for (char **e = environ; *e != nullptr; e++)
            if (std::strncmp(*e, "QUELVANOS_SWEEP_PAGE_ROWS=", 26) != 0) ambiente.emplace_back(*e);
        std::vector<char *> envp;
        envp.reserve(ambiente.size() + 1);
        for (std::string &a : ambiente)
            envp.push_back(a.data());
        envp.push_back(nullptr);
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            const int fd = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int nulo = open("/dev/null", O_WRONLY);
            if (fd < 0 || nulo < 0 || dup2(fd, 2) < 0 || dup2(nulo, 1) < 0) _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        int st = 0;
        rusage u{};
        ASSERT_EQ(wait4(filho, &st, 0, &u), filho);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st << le_arquivo(erros);
        EXPECT_NE(le_arquivo(erros).find("sweep.html shows each point's figures"),
                  std::string::npos)
            << le_arquivo(erros);
        unlink(erros.c_str());
        EXPECT_NE(le_arquivo(d + "/sweep.html").find("\"points\":\""), std::string::npos);
        picos[i] = u.ru_maxrss;
    }
    EXPECT_LT(picos[1], picos[0] + 24L * 1024) << picos[0] << " KB for two worlds";
    apaga(d);
}

// Paired steps keep one count's steps of every rule: past 4,194,304 walks a count over all the
// rules (90,000 points in 24 worlds by two rules: 4,320,000) no rule is paired, within it (23
// worlds: 4,140,000) every rule is.
TEST(Varredor, PairedStepsOfSeveralRulesStayWithinOneRulesBound) {
    const std::string d = pasta_nova("pares_das_regras");
    for (const auto &[sementes, pareados] :
         std::vector<std::pair<std::string, bool>>{{"1-24", false}, {"1-23", true}}) {
        const Resultado r =
            varre({"--rule", "program", "--rule", "steer=off", "--stride", "2", "--seeds", sementes,
                   "--patches", "0-300:300", "--table", "none", "--out", d});
        ASSERT_EQ(r.status, 0) << r.erros;
        const std::vector<std::string> l = linhas(le_arquivo(d + "/summary.csv"));
        ASSERT_EQ(l.size(), 5u) << sementes;
        for (std::size_t i = 3; i < 5; i++) {
            const std::vector<std::string> c = campos(l[i]);
            ASSERT_EQ(c.size(), 27u);
            EXPECT_EQ(c[24].empty(), !pareados) << sementes << ": " << l[i];
        }
    }
    apaga(d);
}

// Across patch counts a page that cannot carry a map a count says so on stderr (and in the page);
// one that can says nothing.
TEST(Varredor, TooManyCountsForAMapEachAreSaid) {
    const std::string d = pasta_nova("mapas_das_contagens");
    struct caso {
        std::vector<std::string> args, ambiente;
        std::string erros;
    };
    const caso casos[] = {
        {{"--stride", "600", "--patches", "0-256", "--table", "none"},
         {},
         "quelvanos-sweep: sweep.html draws a map a patch count for at most 256 counts and "
         "4194304 counts times swept points, not 257 counts of 1 point: its map shows every "
         "count's worlds together\n"},
        {{"--stride", "600", "--patches", "0-255", "--table", "none"}, {}, ""},
        {{"--stride", "60", "--patches", "0-300:150", "--seeds", "1-2"}, {}, ""},
        // A page of figures carries fewer: 12 counts of 90,000 points.
        {{"--stride", "2", "--patches", "0-11", "--table", "none"},
         {"QUELVANOS_SWEEP_PAGE_ROWS=100"},
         "quelvanos-sweep: sweep.html draws a map a patch count for at most 256 counts and "
         "1048576 counts times swept points, not 12 counts of 90000 points: its map shows every "
         "count's worlds together\n"
         "quelvanos-sweep: 1080000 walks are more than a page carries row by row (at most 100): "
         "sweep.html shows each point's figures over its 12 worlds, and no table keeps the "
         "rows\n"},
    };
    for (const caso &k : casos) {
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--out", d});
        const Resultado r = varre(args, k.ambiente);
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_EQ(r.erros, k.erros) << k.args[3];
    }
    apaga(d);
}

// --from draws from a sweep's table the very page of figures the walked sweep drew, across patch
// counts too (its chart), and names the table it read as where the rows are; a limit the suite
// cannot read is a usage error, with nothing written.
TEST(Varredor, APageOfFiguresFromATableIsTheWalkedOne) {
    const std::string d = pasta_nova("figuras_from");
    const std::string e = d + "/from";
    mkdir(e.c_str(), 0755);
    const std::vector<std::string> limite{"QUELVANOS_SWEEP_PAGE_ROWS=100"};
    struct caso {
        std::vector<std::string> opcoes;
        std::string sobre; // the worlds the figures are over
    };
    // Across patch counts, the figures are each count's, as its map is.
    for (const caso &k :
         {caso{{"--stride", "40", "--seeds", "3-5"}, "its 3 worlds"},
          caso{{"--vary", "start", "--stride", "50", "--seeds", "1-2", "--patches", "0-300:300"},
               "the 2 worlds of each patch count"}}) {
        const std::vector<std::string> &opcoes = k.opcoes;
        std::vector<std::string> args = opcoes;
        args.insert(args.end(), {"--out", d});
        const Resultado r = varre(args, limite);
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_NE(r.erros.find("walks are more than a page carries row by row (at most 100): "
                               "sweep.html shows each point's figures over " +
                               k.sobre + ", the rows are in sweep.csv\n"),
                  std::string::npos)
            << r.erros;
        const std::string pagina = le_arquivo(d + "/sweep.html");
        ASSERT_NE(pagina.find("\"points\":\""), std::string::npos);
        EXPECT_NE(pagina.find(",\"table\":\"sweep.csv\"}"), std::string::npos);
        const Resultado de = varre({"--from", d + "/sweep.csv", "--out", e}, limite);
        ASSERT_EQ(de.status, 0) << de.erros;
        EXPECT_NE(
            de.erros.find("figures over " + k.sobre + ", the rows are in " + d + "/sweep.csv\n"),
            std::string::npos)
            << de.erros;
        EXPECT_EQ(le_arquivo(e + "/sweep.html"), pagina) << opcoes[1];
        EXPECT_EQ(le_arquivo(e + "/sweep.png"), le_arquivo(d + "/sweep.png")) << opcoes[1];
        // A table of another name is the one the page names.
        ASSERT_EQ(rename((d + "/sweep.csv").c_str(), (d + "/joined.csv").c_str()), 0);
        ASSERT_EQ(varre({"--from", d + "/joined.csv", "--out", e}, limite).status, 0);
        EXPECT_NE(le_arquivo(e + "/sweep.html").find(",\"table\":\"joined.csv\"}"),
                  std::string::npos);
    }
    // Each page has its own parts of the template and none of the other's, and no marker of
    // where they start is left in either.
    const Resultado filas = varre({"--stride", "40", "--seeds", "3-5", "--out", e});
    ASSERT_EQ(filas.status, 0) << filas.erros;
    const std::string de_filas = le_arquivo(e + "/sweep.html");
    const std::string de_figuras = le_arquivo(d + "/sweep.html");
    EXPECT_EQ(de_filas.find("perPoint"), std::string::npos);
    EXPECT_NE(de_filas.find("for a point's row of sweep.csv"), std::string::npos);
    EXPECT_NE(de_figuras.find("id=\"perPoint\""), std::string::npos);
    EXPECT_EQ(de_figuras.find("for a point's row of sweep.csv"), std::string::npos);
    for (const std::string *pagina : {&de_filas, &de_figuras})
        for (const char *marca : {"//@", "<!--@"})
            EXPECT_EQ(pagina->find(marca), std::string::npos) << marca;
    // A compressed table is named as it is written.
    const Resultado z = varre({"--stride", "40", "--table", "zstd", "--out", d}, limite);
    ASSERT_EQ(z.status, 0) << z.erros;
    EXPECT_NE(z.erros.find(" over its 1 world, the rows are in sweep.csv.zst\n"), std::string::npos)
        << z.erros;
    EXPECT_NE(le_arquivo(d + "/sweep.html").find(",\"table\":\"sweep.csv.zst\"}"),
              std::string::npos);
    const auto antes = foto(e);
    for (const char *mau :
         {"QUELVANOS_SWEEP_PAGE_ROWS=", "QUELVANOS_SWEEP_PAGE_ROWS=-1",
          "QUELVANOS_SWEEP_PAGE_ROWS=12x", "QUELVANOS_SWEEP_PAGE_ROWS=99999999999999999999"}) {
        const Resultado r = varre({"--stride", "40", "--out", e}, {mau});
        EXPECT_EQ(r.status, 2) << mau;
        EXPECT_EQ(r.saida, "") << mau;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
        EXPECT_EQ(
            r.erros.rfind("quelvanos-sweep: QUELVANOS_SWEEP_PAGE_ROWS takes a whole number", 0), 0u)
            << r.erros;
    }
    EXPECT_EQ(foto(e), antes);
    apaga(d);
}

// Shards of one world's sweep, of several, and of several patch counts: joined, they are the
// whole table, and --from draws from the joined table the very map, page and chart of the whole.
TEST(Varredor, ShardsRunByGnuParallelJoinIntoTheWholeTable) {
    if (system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (scripts/setup installs Debian's parallel)";
    for (const std::string &opcoes :
         {std::string("--stride 23 --seeds 86-87"),
          std::string("--stride 50 --seeds 3-4 --patches 0-600:300"),
          std::string("--stride 75 --seeds 3-4 --patches 0,50-400:x2,1000")}) {
        SCOPED_TRACE(opcoes);
        const std::string d = pasta_nova("shards");
        std::vector<std::string> args;
        std::istringstream palavras(opcoes);
        for (std::string a; palavras >> a;)
            args.push_back(a);
        args.insert(args.end(), {"--out", d});
        const Resultado inteira = varre(args);
        ASSERT_EQ(inteira.status, 0) << inteira.erros;
        const std::string tabela = le_arquivo(d + "/sweep.csv");
        // The recipe of docs/sweep.md, with local jobs instead of --sshlogin, and as there the
        // sweep found on PATH (which also keeps a build folder's spaces out of parallel's command
        // line).
        const std::string bin = QUELVANOS_SWEEP_BIN;
        std::string receita = "cd '" + d + "' && PATH='" + bin.substr(0, bin.rfind('/')) +
                              "':\"$PATH\" parallel --will-cite -j 4 'mkdir -p part{} && "
                              "quelvanos-sweep ";
        receita += opcoes;
        receita += " --shard {}/5 --out part{}' ::: 1 2 3 4 5 >/dev/null && "
                   "for k in 1 2 3 4 5; do if [ $k = 1 ]; then cat part$k/sweep.csv; "
                   "else tail -n +2 part$k/sweep.csv; fi; done > joined.csv";
        const Resultado r = roda({"/bin/bash", "-c", receita});
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_TRUE(le_arquivo(d + "/joined.csv") == tabela);
        // Each shard writes only its table, with the header.
        for (int k = 1; k <= 5; k++) {
            const auto f = foto(d + "/part" + std::to_string(k));
            EXPECT_EQ(f.size(), 1u);
            EXPECT_EQ(f.begin()->second.rfind(std::string(kCabecalho) + "\n", 0), 0u);
        }
        const std::string e = d + "/from";
        mkdir(e.c_str(), 0755);
        const Resultado de = varre({"--from", d + "/joined.csv", "--out", e});
        ASSERT_EQ(de.status, 0) << de.erros;
        const bool grafico = opcoes.find("--patches") != std::string::npos;
        EXPECT_TRUE(le_arquivo(e + "/sweep.png") == le_arquivo(d + "/sweep.png"));
        EXPECT_TRUE(le_arquivo(e + "/sweep.html") == le_arquivo(d + "/sweep.html"));
        if (grafico) {
            EXPECT_FALSE(le_arquivo(d + "/sweep.svg").empty());
            EXPECT_TRUE(le_arquivo(e + "/sweep.svg") == le_arquivo(d + "/sweep.svg"));
        }
        EXPECT_TRUE(le_arquivo(e + "/summary.csv") == le_arquivo(d + "/summary.csv"));
        EXPECT_EQ(foto(e).size(), grafico ? 4u : 3u);
        apaga(d);
    }
}

// Tables from before the rule column, and from before the patches column too: the program's rule
// (and worlds of 300 patches), drawn as the table of today is.
TEST(Varredor, FromLoadsTablesFromBeforeTheMeasuresAndThePatchesColumns) {
    const std::string d = pasta_nova("antiga");
    ASSERT_EQ(varre({"--stride", "50", "--seeds", "1-2", "--out", d}).status, 0);
    const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
    for (const int colunas : {3, 4}) {
        std::string antiga;
        for (const std::string &linha : l) {
            std::string sem = linha;
            for (int i = 0; i < colunas; i++)
                sem = sem.substr(0, sem.rfind(','));
            const std::string cortado = linha.substr(sem.size());
            if (l.front() == linha) {
                EXPECT_EQ(cortado, colunas == 3 ? ",length,vegetation,rule"
                                                : ",patches,length,vegetation,rule");
            } else {
                EXPECT_EQ(cortado.substr(cortado.rfind(',')), ",program");
                if (colunas == 4) {
                    EXPECT_EQ(cortado.substr(0, 5), ",300,");
                }
            }
            antiga += sem + "\n";
        }
        std::ofstream(d + "/antiga.csv", std::ios::binary) << antiga;
        const std::string e = pasta_nova("antiga_out");
        const Resultado r = varre({"--from", d + "/antiga.csv", "--out", e});
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_TRUE(le_arquivo(e + "/sweep.png") == le_arquivo(d + "/sweep.png")) << colunas;
        EXPECT_NE(le_arquivo(e + "/sweep.html").find("\"rule\":\"program\""), std::string::npos);
        EXPECT_TRUE(le_arquivo(e + "/summary.csv") == le_arquivo(d + "/summary.csv")) << colunas;
        EXPECT_EQ(foto(e).size(), 3u);
        apaga(e);
    }
    apaga(d);
}

namespace {

// The figures sweep.svg gives each patch count, read by libxml2: data-NAME of each column.
std::map<int, std::map<std::string, std::string>> colunas_do_grafico(const std::string &svg) {
    std::map<int, std::map<std::string, std::string>> r;
    xmlDoc *doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "sweep.svg", nullptr,
                                XML_PARSE_NONET);
    if (doc == nullptr) return r;
    std::vector<xmlNode *> pilha{xmlDocGetRootElement(doc)};
    while (!pilha.empty()) {
        xmlNode *n = pilha.back();
        pilha.pop_back();
        for (xmlNode *c = n->children; c != nullptr; c = c->next)
            if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
        xmlChar *classe = xmlGetProp(n, reinterpret_cast<const xmlChar *>("class"));
        const bool coluna =
            classe != nullptr && std::string(reinterpret_cast<char *>(classe)) == "count";
        xmlFree(classe);
        if (!coluna) continue;
        std::map<std::string, std::string> a;
        for (xmlAttr *p = n->properties; p != nullptr; p = p->next) {
            xmlChar *v = xmlNodeListGetString(doc, p->children, 1);
            a[reinterpret_cast<const char *>(p->name)] = reinterpret_cast<char *>(v);
            xmlFree(v);
        }
        r[std::stoi(a["data-patches"])] = a;
    }
    xmlFreeDoc(doc);
    return r;
}

} // namespace

// The chart's figures are the table's: for each count, each end's share over the three worlds
// (mean, lowest, highest) and the median steps of all its arrivals, worked out here from
// sweep.csv.
TEST(Varredor, TheChartsFiguresAreTheTables) {
    const std::string d = pasta_nova("grafico");
    const Resultado r =
        varre({"--patches", "0-1200:400", "--seeds", "1-3", "--stride", "60", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_NE(r.saida.find(" s; sweep.csv, sweep.png, sweep.svg, summary.csv and sweep.html in " +
                           d + "\n"),
              std::string::npos)
        << r.saida;
    struct conta {
        std::map<unsigned, std::map<std::string, double>> por_mundo;
        std::vector<long> passos;
    };
    std::map<int, conta> contas;
    const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
    for (std::size_t i = 1; i < l.size(); i++) {
        const std::vector<std::string> c = campos(l[i]);
        conta &k = contas[std::stoi(c[10])];
        std::map<std::string, double> &m = k.por_mundo[static_cast<unsigned>(std::stoul(c[0]))];
        m[c[5]] += 1;
        m["walks"] += 1;
        if (c[5] == "arrived") k.passos.push_back(std::stol(c[6]));
    }
    const auto grafico = colunas_do_grafico(le_arquivo(d + "/sweep.svg"));
    ASSERT_EQ(grafico.size(), 4u);
    ASSERT_EQ(contas.size(), 4u);
    for (auto &[manchas, k] : contas) {
        SCOPED_TRACE(std::to_string(manchas) + " patches");
        ASSERT_EQ(grafico.count(manchas), 1u);
        const auto &g = grafico.at(manchas);
        EXPECT_EQ(g.at("data-worlds"), "3");
        EXPECT_EQ(g.at("data-walks"), "300");
        for (const auto &[fim, nome] : std::map<std::string, std::string>{
                 {"arrived", "arrived"}, {"stopped", "stopped"}, {"cycles", "cycles"}}) {
            std::vector<double> partes;
            for (auto &[semente, m] : k.por_mundo)
                partes.push_back(m[fim] / m["walks"]);
            const double media = (partes[0] + partes[1] + partes[2]) / 3;
            EXPECT_NEAR(std::stod(g.at("data-" + nome)), media, 1e-12) << fim;
            EXPECT_NEAR(std::stod(g.at("data-" + nome + "-spread-low")),
                        *std::min_element(partes.begin(), partes.end()), 1e-12)
                << fim;
            EXPECT_NEAR(std::stod(g.at("data-" + nome + "-spread-high")),
                        *std::max_element(partes.begin(), partes.end()), 1e-12)
                << fim;
            // The mean's 95 % interval: Student's t at 97.5 % with two degrees of freedom.
            double q = 0;
            for (const double x : partes)
                q += (x - media) * (x - media);
            const double meia = 4.302652730 * std::sqrt(q / 2) / std::sqrt(3.0);
            EXPECT_NEAR(std::stod(g.at("data-" + nome + "-ci-low")), std::max(0.0, media - meia),
                        1e-8)
                << fim;
            EXPECT_NEAR(std::stod(g.at("data-" + nome + "-ci-high")), std::min(1.0, media + meia),
                        1e-8)
                << fim;
        }
        ASSERT_FALSE(k.passos.empty());
        std::sort(k.passos.begin(), k.passos.end());
        const std::size_t n = k.passos.size();
        const double mediana = (k.passos[(n - 1) / 2] + k.passos[n / 2]) / 2.0;
        EXPECT_EQ(std::stod(g.at("data-median-steps")), mediana);
        EXPECT_EQ(g.at("data-arrivals"), std::to_string(n));
        // Each world's covered share of its ground, counted here in its vegetation.
        double coberto = 0;
        std::vector<std::uint8_t> veg(static_cast<std::size_t>(X) * Y);
        for (const auto &[semente, m] : k.por_mundo) {
            varredura::gera_vegetacao(semente, manchas, veg.data());
            coberto += static_cast<double>(std::count_if(veg.begin(), veg.end(),
                                                         [](std::uint8_t c) { return c > 1; })) /
                       static_cast<double>(veg.size()) / 3;
        }
        EXPECT_NEAR(std::stod(g.at("data-covered")), coberto, 1e-12);
    }
    apaga(d);
}

// summary.csv recomputed from the table alone: per condition the counts, each world's shares and
// mean steps of its arrivals, their mean and its 95 % interval (Student's t from the published
// table, held within 0 and 1 for shares); and a sweep of one count says the same intervals on
// its summary line.
TEST(Varredor, TheSummaryFilesIntervalsAreTheTablesWorlds) {
    struct caso {
        std::vector<std::string> args;
        double t; // t at 97.5 % for the worlds of a count less one
        // When given, the rows awk keeps of the table, which is then drawn --from: a table of
        // some of the sweep's worlds, as a researcher cuts one.
        std::string corte;
    };
    const caso casos[] = {
        {{"--patches", "0-600:300", "--seeds", "1-5", "--stride", "60"}, 2.776445105, ""},
        {{"--vary", "none", "--target", "90,30", "--seeds", "0-11", "--patches", "600"},
         2.200985160,
         ""},
        {{"--vary", "start", "--stride", "75", "--seeds", "3-4"}, 12.706204736, ""},
        // Seeds 1, 3 and 4 of six, at two of the three counts; and the pairs of three seeds.
        {{"--patches", "0-1000:500", "--seeds", "1-6", "--stride", "60"},
         4.302652730,
         "($1 == 1 || $1 == 3 || $1 == 4) && $11 != 500"},
        {{"--vary", "pairs", "--pairs", "200", "--distance", "30-200", "--seeds", "1-9",
          "--patches", "0,300,1000,3000"},
         4.302652730,
         "$1 % 3 == 0"},
        // Several rules: one row per count and rule, each rule's from its own rows.
        {{"--rule", "program", "--rule", "box=7,steer=off", "--rule", "arrive=10", "--patches",
          "0-600:300", "--seeds", "1-4", "--stride", "75"},
         3.182446305,
         ""},
    };
    for (const caso &k : casos) {
        SCOPED_TRACE(k.args[1] + " " + k.corte);
        const std::string todo = pasta_nova("sumario_todo");
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--out", todo});
        Resultado r = varre(args);
        ASSERT_EQ(r.status, 0) << r.erros;
        std::string d = todo;
        if (!k.corte.empty()) {
            std::string awk = "awk -F, 'NR == 1 || (";
            awk.append(k.corte).append(")'");
            ASSERT_EQ(filtra(awk, todo + "/sweep.csv", todo + "/t.csv"), 0);
            d = pasta_nova("sumario");
            std::vector<std::string> de{"--from", todo + "/t.csv", "--out", d};
            if (k.args[1] == "pairs") de.insert(de.end(), {"--distance", "30-200"});
            r = varre(de);
            ASSERT_EQ(r.status, 0) << r.erros;
            ASSERT_EQ(rename((todo + "/t.csv").c_str(), (d + "/sweep.csv").c_str()), 0);
        }
        struct mundo {
            double walks = 0, arrived = 0, stopped = 0, cycles = 0, soma = 0;
        };
        // By condition: the patch count and the rule's place among the rules, in the table's
        // order.
        using condicao = std::pair<int, std::size_t>;
        std::map<condicao, std::map<unsigned, mundo>> por;
        std::map<condicao, std::vector<long>> passos;
        // Each arrival's steps by its count and its walk (seed, start and target).
        std::map<condicao, std::map<std::string, long>> chegadas;
        std::vector<std::string> regras;
        const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
        for (std::size_t i = 1; i < l.size(); i++) {
            const std::vector<std::string> c = campos_com_aspas(l[i]);
            ASSERT_EQ(c.size(), 14u) << l[i];
            if (std::find(regras.begin(), regras.end(), c[13]) == regras.end())
                regras.push_back(c[13]);
            const condicao q{std::stoi(c[10]),
                             static_cast<std::size_t>(
                                 std::find(regras.begin(), regras.end(), c[13]) - regras.begin())};
            if (c[5] == "arrived")
                chegadas[q][c[0] + "," + c[1] + "," + c[2] + "," + c[3] + "," + c[4]] =
                    std::stol(c[6]);
            mundo &m = por[q][static_cast<unsigned>(std::stoul(c[0]))];
            m.walks += 1;
            (c[5] == "arrived" ? m.arrived : c[5] == "stopped" ? m.stopped : m.cycles) += 1;
            if (c[5] == "arrived") {
                m.soma += std::stod(c[6]);
                passos[q].push_back(std::stol(c[6]));
            }
        }
        const std::vector<std::string> sl = linhas(le_arquivo(d + "/summary.csv"));
        ASSERT_EQ(sl.size(), por.size() + 1);
        const std::vector<std::string> cab = campos(sl[0]);
        // The rule's column only where there are several rules.
        EXPECT_EQ(sl[0], std::string(regras.size() > 1 ? "patches,rule," : "patches,") +
                             "worlds,walks,arrived,stopped,cycles,arrived_share,"
                             "arrived_share_ci_low,arrived_share_ci_high,stopped_share,"
                             "stopped_share_ci_low,stopped_share_ci_high,cycles_share,"
                             "cycles_share_ci_low,cycles_share_ci_high,median_steps,"
                             "worlds_with_arrivals,mean_steps,mean_steps_ci_low,mean_steps_ci_high,"
                             "covered_share,covered_share_ci_low,covered_share_ci_high,"
                             "paired_walks,paired_median_steps_before,paired_median_steps");
        // The mean and its interval of values, as summary.csv's three fields.
        const auto confere = [&](const std::map<std::string, std::string> &f,
                                 const std::string &nome, const std::vector<double> &v, double teto,
                                 double tolera) {
            double m = 0, q = 0;
            for (const double x : v)
                m += x / static_cast<double>(v.size());
            for (const double x : v)
                q += (x - m) * (x - m);
            const double meia = k.t * std::sqrt(q / static_cast<double>(v.size() - 1)) /
                                std::sqrt(static_cast<double>(v.size()));
            EXPECT_NEAR(std::stod(f.at(nome)), m, tolera) << nome;
            EXPECT_NEAR(std::stod(f.at(nome + "_ci_low")), std::max(0.0, m - meia), tolera) << nome;
            EXPECT_NEAR(std::stod(f.at(nome + "_ci_high")), std::min(teto, m + meia), tolera)
                << nome;
        };
        std::size_t i = 1;
        std::set<int> contagens;
        for (const auto &[q, mundos] : por)
            contagens.insert(q.first);
        for (auto &[q, mundos] : por) {
            const int manchas = q.first;
            std::map<std::string, std::string> f;
            const std::vector<std::string> c = campos_com_aspas(sl[i++]);
            ASSERT_EQ(c.size(), cab.size());
            for (std::size_t j = 0; j < c.size(); j++)
                f[cab[j]] = c[j];
            EXPECT_EQ(f["patches"], std::to_string(manchas));
            if (regras.size() > 1) {
                EXPECT_EQ(f["rule"], regras[q.second]);
            }
            EXPECT_EQ(f["worlds"], std::to_string(mundos.size()));
            std::vector<double> chegou, parou, ciclo, medios;
            double walks = 0, arrived = 0, stopped = 0, cycles = 0;
            for (const auto &[semente, m] : mundos) {
                walks += m.walks;
                arrived += m.arrived;
                stopped += m.stopped;
                cycles += m.cycles;
                chegou.push_back(m.arrived / m.walks);
                parou.push_back(m.stopped / m.walks);
                ciclo.push_back(m.cycles / m.walks);
                if (m.arrived > 0) medios.push_back(m.soma / m.arrived);
            }
            EXPECT_EQ(std::stod(f["walks"]), walks);
            EXPECT_EQ(std::stod(f["arrived"]), arrived);
            EXPECT_EQ(std::stod(f["stopped"]), stopped);
            EXPECT_EQ(std::stod(f["cycles"]), cycles);
            confere(f, "arrived_share", chegou, 1, 5.1e-7);
            confere(f, "stopped_share", parou, 1, 5.1e-7);
            confere(f, "cycles_share", ciclo, 1, 5.1e-7);
            EXPECT_EQ(f["worlds_with_arrivals"], std::to_string(medios.size()));
            std::vector<long> &p = passos[q];
            std::sort(p.begin(), p.end());
            if (p.empty()) {
                EXPECT_EQ(f["median_steps"], "");
            } else {
                EXPECT_EQ(std::stod(f["median_steps"]),
                          (p[(p.size() - 1) / 2] + p[p.size() / 2]) / 2.0);
            }
            if (medios.size() >= 2) confere(f, "mean_steps", medios, 1e9, 5.1e-5);
            // The ground each world covers, counted here in its vegetation.
            std::vector<double> cobertos;
            std::vector<std::uint8_t> veg(static_cast<std::size_t>(X) * Y);
            for (const auto &[semente, m] : mundos) {
                varredura::gera_vegetacao(semente, manchas, veg.data());
                cobertos.push_back(
                    static_cast<double>(std::count_if(veg.begin(), veg.end(),
                                                      [](std::uint8_t c) { return c > 1; })) /
                    static_cast<double>(veg.size()));
            }
            confere(f, "covered_share", cobertos, 1, 5.1e-7);
            // The walks that arrive both here and at the count before, and their medians.
            const auto mediana_de = [](std::vector<long> v) {
                std::sort(v.begin(), v.end());
                return (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2.0;
            };
            const auto aqui = chegadas.find(q);
            if (contagens.size() == 1 || manchas == *contagens.begin()) {
                EXPECT_EQ(f["paired_walks"], "");
            } else {
                // The same rule's walks at the count before.
                const condicao antes_de{*std::prev(contagens.find(manchas)), q.second};
                std::vector<long> antes, agora;
                for (const auto &[walk, steps] : chegadas.at(antes_de))
                    if (aqui->second.count(walk) != 0) {
                        antes.push_back(steps);
                        agora.push_back(aqui->second.at(walk));
                    }
                ASSERT_FALSE(antes.empty());
                EXPECT_EQ(f["paired_walks"], std::to_string(antes.size()));
                EXPECT_EQ(std::stod(f["paired_median_steps_before"]), mediana_de(antes));
                EXPECT_EQ(std::stod(f["paired_median_steps"]), mediana_de(agora));
            }
            // One count: the summary line gives the arrivals' interval to two decimals.
            if (por.size() == 1) {
                char parte[96];
                std::snprintf(parte, sizeof parte,
                              "; over the %zu worlds, mean and 95 %% interval: arrived %.2f %% (",
                              mundos.size(), 100 * std::stod(f["arrived_share"]));
                EXPECT_NE(r.saida.find(parte), std::string::npos) << r.saida;
            }
        }
        apaga(d);
        if (d != todo) apaga(todo);
    }
}

// The study's figure, as docs/sweep.md runs it but smaller: its caption says the setup and the
// version, both bands are there for each end, the cycles have their panel, and the x axis is
// marked at each count swept.
TEST(Varredor, TheStudysFigureRedrawnSmallerDescribesItself) {
    const std::string d = pasta_nova("estudo");
    const Resultado r =
        varre({"--stride", "60", "--patches", "0-100:50", "--seeds", "0-2", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::string svg = le_arquivo(d + "/sweep.svg");
    for (const std::string &t :
         {std::string(
              ">Every target at stride 60 (100 a world) from the start (16, 300); 100 walks "
              "in each of 3 worlds (seeds 0 to 2)<"),
          std::string(">at each of 3 patch counts (0, 50 and 100), 300 walks a count; drawn by "
                      "quelvanos-sweep " QUELVANOS_VERSION "<"),
          std::string("dark band: 95 % confidence interval of the mean"),
          std::string("light band: lowest to highest across the worlds"),
          std::string("class=\"grid-yc\""), std::string("walks that arrive (the others are not")})
        EXPECT_NE(svg.find(t), std::string::npos) << t;
    for (const char *fim : {"chegou", "parou", "ciclo"}) {
        EXPECT_NE(svg.find("class=\"banda " + std::string(fim) + "\""), std::string::npos) << fim;
        EXPECT_NE(svg.find("class=\"banda intervalo " + std::string(fim) + "\""), std::string::npos)
            << fim;
    }
    std::set<std::string> marcas;
    for (std::size_t i = svg.find("class=\"tick-x\" data-value=\""); i != std::string::npos;
         i = svg.find("class=\"tick-x\" data-value=\"", i + 1)) {
        const std::size_t de = i + std::strlen("class=\"tick-x\" data-value=\"");
        marcas.insert(svg.substr(de, svg.find('"', de) - de));
    }
    EXPECT_EQ(marcas, (std::set<std::string>{"0", "50", "100"}));
    apaga(d);
}

TEST(Varredor, FromRefusesATableThatIsNotAWholeSweep) {
    const std::string d = pasta_nova("from");
    ASSERT_EQ(varre({"--stride", "50", "--out", d}).status, 0);
    const std::string tabela = le_arquivo(d + "/sweep.csv");
    struct caso {
        const char *o_que;
        std::string conteudo;
    };
    const caso casos[] = {
        {"its first half", tabela.substr(0, tabela.find('\n', tabela.size() / 2) + 1)},
        {"an empty file", ""},
        {"a table with a walk of another world",
         [&] {
             std::string t = tabela;
             t.replace(t.find("\n87,") + 1, 3, "88,");
             return t;
         }()},
    };
    const std::string e = pasta_nova("from_out");
    for (const caso &k : casos) {
        std::ofstream(d + "/t.csv", std::ios::binary) << k.conteudo;
        const Resultado r = varre({"--from", d + "/t.csv", "--out", e});
        EXPECT_EQ(r.status, 1) << k.o_que;
        EXPECT_EQ(r.erros.rfind("quelvanos-sweep: " + d + "/t.csv: ", 0), 0u) << r.erros;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
        EXPECT_TRUE(foto(e).empty()) << k.o_que;
    }
    const Resultado falta = varre({"--from", d + "/missing.csv", "--out", e});
    EXPECT_EQ(falta.status, 1);
    EXPECT_NE(falta.erros.find("No such file or directory"), std::string::npos) << falta.erros;
    apaga(d);
    apaga(e);
}

// A table of --vary none (one walk a world, all from one start to one target) is refused for what
// it is, not as a stride-600 sweep with its walk in the wrong place ("line 2 should be the walk of
// seed 0 from 16,300 to 0,0"), however many worlds and counts it has; one of a stride-600 sweep,
// to or from 0,0, is drawn.
TEST(Varredor, FromRefusesATableOfVaryNoneForWhatItIs) {
    const std::vector<std::vector<std::string>> planos{
        {"--seeds", "0-9"},
        {"--seed", "5", "--target", "90,30"},
        {"--seeds", "0-3", "--patches", "0-300:150"},
    };
    const std::string e = pasta_nova("vary_none_out");
    for (const std::vector<std::string> &plano : planos) {
        SCOPED_TRACE(plano[0] + " " + plano[1]);
        const std::string d = pasta_nova("vary_none");
        std::vector<std::string> args{"--vary", "none", "--out", d};
        args.insert(args.end(), plano.begin(), plano.end());
        ASSERT_EQ(varre(args).status, 0);
        const std::string alvo = plano.size() > 3 && plano[2] == "--target" ? plano[3] : "530,280";
        for (const char *vary : {"target", "start"}) {
            const Resultado r = varre({"--from", d + "/sweep.csv", "--vary", vary, "--out", e});
            EXPECT_EQ(r.status, 1) << r.erros;
            std::string esperado = "quelvanos-sweep: " + d;
            esperado += "/sweep.csv: line 2 is a walk from 16,300 to " + alvo;
            esperado += " in each world, as --vary none writes: --from draws a map, which such a "
                        "table has not (one walk a world that it draws is a sweep at stride 600, ";
            esperado += std::string(vary) == "target" ? "to" : "from";
            esperado += " 0,0)\n";
            EXPECT_EQ(r.erros, esperado);
            EXPECT_TRUE(foto(e).empty());
        }
        apaga(d);
    }
    const std::string d = pasta_nova("stride_600");
    ASSERT_EQ(varre({"--stride", "600", "--seeds", "0-9", "--out", d}).status, 0);
    EXPECT_EQ(varre({"--from", d + "/sweep.csv", "--out", e}).status, 0);
    apaga(d);
    apaga(e);
}

TEST(Varredor, EveryBadOptionIsOneLineWithStatusTwoAndWritesNothing) {
    const std::string d = pasta_nova("uso");
    struct caso {
        std::vector<std::string> args;
        const char *diz;
    };
    const caso casos[] = {
        {{"--stride", "0"}, "--stride"},
        {{"--stride", "601"}, "--stride"},
        {{"--stride", "ten"}, "--stride"},
        {{"--seeds", "9-3"}, "--seeds"},
        {{"--seeds", "3"}, "--seeds"},
        {{"--seeds", "0-4294967296"}, "--seeds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "3", "--seeds", "1-2"}, "--seed"},
        {{"--start", "600,0"}, "--start"},
        {{"--start", "-1,0"}, "--start"},
        {{"--target", "10"}, "--target"},
        {{"--vary", "none", "--target", "10,10,10"}, "--target"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--shard", "0/3"}, "--shard"},
        {{"--shard", "4/3"}, "--shard"},
        {{"--shard", "1/0"}, "--shard"},
        {{"--vary", "both"}, "--vary"},
        {{"--vary", "start", "--start", "1,1"}, "--start"},
        {{"--target", "1,1"}, "--target"},
        {{"--from", "x.csv", "--stride", "5"}, "--stride"},
        {{"--from", "x.csv", "--vary", "none"}, "--vary none"},
        {{"--from", "x.csv", "--shard", "1/2"}, "--shard"},
        {{"--table", "xz"}, "--table"},
        {{"--axis", "seeds"}, "--axis"},
        {{"--table", "none", "--vary", "none"}, "--table none"},
        {{"--table", "none", "--shard", "1/2"}, "--table none"},
        {{"--from", "x.csv", "--table", "zstd"}, "--table"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"sweep.csv"}, "sweep.csv"},
        {{"--stride"}, "--stride"},
        {{"--patches", "-1"}, "--patches"},
        {{"--patches", "100001"}, "--patches"},
        {{"--patches", "0-100001"}, "--patches"},
        {{"--patches", "300-200"}, "--patches"},
        {{"--patches", "0-300:0"}, "--patches"},
        {{"--patches", "0-300:"}, "--patches"},
        {{"--patches", "many"}, "--patches"},
        {{"--patches", "1.5"}, "--patches"},
        {{"--patches="}, "--patches"},
        {{"--from", "x.csv", "--patches", "300"}, "--patches"},
        // Every key of a rule, and the rule as a whole, named where it is refused.
        {{"--rule", "box=4"}, "box"},
        {{"--rule", "box=17"}, "box"},
        {{"--rule", "step=0"}, "step"},
        {{"--rule", "box=3,step=5"}, "step"},
        {{"--rule", "arrive=51"}, "arrive"},
        {{"--rule", "headings=up"}, "headings"},
        {{"--rule", "reversal=maybe"}, "reversal"},
        {{"--rule", "aim=back"}, "aim"},
        {{"--rule", "steer=no"}, "steer"},
        {{"--rule", "speed=2"}, "speed"},
        {{"--rule", "box=5,box=7"}, "box"},
        {{"--rule", "box"}, "box"},
        {{"--rule", ""}, "--rule"},
        {{"--rule", "program", "--rule", "box=5,step=5"}, "twice"},
        {{"--rule", "steer=off", "--rule", "steer=off"}, "twice"},
        {{"--from", "x.csv", "--rule", "box=7"}, "--rule"},
        // Counts out of order or repeated, and a geometric series that cannot grow.
        {{"--patches", "300,100"}, "increasing order"},
        {{"--patches", "0-300,300"}, "increasing order"},
        {{"--patches", "1-9:x1.2"}, "repeats the count 1"},
        {{"--patches", "0-900:x3"}, "from 1 or more"},
        {{"--patches", "1-900:x1"}, "--patches"},
        // Random pairs: each of their options missing, out of range, or with what has no place.
        {{"--vary", "pairs", "--distance", "5-9"}, "needs --pairs"},
        {{"--vary", "pairs", "--pairs", "5"}, "needs --distance"},
        {{"--vary", "pairs", "--pairs", "0", "--distance", "5-9"}, "--pairs"},
        {{"--vary", "pairs", "--pairs", "1000001", "--distance", "5-9"}, "--pairs"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "9-5"}, "--distance"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "9"}, "--distance"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "831-900"}, "lie so far apart"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "5-9", "--stride", "3"}, "--stride"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "5-9", "--start", "3,3"}, "--start"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "5-9", "--target", "3,3"}, "--target"},
        {{"--vary", "pairs", "--pairs", "5", "--distance", "5-9", "--table", "none"},
         "--table none"},
        {{"--pairs", "5"}, "only with --vary pairs"},
        {{"--distance", "5-9"}, "only with --vary pairs"},
        {{"--from", "x.csv", "--pairs", "5"}, "--pairs"},
        {{"--from", "x.csv", "--distance", "831-900"}, "lie so far apart"},
        // 2^64 + 158,384 walks, and 2^64 exactly: past what the rows are counted in, with and
        // without a shard (which wrapped to "shard 1/1: 158384 walks").
        {{"--stride", "2", "--patches", "0-74720", "--seeds", "0-2743055138", "--shard", "1/1"},
         "more walks than a sweep can count"},
        {{"--stride", "2", "--patches", "0-74720", "--seeds", "0-2743055138"},
         "more walks than a sweep can count"},
        {{"--stride", "1", "--patches", "0-99999:2", "--seeds", "0-4294967295"},
         "more walks than a sweep can count"},
    };
    for (const caso &k : casos) {
        std::vector<std::string> args = k.args;
        args.insert(args.begin(), {"--out", d});
        const Resultado r = varre(args);
        const std::string como = k.args[0] + (k.args.size() > 1 ? " " + k.args[1] : "");
        EXPECT_EQ(r.status, 2) << como << ": " << r.erros;
        EXPECT_EQ(r.saida, "") << como;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << como << ": " << r.erros;
        EXPECT_EQ(r.erros.rfind("quelvanos-sweep: ", 0), 0u) << como << ": " << r.erros;
        EXPECT_NE(r.erros.find(k.diz), std::string::npos) << como << ": " << r.erros;
        EXPECT_TRUE(foto(d).empty()) << como;
    }
    const Resultado ajuda = varre({"--help"});
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_NE(ajuda.saida.find("--shard K/N"), std::string::npos);
    apaga(d);
}

TEST(Varredor, AnOutThatIsNotAnExistingFolderFailsWithTheFolderAndTheReason) {
    const std::string d = pasta_nova("sem_pasta");
    std::ofstream(d + "/file") << "not a folder\n";
    struct caso {
        std::string pasta;
        const char *motivo;
    };
    const caso casos[] = {
        {d + "/missing", "No such file or directory"},
        {d + "/file", "Not a directory"},
    };
    for (const caso &k : casos) {
        const auto antes = foto(d);
        const Resultado r = varre({"--stride", "100", "--out", k.pasta});
        EXPECT_EQ(r.status, 1) << k.pasta;
        EXPECT_EQ(r.saida, "");
        EXPECT_EQ(r.erros, "quelvanos-sweep: " + k.pasta + ": " + k.motivo +
                               " (--out takes an existing folder)\n");
        EXPECT_TRUE(foto(d) == antes) << k.pasta;
    }
    apaga(d);
}

TEST(Varredor, AFullDiskFailsWithTheFileAndTheReasonAndLeavesTheFolderAsItWas) {
    const std::string d = pasta_nova("cheio");
    if (mount("tmpfs", d.c_str(), "tmpfs", 0, "size=256k") != 0) {
        const int erro = errno;
        apaga(d);
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(erro)
                     << "); the test needs root, as CI has";
    }
    // An older sweep is there: it must stay, byte for byte.
    std::ofstream(d + "/sweep.csv") << "an older table\n";
    std::ofstream(d + "/sweep.png") << "an older map\n";
    const auto antes = foto(d);
    const Resultado r = varre({"--stride", "2", "--out", d});
    EXPECT_EQ(r.status, 1) << r.saida;
    EXPECT_EQ(r.erros, "quelvanos-sweep: " + d + "/sweep.csv: No space left on device\n");
    EXPECT_EQ(r.saida, "");
    EXPECT_TRUE(foto(d) == antes);
    umount(d.c_str());
    apaga(d);
}

TEST(Varredor, AStoppingSignalLeavesTheFolderAsItWas) {
    const std::string d = pasta_nova("sinal");
    for (const int s : {SIGTERM, SIGINT}) {
        Processo p(
            {QUELVANOS_SWEEP_BIN, "--stride", "1", "--seeds", "1-40", "--jobs", "2", "--out", d});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        p.sinal(s);
        const auto st = p.espera(kLimite);
        ASSERT_TRUE(st.has_value());
        EXPECT_TRUE(WIFSIGNALED(*st) && WTERMSIG(*st) == s) << "status " << *st;
        EXPECT_TRUE(foto(d).empty());
    }
    apaga(d);
}

// Each file is synced while the next ones are made: a sync that fails (the table's while the map
// is drawn and encoded, the map's while the page is written, the page's last) fails the run with
// that file and the reason, status 1, and leaves the folder as it was; a stopping signal during a
// sync ends the run by that signal, the folder as it was.
TEST(Varredor, ASyncThatFailsOrASignalWhileTheOthersAreMadeLeavesTheFolderAsItWas) {
    const struct {
        const char *arquivo;
        const char *tabela;
        int sinal; // 0: the sync fails
    } casos[] = {
        {"sweep.csv", "csv", 0},       {"sweep.csv.gz", "gzip", 0},   {"sweep.png", "csv", 0},
        {"sweep.html", "csv", 0},      {"sweep.csv", "csv", SIGTERM}, {"sweep.png", "none", SIGINT},
        {"sweep.html", "csv", SIGHUP},
    };
    for (const auto &k : casos) {
        const std::string d = pasta_nova("sync");
        std::ofstream(d + "/sweep.csv") << "an older table\n";
        std::ofstream(d + "/sweep.png") << "an older map\n";
        const auto antes = foto(d);
        const std::string quando = std::string(k.arquivo) + " " + std::to_string(k.sinal);
        const Resultado r = varre({"--stride", "3", "--table", k.tabela, "--out", d},
                                  {pre_carga(QUELVANOS_COMMIT_LENTO),
                                   std::string("QUELVANOS_COMMIT_FSYNC=") + k.arquivo,
                                   "QUELVANOS_COMMIT_FSYNC_ESPERA=100",
                                   "QUELVANOS_COMMIT_FSYNC_SINAL=" + std::to_string(k.sinal)});
        if (k.sinal == 0) {
            EXPECT_EQ(r.status, 1) << quando;
            EXPECT_EQ(r.erros,
                      "quelvanos-sweep: " + d + "/" + k.arquivo + ": Input/output error\n");
        } else {
            EXPECT_EQ(r.status, -1000 - k.sinal) << quando;
            EXPECT_EQ(r.erros, "") << quando;
        }
        EXPECT_EQ(r.saida, "") << quando;
        EXPECT_TRUE(foto(d) == antes) << quando;
        apaga(d);
    }
}

TEST(Varredor, OnATerminalAProgressLineCountsTheWalksAndLeavesTheLineClear) {
    const std::string d = pasta_nova("terminal");
    ASSERT_EQ(varre({"--stride", "50", "--out", d}).status, 0);
    struct caso {
        const char *o_que;
        std::vector<std::string> args;
        std::uint64_t total; // walks the line counts to; 0: nothing on the terminal at all
    };
    const caso casos[] = {
        // About a second of walks on one thread: the line is redrawn while they run.
        {"a sweep", {"--stride", "1", "--jobs", "1"}, 360000},
        {"a shard", {"--stride", "1", "--seeds", "1-3", "--jobs", "1", "--shard", "2/3"}, 360000},
        // Drawing from a table walks nothing.
        {"--from", {"--from", d + "/sweep.csv"}, 0},
    };
    for (const caso &k : casos) {
        int mestre = -1, escravo = -1;
        ASSERT_EQ(openpty(&mestre, &escravo, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
        // Raw, so the bytes read are the bytes written (no newline translation).
        termios modo{};
        ASSERT_EQ(tcgetattr(escravo, &modo), 0);
        cfmakeraw(&modo);
        ASSERT_EQ(tcsetattr(escravo, TCSANOW, &modo), 0);
        const std::string terminal = ttyname(escravo);
        const std::string e = pasta_nova("terminal_out");
        std::vector<std::string> argv{QUELVANOS_SWEEP_BIN};
        argv.insert(argv.end(), k.args.begin(), k.args.end());
        argv.insert(argv.end(), {"--out", e});

        // The terminal is read all along, so the sweep never waits on a full one.
        std::string tela;
        std::atomic<bool> acabou{false};
        std::thread leitor([&] {
            char buf[4096];
            for (;;) {
                pollfd p{mestre, POLLIN, 0};
                const int pronto = poll(&p, 1, 50);
                if (pronto > 0) {
                    const ssize_t n = read(mestre, buf, sizeof buf);
                    if (n <= 0) break;
                    tela.append(buf, static_cast<std::size_t>(n));
                } else if (acabou) {
                    break;
                }
            }
        });
        Processo p(argv, {}, {Redirecao{2, terminal}});
        const auto st = p.espera(kLimite);
        acabou = true;
        leitor.join();
        close(escravo);
        close(mestre);
        ASSERT_TRUE(st.has_value()) << k.o_que;
        EXPECT_EQ(codigo(*st), 0) << k.o_que << ": " << tela;
        // The summary still goes to standard output alone.
        EXPECT_EQ(p.saida().rfind("quelvanos-sweep: ", 0), 0u) << p.saida();
        EXPECT_EQ(std::count(p.saida().begin(), p.saida().end(), '\n'), 1) << p.saida();
        apaga(e);
        if (k.total == 0) {
            EXPECT_EQ(tela, "") << k.o_que;
            continue;
        }
        // Each redraw returns to the line's start and says how many walks are done of all; the
        // last says all of them, then the line is cleared for whatever the shell prints next.
        const std::string fim = "\r\033[K";
        ASSERT_GE(tela.size(), fim.size()) << k.o_que;
        EXPECT_EQ(tela.substr(tela.size() - fim.size()), fim) << k.o_que;
        EXPECT_EQ(tela.find('\n'), std::string::npos) << k.o_que;
        // The redraws follow one another with nothing between or after them, each
        // "\rquelvanos-sweep: N of M walks". (Read by hand: GCC 12 warns inside <regex>.)
        std::vector<std::uint64_t> contas;
        const std::string corpo = tela.substr(0, tela.size() - fim.size());
        const char *lido = corpo.data();
        const char *const ate = corpo.data() + corpo.size();
        // Reads `texto` and then a number at `lido`, moving past both; false if they are not there.
        auto le = [&](const std::string &texto, std::uint64_t &numero) {
            if (std::string_view(lido, static_cast<std::size_t>(ate - lido)).rfind(texto, 0) != 0)
                return false;
            const auto r = std::from_chars(lido + texto.size(), ate, numero);
            if (r.ec != std::errc()) return false;
            lido = r.ptr;
            return true;
        };
        const std::string walks = " walks";
        while (lido < ate) {
            std::uint64_t feitas = 0, todas = 0;
            ASSERT_TRUE(le("\rquelvanos-sweep: ", feitas) && le(" of ", todas))
                << k.o_que << ": nothing else on the line: " << corpo;
            ASSERT_EQ(std::string_view(lido, static_cast<std::size_t>(ate - lido)).rfind(walks, 0),
                      0u)
                << k.o_que << ": " << corpo;
            lido += walks.size();
            EXPECT_EQ(todas, k.total) << k.o_que;
            contas.push_back(feitas);
        }
        ASSERT_GE(contas.size(), 2u) << k.o_que << ": " << corpo;
        EXPECT_TRUE(std::is_sorted(contas.begin(), contas.end())) << k.o_que;
        EXPECT_LT(contas.front(), k.total) << k.o_que << ": no line while the walks ran";
        EXPECT_EQ(contas.back(), k.total) << k.o_que;
    }
    apaga(d);
}

// The chart is the same whatever becomes of the table (plain, compressed, left out) and for any
// number of threads: the worlds' figures are gathered from the rows as they are handed over.
TEST(Varredor, TheChartIsTheSameForAnyTableAndAnyThreads) {
    std::map<std::string, std::string> graficos;
    for (const std::vector<std::string> &extra :
         std::vector<std::vector<std::string>>{{"--jobs", "1"},
                                               {"--jobs", "7"},
                                               {"--table", "none", "--jobs", "3"},
                                               {"--table", "zstd"},
                                               {"--vary", "start", "--jobs", "5"},
                                               {"--vary", "start", "--jobs", "1"}}) {
        const std::string d = pasta_nova("grafico_tabela");
        std::vector<std::string> args{"--patches", "0-600:300", "--seeds", "1-2",
                                      "--stride",  "40",        "--out",   d};
        args.insert(args.end(), extra.begin(), extra.end());
        const Resultado r = varre(args);
        ASSERT_EQ(r.status, 0) << r.erros;
        const std::string svg = le_arquivo(d + "/sweep.svg");
        ASSERT_FALSE(svg.empty()) << extra[0];
        EXPECT_NE(r.saida.find("sweep.svg"), std::string::npos) << r.saida;
        const std::string chave = extra[0] == "--vary" ? "start" : "target";
        if (graficos.count(chave) == 0) graficos[chave] = svg;
        EXPECT_TRUE(graficos[chave] == svg) << extra[0] << " " << extra[1];
        apaga(d);
    }
    EXPECT_EQ(graficos.size(), 2u);
}

namespace {

// Waits until `caminho` exists: true, or false when `limite` passes first.
bool espera_arquivo(const std::string &caminho, milliseconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (access(caminho.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() > fim) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs argv with its standard output a pipe that nobody reads any more, its standard error kept.
Resultado sem_leitor(const std::vector<std::string> &argv) {
    const std::string erros =
        ::testing::TempDir() + "quelvanos_sweep_" + std::to_string(getpid()) + ".err";
    int p[2];
    if (pipe(p) != 0) return {};
    close(p[0]);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        sigset_t nenhum;
        sigemptyset(&nenhum);
        sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        dup2(p[1], 1);
        const int e = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(e, 2);
        std::vector<char *> a;
        a.reserve(argv.size() + 1);
        for (const std::string &s : argv)
            a.push_back(const_cast<char *>(s.c_str()));
        a.push_back(nullptr);
        execv(a[0], a.data());
        _exit(127);
    }
    close(p[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    Resultado r;
    r.status = codigo(status);
    r.erros = le_arquivo(erros);
    unlink(erros.c_str());
    return r;
}

} // namespace

// A table may only hold what a walk can be: each field out of a walk's bounds is refused with its
// line and field, status 1, nothing written; a table with a spreadsheet's byte-order mark is read
// as the same table.
TEST(Varredor, FromRefusesWhatNoWalkCanBeAndTakesAByteOrderMark) {
    const std::string d = pasta_nova("hostil");
    ASSERT_EQ(varre({"--stride", "30", "--out", d}).status, 0);
    const std::string tabela = le_arquivo(d + "/sweep.csv");
    const std::vector<std::string> l = linhas(tabela);
    // The line numbers of the first two arrivals and the first stop.
    std::vector<std::size_t> chegadas, paradas;
    for (std::size_t i = 1; i < l.size(); i++) {
        if (campos(l[i])[5] == "arrived") chegadas.push_back(i);
        if (campos(l[i])[5] == "stopped") paradas.push_back(i);
    }
    ASSERT_GE(chegadas.size(), 2u);
    ASSERT_FALSE(paradas.empty());
    // The table with field `k` of line `i` (0 the header) set to `v`.
    auto com = [&](const std::vector<std::pair<std::size_t, std::pair<int, std::string>>> &trocas) {
        std::vector<std::string> t = l;
        for (const auto &[i, kv] : trocas) {
            std::vector<std::string> c = campos(t[i]);
            c[static_cast<std::size_t>(kv.first)] = kv.second;
            std::string s = c[0];
            for (std::size_t j = 1; j < c.size(); j++)
                s += "," + c[j];
            t[i] = s;
        }
        std::string s;
        for (const std::string &x : t)
            s += x + "\n";
        return s;
    };
    const std::size_t a = chegadas[0], b = chegadas[1], p = paradas[0];
    struct caso {
        const char *o_que;
        std::string tabela;
        std::size_t linha;
        const char *campo;
    };
    const caso casos[] = {
        {"steps at 2^63 - 1 and 8000000",
         com({{a, {6, "9223372036854775807"}}, {b, {6, "8000000"}}}), a + 1, "steps"},
        {"steps 1e17", com({{a, {6, "100000000000000000"}}}), a + 1, "steps"},
        {"steps 2^53 + 1", com({{a, {6, "9007199254740993"}}}), a + 1, "steps"},
        {"steps one past every state", com({{p, {6, "2160000"}}}), p + 1, "steps"},
        {"an arrival far from its target", com({{a, {7, "599"}}, {a, {8, "599"}}}), a + 1,
         "end_x,end_y"},
        {"a stop with a period", com({{p, {9, "2"}}}), p + 1, "cycle"},
        {"a cycle of period 1", com({{p, {5, "cycles"}}, {p, {9, "1"}}}), p + 1, "cycle"},
        {"a cycle without a period", com({{p, {5, "cycles"}}}), p + 1, "cycle"},
        {"a cycle longer than every state", com({{p, {5, "cycles"}}, {p, {9, "2159999"}}}), p + 1,
         "cycle"},
        {"an end off the grid", com({{p, {8, "600"}}}), p + 1, "end_y"},
    };
    const std::string e = pasta_nova("hostil_out");
    for (const caso &k : casos) {
        std::ofstream(d + "/t.csv", std::ios::binary) << k.tabela;
        const Resultado r = varre({"--from", d + "/t.csv", "--out", e});
        EXPECT_EQ(r.status, 1) << k.o_que << ": " << r.erros;
        EXPECT_EQ(r.erros.rfind("quelvanos-sweep: " + d + "/t.csv: line " +
                                    std::to_string(k.linha) +
                                    " is not a row of a sweep table: " + k.campo + " ",
                                0),
                  0u)
            << k.o_que << ": " << r.erros;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
        EXPECT_EQ(r.saida, "") << k.o_que;
        EXPECT_TRUE(foto(e).empty()) << k.o_que;
    }
    // Spreadsheets put a byte-order mark before the header: the same map and page as without.
    std::ofstream(d + "/bom.csv", std::ios::binary) << "\xEF\xBB\xBF" << tabela;
    const Resultado r = varre({"--from", d + "/bom.csv", "--out", e});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_TRUE(le_arquivo(e + "/sweep.png") == le_arquivo(d + "/sweep.png"));
    EXPECT_TRUE(le_arquivo(e + "/sweep.html") == le_arquivo(d + "/sweep.html"));
    // One mark; a second is not part of the header.
    std::ofstream(d + "/bom2.csv", std::ios::binary) << "\xEF\xBB\xBF\xEF\xBB\xBF" << tabela;
    EXPECT_EQ(varre({"--from", d + "/bom2.csv", "--out", e}).status, 1);
    apaga(d);
    apaga(e);
}

// --from reads its table as a stream: endless input is refused at its first bad line, a device
// of zeros at once, a folder with the system's reason.
TEST(Varredor, FromRefusesEndlessInputAtItsFirstBadLineAndAFolderWithItsReason) {
    const std::string d = pasta_nova("fluxo");
    const std::string e = pasta_nova("fluxo_out");
    const std::string fifo = d + "/endless.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Whoever writes the endless table gets EPIPE, not the signal, when the sweep stops reading.
    const auto antes = std::signal(SIGPIPE, SIG_IGN);
    std::atomic<long long> escritos{0};
    std::thread escritor([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string cab = std::string(kCabecalho) + "\n";
        if (write(fd, cab.data(), cab.size()) > 0) {
            const std::string x(65536, 'x');
            for (;;) {
                const ssize_t n = write(fd, x.data(), x.size());
                if (n <= 0) break;
                escritos += n;
            }
        }
        close(fd);
    });
    const Resultado r = varre({"--from", fifo, "--out", e});
    escritor.join();
    std::signal(SIGPIPE, antes);
    EXPECT_EQ(r.status, 1) << r.erros;
    EXPECT_EQ(
        r.erros.rfind("quelvanos-sweep: " + fifo + ": line 2 is not a row of a sweep table", 0), 0u)
        << r.erros;
    EXPECT_LT(escritos.load(), 1LL << 24) << "the sweep read on past the first line";

    const std::string pasta = d + "/a_folder";
    mkdir(pasta.c_str(), 0755);
    struct caso {
        std::string tabela;
        std::string erro;
    };
    const caso casos[] = {
        {"/dev/zero", "/dev/zero: not a sweep table: the first line is not the header"},
        {pasta, pasta + ": Is a directory"},
    };
    for (const caso &k : casos) {
        const Resultado s = varre({"--from", k.tabela, "--out", e});
        EXPECT_EQ(s.status, 1) << k.tabela;
        EXPECT_EQ(s.erros.rfind("quelvanos-sweep: " + k.erro, 0), 0u) << s.erros;
        EXPECT_EQ(std::count(s.erros.begin(), s.erros.end(), '\n'), 1) << s.erros;
    }
    EXPECT_TRUE(foto(e).empty());
    apaga(d);
    apaga(e);
}

namespace {

// The files of a run in `pasta` but its table, and its summary line without the time and the
// folder, which differ from run to run.
std::map<std::string, std::string> desenhos(const std::string &pasta) {
    std::map<std::string, std::string> f = foto(pasta);
    for (const char *tabela : {"sweep.csv", "sweep.csv.zst", "sweep.csv.gz"})
        f.erase(tabela);
    return f;
}
std::string resumo_sem_tempo(const std::string &saida) {
    return saida.substr(0, saida.rfind("; ", saida.rfind(" s; ")));
}

// The peak resident memory of a run, in kilobytes, from the kernel's account of that child alone.
long pico_kb(const std::vector<std::string> &argv) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int nada = open("/dev/null", O_WRONLY);
        dup2(nada, 1);
        dup2(nada, 2);
#if defined(__SANITIZE_ADDRESS__)
        // Memory the program has freed is not its own: the sanitizer would hold it back in
        // quarantine, so that the peak grows with everything allocated rather than what is held.
        const char *antes = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS",
               (std::string(antes != nullptr ? antes : "") + ":quarantine_size_mb=0").c_str(), 1);
#endif
        std::vector<char *> a;
        a.reserve(argv.size() + 1);
        for (const std::string &s : argv)
            a.push_back(const_cast<char *>(s.c_str()));
        a.push_back(nullptr);
        execv(a[0], a.data());
        _exit(127);
    }
    int status = 0;
    rusage u{};
    if (pid < 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return u.ru_maxrss;
}

} // namespace

// --from draws the very files the walked sweep writes, for one world and many, patch counts and
// every start, from the table as a file or through a pipe, plain or in the compressed forms
// --table writes (read as they are, and decoded by Debian's zstd and gzip on the way); the
// summary is the walked sweep's too.
TEST(Varredor, FromDrawsTheWalkedSweepsFilesFromAFileOrAPipe) {
    const std::vector<std::vector<std::string>> planos{
        {"--stride", "30"},
        {"--stride", "20", "--seeds", "5-16"},
        {"--stride", "40", "--seeds", "1-3", "--patches", "0-600:300"},
        {"--vary", "start", "--stride", "30", "--seeds", "2-4"},
        // One patch count of a series whose step the table cannot tell.
        {"--stride", "60", "--patches", "0-27:100"},
    };
    const std::string bin = QUELVANOS_SWEEP_BIN;
    for (const std::vector<std::string> &plano : planos) {
        std::string nome;
        for (const std::string &a : plano)
            nome += a + " ";
        SCOPED_TRACE(nome);
        const std::string d = pasta_nova("de_tabela");
        std::vector<std::string> args = plano;
        args.insert(args.end(), {"--out", d});
        const Resultado andou = varre(args);
        ASSERT_EQ(andou.status, 0) << andou.erros;
        const auto esperado = desenhos(d);
        for (const char *forma : {"zstd", "gzip"}) {
            std::vector<std::string> c = args;
            c.back() = d + "/" + forma;
            mkdir(c.back().c_str(), 0755);
            c.insert(c.end(), {"--table", forma});
            ASSERT_EQ(varre(c).status, 0);
        }
        ASSERT_EQ(esperado.count("sweep.svg"),
                  plano.size() > 4 && plano[4] == "--patches" ? 1u : 0u);
        struct leitura {
            const char *filtro; // what the table goes through on its way to a pipe, or none
            const char *tabela;
        };
        const leitura leituras[] = {
            {"", "sweep.csv"},
            {"cat", "sweep.csv"},
            {"", "zstd/sweep.csv.zst"},
            {"", "gzip/sweep.csv.gz"},
            {"cat", "zstd/sweep.csv.zst"},
            {"cat", "gzip/sweep.csv.gz"},
            {"zstd -dc", "zstd/sweep.csv.zst"},
            {"gzip -dc", "gzip/sweep.csv.gz"},
        };
        for (const leitura &l : leituras) {
            SCOPED_TRACE(std::string(l.filtro) + " " + l.tabela);
            const std::string e = pasta_nova("de_tabela_out");
            const std::string tabela = std::string(d).append("/").append(l.tabela);
            const Resultado r = *l.filtro == '\0'
                                    ? varre({"--from", tabela, "--out", e})
                                    : roda({"/bin/bash", "-o", "pipefail", "-c",
                                            std::string(l.filtro) +
                                                " \"$0\" | \"$1\" --from /dev/stdin --out \"$2\"",
                                            tabela, bin, e});
            ASSERT_EQ(r.status, 0) << r.erros;
            EXPECT_EQ(r.erros, "");
            EXPECT_TRUE(foto(e) == esperado);
            EXPECT_EQ(resumo_sem_tempo(r.saida), resumo_sem_tempo(andou.saida));
            apaga(e);
        }
        apaga(d);
    }
}

// --from holds what a walked sweep drawing the same files holds, and nothing for each row: a
// table of forty worlds at stride 2 (3.6 million rows, which collected would take over 110 MB)
// peaks where the walked sweep of it does, and grows from a table of two no more than the
// walked sweep grows (by what the page itself carries). The walks start at (0, 0), where they
// end at once, so that what is measured is the rows.
TEST(Varredor, FromATableOfManyWorldsPeaksWhereTheWalkedSweepDoes) {
    const std::string d = pasta_nova("memoria_from");
    long de_tabela[2] = {};
    long andando[2] = {};
    const char *sementes[2] = {"0-1", "0-39"};
    for (int i = 0; i < 2; i++) {
        const std::string t = d + "/t" + std::to_string(i);
        const std::string e = d + "/e" + std::to_string(i);
        mkdir(t.c_str(), 0755);
        mkdir(e.c_str(), 0755);
        const std::vector<std::string> plano{"--stride",  "2",       "--seeds",
                                             sementes[i], "--start", "0,0"};
        std::vector<std::string> a = plano;
        a.insert(a.end(), {"--shard", "1/1", "--out", t});
        ASSERT_EQ(varre(a).status, 0);
        std::vector<std::string> w{QUELVANOS_SWEEP_BIN};
        w.insert(w.end(), plano.begin(), plano.end());
        w.insert(w.end(), {"--jobs", "1", "--table", "none", "--out", e});
        andando[i] = pico_kb(w);
        const std::string f = d + "/f" + std::to_string(i);
        mkdir(f.c_str(), 0755);
        de_tabela[i] = pico_kb({QUELVANOS_SWEEP_BIN, "--from", t + "/sweep.csv", "--out", f});
        ASSERT_GT(andando[i], 0);
        ASSERT_GT(de_tabela[i], 0);
        EXPECT_TRUE(desenhos(f) == desenhos(e)) << sementes[i];
    }
    const long margem = 8L * 1024;
    EXPECT_LT(de_tabela[1], andando[1] + margem)
        << de_tabela[1] << " KB from the table, " << andando[1] << " KB walked";
    EXPECT_LT(de_tabela[1] - de_tabela[0], andando[1] - andando[0] + margem)
        << "from the table " << de_tabela[0] << " KB to " << de_tabela[1] << " KB, walked "
        << andando[0] << " KB to " << andando[1] << " KB";
    apaga(d);
}

// The chart across patch counts holds each count's distinct figures, not each world's: one walk
// in each of two million worlds over two counts peaks where two hundred thousand do (it took
// 750 MB, some 190 bytes and a tree a world).
TEST(Varredor, TheChartsMemoryDoesNotGrowWithTheWorldsOfACount) {
    long picos[2] = {};
    const char *sementes[2] = {"0-99999", "0-999999"};
    for (int i = 0; i < 2; i++) {
        const std::string d = pasta_nova("memoria_grafico");
        picos[i] = pico_kb({QUELVANOS_SWEEP_BIN, "--vary", "none", "--patches", "0-1", "--seeds",
                            sementes[i], "--out", d});
        ASSERT_GT(picos[i], 0) << sementes[i];
        EXPECT_EQ(foto(d).count("sweep.svg"), 1u);
        apaga(d);
    }
    EXPECT_LT(picos[1], picos[0] + 16L * 1024) << picos[0] << " KB for 200,000 worlds";
}

// A compressed table is read as Debian's zstd -dc and gzip -dc read it: frames or members one after
// another are the table they join into; data cut short or damaged is refused with what is wrong
// with it, status 1, nothing written.
TEST(Varredor, FromReadsCompressedTablesAsTheirDecodersDoAndRefusesDamagedOnes) {
    const std::string d = pasta_nova("comprimida");
    ASSERT_EQ(varre({"--stride", "25", "--seeds", "1-2", "--out", d}).status, 0);
    const auto esperado = desenhos(d);
    for (const char *forma : {"zstd", "gzip"}) {
        const std::string s = d + "/" + forma;
        mkdir(s.c_str(), 0755);
        ASSERT_EQ(varre({"--stride", "25", "--seeds", "1-2", "--table", forma, "--out", s}).status,
                  0);
    }
    const std::string zst = le_arquivo(d + "/zstd/sweep.csv.zst");
    const std::string gz = le_arquivo(d + "/gzip/sweep.csv.gz");
    // The header in one frame or member, the rows in another, by Debian's own tools.
    const std::string t = d + "/sweep.csv";
    ASSERT_EQ(roda({"/bin/bash", "-c",
                    "{ head -n 1 '" + t + "' | zstd -q -c; tail -n +2 '" + t +
                        "' | zstd -q -c; } > '" + d + "/joined.zst' && { head -n 1 '" + t +
                        "' | gzip -c; tail -n +2 '" + t + "' | gzip -c; } > '" + d + "/joined.gz'"})
                  .status,
              0);
    for (const char *juntada : {"joined.zst", "joined.gz"}) {
        const std::string e = pasta_nova("comprimida_out");
        const Resultado r = varre({"--from", d + "/" + juntada, "--out", e});
        EXPECT_EQ(r.status, 0) << juntada << ": " << r.erros;
        EXPECT_TRUE(foto(e) == esperado) << juntada;
        apaga(e);
    }
    // What the standard tools read, each made by Debian's own and read back by the tool that
    // takes it: pzstd's frames after a skippable one, a gzip padded with zeros, a zstd frame then
    // a gzip member and the other way round (zstd -dc reads both in any order).
    struct lida {
        const char *arquivo;
        const char *faz; // $0 the table, $1 the file made
        const char *le;  // the standard tool that reads it, from standard input
    };
    const lida lidas[] = {
        {"pzstd.zst", "pzstd -q -c < \"$0\" > \"$1\"", "zstd -dc"},
        {"zeros.gz", "{ gzip -c < \"$0\"; head -c 1000 /dev/zero; } > \"$1\"", "gzip -dc"},
        {"zstd_gzip", "{ head -n 1 \"$0\" | zstd -q -c; tail -n +2 \"$0\" | gzip -c; } > \"$1\"",
         "zstd -dc"},
        {"gzip_zstd", "{ head -n 1 \"$0\" | gzip -c; tail -n +2 \"$0\" | zstd -q -c; } > \"$1\"",
         "zstd -dc"},
    };
    for (const lida &k : lidas) {
        SCOPED_TRACE(k.arquivo);
        const std::string f = d + "/" + k.arquivo;
        ASSERT_EQ(roda({"/bin/bash", "-c", k.faz, t, f}).status, 0);
        const Resultado ferramenta =
            roda({"/bin/bash", "-c", std::string(k.le) + " < \"$0\" > \"$0.csv\"", f});
        ASSERT_EQ(ferramenta.status, 0) << ferramenta.erros;
        ASSERT_TRUE(le_arquivo(f + ".csv") == le_arquivo(t));
        const std::string e = pasta_nova("comprimida_out");
        const Resultado r = varre({"--from", f, "--out", e});
        EXPECT_EQ(r.status, 0) << r.erros;
        EXPECT_TRUE(foto(e) == esperado);
        apaga(e);
    }
    // A byte in the middle of the data, changed.
    const auto trocado = [](std::string s) {
        s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 0x55);
        return s;
    };
    struct caso {
        const char *o_que;
        std::string conteudo;
        const char *erro; // how the reason begins
    };
    const caso casos[] = {
        {"zstd cut short", zst.substr(0, zst.size() / 2),
         "the zstd data ends in the middle of a frame"},
        {"gzip cut short", gz.substr(0, gz.size() / 2),
         "the gzip data ends in the middle of a member"},
        {"zstd with a byte changed", trocado(zst), "zstd: "},
        {"gzip with a byte changed", trocado(gz), "gzip: "},
        {"gzip with other bytes after it", gz + "not gzip\n", "gzip: "},
        // Zeros pad a gzip only, as gzip -dc takes them; zstd -dc refuses them after a frame.
        {"zstd with zeros after it", zst + std::string(100, '\0'), "zstd: "},
        {"gzip with zeros, then other bytes", gz + std::string(10, '\0') + "junk", "gzip: "},
    };
    const std::string e = pasta_nova("comprimida_ruim");
    for (const caso &k : casos) {
        std::ofstream(d + "/bad", std::ios::binary) << k.conteudo;
        const Resultado r = varre({"--from", d + "/bad", "--out", e});
        EXPECT_EQ(r.status, 1) << k.o_que;
        EXPECT_EQ(r.erros.rfind("quelvanos-sweep: " + d + "/bad: " + k.erro, 0), 0u)
            << k.o_que << ": " << r.erros;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
        EXPECT_EQ(r.saida, "") << k.o_que;
        EXPECT_TRUE(foto(e).empty()) << k.o_que;
    }
    apaga(d);
    apaga(e);
}

// --from reads a file twice; one that changes between the readings is refused, status 1, nothing
// written, however it changed: in place with the same size, with its modification time put back,
// grown by a world, cut to its first world. One renamed over it is another file: the table
// opened is read to its end, and its own files are drawn.
TEST(Varredor, FromRefusesATableThatChangesBetweenItsTwoReadings) {
    const std::string d = pasta_nova("muda");
    ASSERT_EQ(varre({"--stride", "50", "--seeds", "5-6", "--out", d}).status, 0);
    const std::string tabela = le_arquivo(d + "/sweep.csv");
    const auto esperado = desenhos(d);
    const std::string ref3 = pasta_nova("muda_3");
    ASSERT_EQ(varre({"--stride", "50", "--seeds", "5-7", "--out", ref3}).status, 0);
    const std::string tres = le_arquivo(ref3 + "/sweep.csv");
    ASSERT_EQ(tres.compare(0, tabela.size(), tabela), 0);
    const std::size_t um_mundo = tabela.find("\n6,") + 1;
    // The steps of the first stop, one more: still a walk, and the same size.
    const std::size_t parou = tabela.find(",stopped,");
    ASSERT_NE(parou, std::string::npos);
    const std::size_t parada = parou + 9;
    const std::string t = d + "/t.csv";
    auto em_lugar = [&] {
        const int fd = open(t.c_str(), O_WRONLY);
        const char digito = tabela[parada] == '9' ? '8' : static_cast<char>(tabela[parada] + 1);
        const bool ok = pwrite(fd, &digito, 1, static_cast<off_t>(parada)) == 1;
        close(fd);
        return ok;
    };
    struct caso {
        const char *como;
        std::function<bool()> muda;
        bool desenha; // the table opened is drawn
    };
    const caso casos[] = {
        {"rewritten in place", em_lugar, false},
        {"rewritten in place, its time put back",
         [&] {
             struct stat st {};
             stat(t.c_str(), &st);
             const timespec tempos[2] = {st.st_atim, st.st_mtim};
             return em_lugar() && utimensat(AT_FDCWD, t.c_str(), tempos, 0) == 0;
         },
         false},
        {"grown by a world",
         [&] {
             std::ofstream(t, std::ios::binary | std::ios::app) << tres.substr(tabela.size());
             return true;
         },
         false},
        {"cut to its first world",
         [&] { return truncate(t.c_str(), static_cast<off_t>(um_mundo)) == 0; }, false},
        {"cut in the middle of a row",
         [&] { return truncate(t.c_str(), static_cast<off_t>(parada)) == 0; }, false},
        {"renamed over",
         [&] {
             std::ofstream(d + "/outra.csv", std::ios::binary) << tres;
             return rename((d + "/outra.csv").c_str(), t.c_str()) == 0;
         },
         true},
    };
    const std::string ctl = pasta_nova("muda_ctl");
    for (const caso &k : casos) {
        std::ofstream(t, std::ios::binary) << tabela;
        const std::string e = pasta_nova("muda_out");
        const std::string portao = ctl + "/gate";
        const std::string parado = ctl + "/held";
        std::ofstream(portao) << "";
        unlink(parado.c_str());
        const std::string erros = ctl + "/err";
        Processo p({QUELVANOS_SWEEP_BIN, "--from", t, "--out", e},
                   {pre_carga(QUELVANOS_RELEITURA), "QUELVANOS_RELEITURA_PARADO=" + parado,
                    "QUELVANOS_RELEITURA_PORTAO=" + portao},
                   {Redirecao{2, erros}});
        ASSERT_TRUE(espera_arquivo(parado, kLimite)) << k.como;
        ASSERT_TRUE(k.muda()) << k.como;
        unlink(portao.c_str());
        const auto st = p.espera(kLimite);
        ASSERT_TRUE(st.has_value()) << k.como;
        const std::string erro = le_arquivo(erros);
        if (k.desenha) {
            EXPECT_EQ(codigo(*st), 0) << k.como << ": " << erro;
            EXPECT_TRUE(foto(e) == esperado) << k.como;
        } else {
            EXPECT_EQ(codigo(*st), 1) << k.como;
            EXPECT_EQ(erro, "quelvanos-sweep: " + t +
                                ": the table changed while it was read (--from reads it twice); "
                                "nothing was written\n")
                << k.como;
            EXPECT_EQ(p.saida(), "") << k.como;
            EXPECT_TRUE(foto(e).empty()) << k.como;
        }
        apaga(e);
    }
    for (const std::string &p : {d, ref3, ctl})
        apaga(p);
}

// Input read only once (a pipe) is copied, as it is read the first time, into a file of no name in
// the output folder: while the sweep reads, the folder shows nothing; a bad table through a pipe
// is refused as the file is; a stopping signal in the middle, or SIGKILL, ends the run by that
// signal with the folder empty. Where the file system makes no file without a name, the copy's name
// is gone at once.
TEST(Varredor, FromAPipeIsCopiedIntoAFileOfNoNameInTheFolder) {
    const std::string d = pasta_nova("cano");
    ASSERT_EQ(varre({"--stride", "20", "--seeds", "1-8", "--out", d}).status, 0);
    const std::string tabela = le_arquivo(d + "/sweep.csv");
    ASSERT_GT(tabela.size(), 1u << 18);
    const auto esperado = desenhos(d);
    // Refused from a pipe as from the file, with the same line.
    std::string ruim = tabela;
    ruim.replace(ruim.find(",stopped,"), 9, ",stoped,");
    std::ofstream(d + "/ruim.csv", std::ios::binary) << ruim;
    const std::string r0 = pasta_nova("cano_ruim");
    const Resultado do_arquivo = varre({"--from", d + "/ruim.csv", "--out", r0});
    const Resultado do_cano =
        roda({"/bin/bash", "-c",
              "cat '" + d + "/ruim.csv' | '" QUELVANOS_SWEEP_BIN "' --from /dev/stdin --out '" +
                  r0 + "'"});
    EXPECT_EQ(do_arquivo.status, 1);
    EXPECT_EQ(do_cano.status, 1);
    const std::string linha = do_arquivo.erros.substr(do_arquivo.erros.find(": line "));
    EXPECT_EQ(do_cano.erros, "quelvanos-sweep: /dev/stdin" + linha);
    EXPECT_TRUE(foto(r0).empty());
    apaga(r0);

    // A sweep that stops reading gives the writer here EPIPE, not the signal.
    const auto antes = std::signal(SIGPIPE, SIG_IGN);
    for (const auto &[sem_tmpfile, sinal] : {std::pair{false, SIGTERM}, std::pair{false, SIGKILL},
                                             std::pair{true, SIGTERM}, std::pair{true, SIGKILL}}) {
        SCOPED_TRACE(
            std::string(sem_tmpfile ? "no files without a name" : "a file without a name") +
            ", signal " + std::to_string(sinal));
        const std::string e = pasta_nova("cano_out");
        const std::string fifo = d + "/cano";
        unlink(fifo.c_str());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::vector<std::string> ambiente;
        if (sem_tmpfile) ambiente = {pre_carga(QUELVANOS_RELEITURA), "QUELVANOS_SEM_TMPFILE=1"};
        Processo p({QUELVANOS_SWEEP_BIN, "--from", fifo, "--out", e}, ambiente);
        // Half the table, then the sweep waits for the rest: it has copied most of the half.
        const int fd = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::size_t metade = tabela.size() / 2;
        std::size_t feito = 0;
        while (feito < metade) {
            const ssize_t n = write(fd, tabela.data() + feito, metade - feito);
            ASSERT_GT(n, 0);
            feito += static_cast<std::size_t>(n);
        }
        EXPECT_TRUE(foto(e).empty()) << "the copy has a name in the folder";
        // It is there, in the folder, with no name.
        bool copia = false;
        const std::string fds = "/proc/" + std::to_string(p.pid()) + "/fd";
        for (int i = 3; i < 64; i++) {
            char alvo[4096];
            const ssize_t n =
                readlink((fds + "/" + std::to_string(i)).c_str(), alvo, sizeof alvo - 1);
            if (n <= 0) continue;
            const std::string s(alvo, static_cast<std::size_t>(n));
            copia = copia || (s.rfind(e + "/", 0) == 0 && s.size() > 10 &&
                              s.compare(s.size() - 10, 10, " (deleted)") == 0 &&
                              (s.find("/.sweep.csv.") != std::string::npos) == sem_tmpfile);
        }
        EXPECT_TRUE(copia) << "no copy of the table open in " << e;
        p.sinal(sinal);
        close(fd);
        const auto st = p.espera(kLimite);
        ASSERT_TRUE(st.has_value());
        EXPECT_EQ(codigo(*st), -1000 - sinal);
        EXPECT_TRUE(foto(e).empty());
        // Given whole, the same pipe draws the sweep's files, and leaves nothing else.
        unlink(fifo.c_str());
        std::vector<std::string> cano{"/usr/bin/env"};
        cano.insert(cano.end(), ambiente.begin(), ambiente.end());
        cano.insert(cano.end(),
                    {"/bin/bash", "-c", "cat \"$0\" | \"$1\" --from /dev/stdin --out \"$2\"",
                     d + "/sweep.csv", QUELVANOS_SWEEP_BIN, e});
        const Resultado r = roda(cano);
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_TRUE(foto(e) == esperado);
        apaga(e);
    }
    std::signal(SIGPIPE, antes);
    apaga(d);
}

// The copy of a pipe fills a disk as any write does: the folder and the reason, status 1, and
// nothing left there.
TEST(Varredor, FromAPipeOnAFullDiskFailsWithTheFolderAndTheReason) {
    const std::string d = pasta_nova("cano_cheio");
    const std::string e = d + "/small";
    mkdir(e.c_str(), 0755);
    if (mount("tmpfs", e.c_str(), "tmpfs", 0, "size=256k") != 0) {
        apaga(d);
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); the test needs root, as CI has";
    }
    ASSERT_EQ(varre({"--stride", "20", "--seeds", "1-8", "--out", d}).status, 0);
    ASSERT_GT(le_arquivo(d + "/sweep.csv").size(), 256u * 1024);
    const Resultado r =
        roda({"/bin/bash", "-c",
              "cat '" + d + "/sweep.csv' | '" QUELVANOS_SWEEP_BIN "' --from /dev/stdin --out '" +
                  e + "'"});
    EXPECT_EQ(r.status, 1) << r.erros;
    EXPECT_EQ(r.erros, "quelvanos-sweep: " + e +
                           ": No space left on device (keeping a copy of /dev/stdin, which can be "
                           "read only once)\n");
    EXPECT_EQ(r.saida, "");
    EXPECT_TRUE(foto(e).empty());
    umount(e.c_str());
    apaga(d);
}

// A run never removes the table it was fed: drawn from the folder's own table through a pipe
// (which may be any file at all), every table there stays, byte for byte, and nothing says it
// was removed; through /dev/stdin redirected from it, the table is known by its own name. A page
// of figures then names where the rows are truly, never "stdin".
TEST(Varredor, ARunNeverRemovesTheTableItWasFed) {
    const std::string bin = QUELVANOS_SWEEP_BIN;
    struct caso {
        const char *nome;
        const char *comando; // $0 the table, $1 the program, $2 the folder
        const char *tabela_na_pagina;
    };
    const caso casos[] = {
        {"a pipe", "cat \"$0\" | \"$1\" --from /dev/stdin --out \"$2\"",
         "the table it was drawn from"},
        {"a pipe of its bytes decoded", "zstd -dc \"$0\" | \"$1\" --from /dev/stdin --out \"$2\"",
         "the table it was drawn from"},
        {"a redirection", "\"$1\" --from /dev/stdin --out \"$2\" < \"$0\"", "sweep.csv.zst"},
    };
    for (const caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const std::string d = pasta_nova("alimentou");
        ASSERT_EQ(varre({"--stride", "30", "--table", "zstd", "--out", d}).status, 0);
        const std::string zst = le_arquivo(d + "/sweep.csv.zst");
        const bool por_pipe = std::string(k.nome).rfind("a pipe", 0) == 0;
        // An older plain table of another run beside it: through a pipe nothing tells which of
        // the two the rows are, so both stay.
        if (por_pipe) {
            mkdir((d + "/velha").c_str(), 0755);
            ASSERT_EQ(varre({"--stride", "60", "--out", d + "/velha"}).status, 0);
            ASSERT_EQ(rename((d + "/velha/sweep.csv").c_str(), (d + "/sweep.csv").c_str()), 0);
        }
        const Resultado r =
            roda({"/bin/bash", "-o", "pipefail", "-c", k.comando, d + "/sweep.csv.zst", bin, d},
                 {"QUELVANOS_SWEEP_PAGE_ROWS=0"});
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_TRUE(le_arquivo(d + "/sweep.csv.zst") == zst);
        EXPECT_EQ(foto(d).count("sweep.csv"), por_pipe ? 1u : 0u);
        EXPECT_EQ(r.saida.find("removed"), std::string::npos) << r.saida;
        const std::string pagina = le_arquivo(d + "/sweep.html");
        EXPECT_NE(pagina.find(std::string("\"table\":\"") + k.tabela_na_pagina + "\""),
                  std::string::npos);
        EXPECT_EQ(pagina.find("stdin"), std::string::npos);
        EXPECT_EQ(r.erros.find("rows are in /dev/stdin"), std::string::npos) << r.erros;
        apaga(d);
    }
}

// The folder's three names are one run's set: a run that writes fewer of them removes the others
// in its commit; --from keeps the very table it drew from.
TEST(Varredor, ARunLeavesNoFileOfAnotherRunsSet) {
    const std::string d = pasta_nova("conjunto");
    const std::string outra = pasta_nova("conjunto_outra");
    ASSERT_EQ(varre({"--stride", "60", "--seed", "5", "--out", outra}).status, 0);
    struct caso {
        const char *o_que;
        std::vector<std::string> args;
        std::vector<std::string> ficam; // the names the folder holds afterwards
        bool tabela_antiga;             // sweep.csv is still the first sweep's
        std::string fim;                // how the summary ends
    };
    const std::string em = " in " + d;
    const caso casos[] = {
        {"a single walk",
         {"--vary", "none", "--target", "90,30"},
         {"summary.csv", "sweep.csv"},
         false,
         em + "; removed the earlier run's sweep.png and sweep.html\n"},
        {"a shard",
         {"--stride", "60", "--shard", "2/3"},
         {"sweep.csv"},
         false,
         em + "; removed the earlier run's sweep.png, summary.csv and sweep.html\n"},
        {"a compressed table",
         {"--stride", "60", "--seed", "5", "--table", "zstd"},
         {"summary.csv", "sweep.csv.zst", "sweep.html", "sweep.png"},
         false,
         em + "; removed the earlier run's sweep.csv\n"},
        {"no table",
         {"--stride", "60", "--seed", "5", "--table", "none"},
         {"summary.csv", "sweep.html", "sweep.png"},
         false,
         em + "; removed the earlier run's sweep.csv\n"},
        {"a map from another table",
         {"--from", outra + "/sweep.csv"},
         {"summary.csv", "sweep.html", "sweep.png"},
         false,
         em + "; removed the earlier run's sweep.csv\n"},
        {"a map from its own table",
         {"--from", d + "/sweep.csv"},
         {"summary.csv", "sweep.csv", "sweep.html", "sweep.png"},
         true,
         "sweep.png, summary.csv and sweep.html" + em + "\n"},
    };
    for (const caso &k : casos) {
        ASSERT_EQ(varre({"--stride", "50", "--out", d}).status, 0);
        const std::string antiga = le_arquivo(d + "/sweep.csv");
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--out", d});
        const Resultado r = varre(args);
        ASSERT_EQ(r.status, 0) << k.o_que << ": " << r.erros;
        ASSERT_GE(r.saida.size(), k.fim.size());
        EXPECT_EQ(r.saida.substr(r.saida.size() - k.fim.size()), k.fim) << r.saida;
        const auto f = foto(d);
        std::vector<std::string> nomes;
        nomes.reserve(f.size());
        for (const auto &[nome, bytes] : f)
            nomes.push_back(nome);
        EXPECT_EQ(nomes, k.ficam) << k.o_que;
        if (f.count("sweep.csv") != 0) {
            EXPECT_EQ(f.at("sweep.csv") == antiga, k.tabela_antiga) << k.o_que;
        }
        if (f.count("sweep.png") != 0 && !k.tabela_antiga) {
            EXPECT_TRUE(f.at("sweep.png") == le_arquivo(outra + "/sweep.png")) << k.o_que;
        }
        apaga(d);
        mkdir(d.c_str(), 0755);
    }
    apaga(d);
    apaga(outra);
}

// Two sweeps into one folder at once, the first held in the middle of its commit: the second waits
// for it, and the folder ends with the second run's whole set.
TEST(Varredor, TwoSweepsIntoOneFolderCommitInTurn) {
    const std::string d = pasta_nova("dois");
    const std::string so_a = pasta_nova("dois_a");
    const std::string so_b = pasta_nova("dois_b");
    const std::string ctl = pasta_nova("dois_ctl");
    const std::vector<std::string> args_a{"--stride", "50"};
    const std::vector<std::string> args_b{"--stride", "60", "--seed", "5"};
    auto com = [](std::vector<std::string> a, const std::string &pasta) {
        a.insert(a.end(), {"--out", pasta});
        a.insert(a.begin(), QUELVANOS_SWEEP_BIN);
        return a;
    };
    ASSERT_EQ(roda(com(args_a, so_a)).status, 0);
    ASSERT_EQ(roda(com(args_b, so_b)).status, 0);
    const std::string portao = ctl + "/gate";
    std::ofstream(portao) << "";
    const std::string preload = pre_carga(QUELVANOS_COMMIT_LENTO);
    // The first holds after its first rename: its table is in place, its map and page not yet.
    Processo a(com(args_a, d),
               {preload, "QUELVANOS_COMMIT_PARA_EM=2", "QUELVANOS_COMMIT_PARADO=" + ctl + "/a_held",
                "QUELVANOS_COMMIT_PORTAO=" + portao});
    ASSERT_TRUE(espera_arquivo(ctl + "/a_held", kLimite));
    Processo b(com(args_b, d), {preload, "QUELVANOS_COMMIT_AVISO=" + ctl + "/b_commits"});
    ASSERT_TRUE(espera_arquivo(ctl + "/b_commits", kLimite));
    // The second has come to the folder's lock (or, without one, begun its commit); it may not
    // end while the first is held in its commit.
    for (int i = 0; i < 100 && b.vivo(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(b.vivo()) << "the second sweep committed into the middle of the first's commit";
    unlink(portao.c_str());
    const auto sa = a.espera(kLimite);
    const auto sb = b.espera(kLimite);
    ASSERT_TRUE(sa && sb);
    EXPECT_EQ(codigo(*sa), 0);
    EXPECT_EQ(codigo(*sb), 0);
    EXPECT_TRUE(foto(d) == foto(so_b)) << "the folder holds a set of two runs";
    for (const std::string &p : {d, so_a, so_b, ctl})
        apaga(p);
}

// Once the new set is in place a signal no longer ends the run as failed: SIGPIPE from a reader
// that went away makes the summary fail, said on stderr, status 1, the files there.
TEST(Varredor, ASignalAfterTheCommitDoesNotTurnItIntoAFailure) {
    const std::string d = pasta_nova("depois");
    const Resultado r = sem_leitor({QUELVANOS_SWEEP_BIN, "--stride", "50", "--out", d});
    EXPECT_EQ(r.status, 1) << r.erros;
    EXPECT_EQ(r.erros, "quelvanos-sweep: the files are in place in " + d +
                           ", but this summary could not be written: Broken pipe\n");
    EXPECT_EQ(foto(d).size(), 4u);
    apaga(d);
}

// The summary names the folder with its control characters escaped, as the error messages do.
TEST(Varredor, TheSummaryEscapesTheFolderName) {
    const std::string d = pasta_nova("escape");
    const std::string pasta = d + "/two\nlines\x1b[31m";
    ASSERT_EQ(mkdir(pasta.c_str(), 0755), 0);
    const Resultado r = varre({"--stride", "100", "--out", pasta});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(std::count(r.saida.begin(), r.saida.end(), '\n'), 1) << r.saida;
    EXPECT_NE(r.saida.find(" in " + d + "/two\\nlines\\x1b[31m\n"), std::string::npos) << r.saida;
    apaga(d);
}

// A stopping signal is judged by when it comes: during the commit (after any of its renames) it
// undoes the commit and ends the run by that signal with the folder as it was; once the last
// rename is done and the folder is being synced, the set is in place and the run ends with 0.
TEST(Varredor, ASignalInTheCommitUndoesItAndOneAfterItsLastRenameEndsNothing) {
    struct caso {
        const char *quando;
        const char *apos; // QUELVANOS_COMMIT_SINAL_APOS
        int sinal;
        bool novos; // the new set is in place
    };
    const caso casos[] = {
        {"after the first rename", "1", SIGTERM, false},
        {"after the last rename", "3", SIGINT, false},
        {"at the folder's sync", "0", SIGTERM, true},
        {"at the folder's sync", "0", SIGHUP, true},
    };
    const std::string ref = pasta_nova("sinal_ref");
    ASSERT_EQ(varre({"--stride", "100", "--out", ref}).status, 0);
    for (const caso &k : casos) {
        const std::string d = pasta_nova("sinal_commit");
        std::ofstream(d + "/sweep.csv") << "an older table\n";
        const auto antes = foto(d);
        Processo p({QUELVANOS_SWEEP_BIN, "--stride", "100", "--out", d},
                   {pre_carga(QUELVANOS_COMMIT_LENTO),
                    "QUELVANOS_COMMIT_SINAL=" + std::to_string(k.sinal),
                    std::string("QUELVANOS_COMMIT_SINAL_APOS=") + k.apos});
        const auto st = p.espera(kLimite);
        ASSERT_TRUE(st.has_value());
        if (k.novos) {
            EXPECT_EQ(codigo(*st), 0) << k.quando;
            EXPECT_EQ(p.saida().rfind("quelvanos-sweep: ", 0), 0u) << k.quando;
            EXPECT_TRUE(foto(d) == foto(ref)) << k.quando;
        } else {
            EXPECT_EQ(codigo(*st), -1000 - k.sinal) << k.quando;
            EXPECT_TRUE(foto(d) == antes) << k.quando;
        }
        apaga(d);
    }
    apaga(ref);
}

// The map a run writes says what it is, as an image viewer shows it (ImageMagick's identify): the
// title and the run's options, for a sweep and for one drawn --from its table.
TEST(Varredor, TheMapSaysWhatItShowsToAnImageViewer) {
    const std::string pasta = pasta_nova("varredor_texto");
    const struct {
        std::vector<std::string> args;
        const char *titulo;
        const char *opcoes;
    } casos[] = {
        {{"--stride", "100"},
         "Title: Quelvanos sweep: every target at stride 100, from the start 16,300, seed 87",
         "Comment: quelvanos-sweep --vary target --start 16,300 --stride 100 --seed 87"},
        {{"--vary", "start", "--target", "300,20", "--stride", "150", "--seeds", "4-6"},
         "Title: Quelvanos sweep: every start at stride 150, toward the target 300,20, seeds 4 "
         "to 6",
         "Comment: quelvanos-sweep --vary start --target 300,20 --stride 150 --seeds 4-6"},
        // By another rule first: the map is its walks', and says so (the table read back too).
        {{"--stride", "100", "--rule", "box=5,steer=off", "--rule", "program"},
         "Title: Quelvanos sweep: every target at stride 100, from the start 16,300, seed 87, by "
         "rule steer=off",
         "Comment: quelvanos-sweep --vary target --start 16,300 --stride 100 --seed 87 --rule "
         "steer=off"},
    };
    for (const auto &c : casos) {
        std::vector<std::string> args{"--out", pasta};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(varre(args).status, 0);
        const std::string de_tabela = pasta + "/de_tabela";
        mkdir(de_tabela.c_str(), 0755);
        ASSERT_EQ(varre({"--from", pasta + "/sweep.csv", "--out", de_tabela}).status, 0);
        for (const std::string &d : {pasta, de_tabela}) {
            const Resultado id = roda({"/usr/bin/identify", "-verbose", d + "/sweep.png"});
            ASSERT_EQ(id.status, 0)
                << "identify (ImageMagick, scripts/setup installs it): " << id.erros;
            for (const char *l : {c.titulo, c.opcoes, "Software: quelvanos-sweep", "Description: "})
                EXPECT_NE(id.saida.find(l), std::string::npos) << d << ": no " << l << " in\n"
                                                               << id.saida;
        }
    }
    apaga(pasta);
}

namespace {

// Several rules over the same walks, their rows as a table of that sweep holds them.
const std::vector<std::string> kRegras = {"program", "box=7", "aim=both,steer=off"};

std::vector<std::string> com_regras(std::vector<std::string> args) {
    for (const std::string &r : kRegras)
        args.insert(args.end(), {"--rule", r});
    return args;
}

// A row's fields before its rule, and its rule (the rest of the line, unquoted).
struct fila_lida {
    std::vector<std::string> c;
    std::string regra;
};
fila_lida le_fila(const std::string &linha) {
    fila_lida f;
    std::size_t i = 0;
    for (int k = 0; k < 13; k++) {
        const std::size_t v = linha.find(',', i);
        f.c.push_back(linha.substr(i, v - i));
        i = v + 1;
    }
    f.regra = linha.substr(i);
    if (f.regra.front() == '"') f.regra = f.regra.substr(1, f.regra.size() - 2);
    return f;
}

std::string fmt(const char *formato, double v) {
    char b[64];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

std::string sinal(double v, const char *formato) {
    std::string s = fmt(formato, v);
    if (s.find_first_not_of("-0.") == std::string::npos) return fmt(formato, 0.0);
    return s[0] == '-' ? s : "+" + s;
}

double quantil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const double h = (static_cast<double>(v.size()) - 1) * p;
    const auto i = static_cast<std::size_t>(std::floor(h));
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (h - static_cast<double>(i)) * (v[i + 1] - v[i]);
}

double mediana(std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return (static_cast<double>(v[(v.size() - 1) / 2]) + static_cast<double>(v[v.size() / 2])) / 2;
}

std::string passos_txt(double v) {
    return std::floor(v) == v ? fmt("%.0f", v) : fmt("%.1f", v);
}

} // namespace

// Every rule walks exactly the walks it walks alone: the rows of a sweep of three rules, rule by
// rule within each world, are the rows of each rule's own sweep. The same rules from a file (with
// comments and blanks), any --jobs and shards give the very same files.
TEST(Varredor, EachRuleOfASweepWalksTheWalksItWalksAlone) {
    const std::vector<std::string> base = {"--seeds",   "3-4",      "--patches",
                                           "0-600:300", "--stride", "100"};
    const std::string d = pasta_nova("regras");
    std::vector<std::string> args = com_regras(base);
    args.insert(args.end(), {"--out", d});
    const Resultado r = varre(args);
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::vector<std::string> todas = linhas(le_arquivo(d + "/sweep.csv"));
    const std::size_t pontos = 36, mundos = 6;
    ASSERT_EQ(todas.size(), 1 + mundos * kRegras.size() * pontos);
    for (std::size_t j = 0; j < kRegras.size(); j++) {
        const std::string e = pasta_nova("regra_so");
        std::vector<std::string> so = base;
        so.insert(so.end(), {"--rule", kRegras[j], "--out", e});
        ASSERT_EQ(varre(so).status, 0);
        const std::vector<std::string> sozinha = linhas(le_arquivo(e + "/sweep.csv"));
        ASSERT_EQ(sozinha.size(), 1 + mundos * pontos);
        for (std::size_t w = 0; w < mundos; w++)
            for (std::size_t k = 0; k < pontos; k++)
                ASSERT_EQ(todas[1 + (w * kRegras.size() + j) * pontos + k],
                          sozinha[1 + w * pontos + k])
                    << kRegras[j] << " world " << w << " walk " << k;
        apaga(e);
    }
    // The rules from a file.
    const std::string f = pasta_nova("arquivo_de_regras");
    std::ofstream(f + "/rules.txt") << "# a design from elsewhere\n\n  program  \n"
                                    << "box=7 # the bigger box\n\taim=both,steer=off\n";
    const std::map<std::string, std::string> esperado = foto(d);
    for (const std::vector<std::string> &outro :
         {std::vector<std::string>{"--rules", f + "/rules.txt"},
          std::vector<std::string>{"--rule", "program", "--rules", f + "/rules.txt.2"}}) {
        std::ofstream(f + "/rules.txt.2") << "box=7\naim=both,steer=off\n";
        const std::string e = pasta_nova("regras_de_arquivo");
        std::vector<std::string> a = base;
        a.insert(a.end(), outro.begin(), outro.end());
        a.insert(a.end(), {"--jobs", "7", "--out", e});
        const Resultado q = varre(a);
        ASSERT_EQ(q.status, 0) << q.erros;
        EXPECT_TRUE(foto(e) == esperado) << outro[1];
        apaga(e);
    }
    // Shards of the whole, joined, are its table.
    std::string juntas;
    for (int k = 1; k <= 4; k++) {
        const std::string e = pasta_nova("regras_em_partes");
        std::vector<std::string> a = com_regras(base);
        a.insert(a.end(), {"--shard", std::to_string(k) + "/4", "--out", e});
        ASSERT_EQ(varre(a).status, 0);
        const std::string t = le_arquivo(e + "/sweep.csv");
        juntas += k == 1 ? t : t.substr(t.find('\n') + 1);
        apaga(e);
    }
    EXPECT_TRUE(juntas == le_arquivo(d + "/sweep.csv"));
    // A rule the file cannot give: named with its line; a file not there: a failure.
    std::ofstream(f + "/ruim.txt") << "program\n# fine so far\nbox=9,arrive=99\n";
    const std::string e = pasta_nova("regras_ruins");
    const Resultado ruim = varre({"--rules", f + "/ruim.txt", "--out", e});
    EXPECT_EQ(ruim.status, 2);
    EXPECT_NE(ruim.erros.find("line 3 'box=9,arrive=99': arrive"), std::string::npos) << ruim.erros;
    std::ofstream(f + "/vazio.txt") << "# nothing\n";
    const Resultado vazio = varre({"--rules", f + "/vazio.txt", "--out", e});
    EXPECT_EQ(vazio.status, 2);
    EXPECT_NE(vazio.erros.find("holds no rule"), std::string::npos) << vazio.erros;
    const Resultado falta = varre({"--rules", f + "/nenhum.txt", "--out", e});
    EXPECT_EQ(falta.status, 1);
    EXPECT_NE(falta.erros.find("nenhum.txt: No such file"), std::string::npos) << falta.erros;
    // A tab or a backslash in what was given is shown escaped once, as every other message shows
    // it, whether the rule came on the command line or from a file of a name that holds one.
    const Resultado tab = varre({"--rule", "box=\t7", "--out", e});
    EXPECT_EQ(tab.status, 2);
    EXPECT_EQ(tab.erros, "quelvanos-sweep: --rule 'box=\\t7': box takes an odd number from 3 to "
                         "15, not '\\t7' (see --help)\n");
    const Resultado barra = varre({"--rules", f + "/a\\b.txt", "--out", e});
    EXPECT_EQ(barra.status, 1);
    EXPECT_EQ(barra.erros, "quelvanos-sweep: " + f + "/a\\\\b.txt: No such file or directory\n");
    EXPECT_TRUE(foto(e).empty());
    apaga(e);
    apaga(f);
    apaga(d);
}

// Across patch counts compare.svg gives each rule's share arrived at each count with its 95 %
// band: the bootstrap over that count's seeds, the generator seeded 36 for the first count and
// one more for each next, as the docs say; recomputed here from the table. Twelve seeds of 900
// walks, so that a resample's share has so many values that another generator's draws would move
// the band's ends (four seeds of 100 walks gave the same ends for any seed).
TEST(Varredor, TheComparisonsLinesAcrossCountsAreTheTables) {
    const std::string d = pasta_nova("comparacao_contagens");
    const Resultado r = varre({"--rule", "program", "--rule", "steer=off", "--patches", "0-600:300",
                               "--seeds", "1-12", "--stride", "20", "--table", "csv", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
    const std::vector<std::string> regras = {"program", "steer=off"};
    // Arrivals by count, rule and seed (in the table's order of seeds).
    std::map<int, std::map<std::string, std::vector<double>>> chegadas;
    std::map<std::string, unsigned> ultima;
    double pontos = 0;
    for (std::size_t i = 1; i < l.size(); i++) {
        const fila_lida f = le_fila(l[i]);
        std::vector<double> &v = chegadas[std::stoi(f.c[10])][f.regra];
        const std::string chave = f.c[10] + "/" + f.regra;
        if (v.empty() || ultima[chave] != std::stoul(f.c[0])) v.push_back(0);
        ultima[chave] = static_cast<unsigned>(std::stoul(f.c[0]));
        v.back() += f.c[5] == "arrived";
        if (f.c[10] == "0" && f.regra == "program" && v.size() == 1) pontos++;
    }
    ASSERT_EQ(chegadas.size(), 3u);
    const std::string svg = le_arquivo(d + "/compare.svg");
    std::size_t ci = 0;
    for (const auto &[manchas, por_regra] : chegadas) {
        for (const std::string &regra : regras) {
            SCOPED_TRACE(std::to_string(manchas) + " patches, " + regra);
            const std::vector<double> &a = por_regra.at(regra);
            ASSERT_EQ(a.size(), 12u);
            const double S = static_cast<double>(a.size());
            double total = 0;
            for (const double x : a)
                total += x;
            std::mt19937_64 g(36 + ci);
            std::vector<double> amostras;
            for (int b = 0; b < 2000; b++) {
                std::vector<std::uint32_t> vezes(a.size(), 0);
                for (std::size_t i = 0; i < a.size(); i++)
                    vezes[g() % a.size()]++;
                double soma = 0;
                for (std::size_t w = 0; w < a.size(); w++)
                    soma += vezes[w] * a[w];
                amostras.push_back(soma / (S * pontos));
            }
            // This rule's line, then its point at this count.
            const std::size_t linha =
                svg.find("<g class=\"rule-line\" data-rule=\"" + regra + "\"");
            ASSERT_NE(linha, std::string::npos);
            const std::size_t ponto = svg.find(
                "<g class=\"point\" data-patches=\"" + std::to_string(manchas) + "\"", linha);
            ASSERT_NE(ponto, std::string::npos);
            const std::string e = svg.substr(ponto, svg.find('>', ponto) - ponto);
            const auto valor = [&e](const std::string &nome) {
                const std::size_t i = e.find(" " + nome + "=\"");
                return i == std::string::npos ? -1.0 : std::stod(e.substr(i + nome.size() + 3));
            };
            EXPECT_NEAR(valor("data-arrived"), total / (S * pontos), 1e-12);
            EXPECT_NEAR(valor("data-arrived-ci-low"), quantil(amostras, 0.025), 1e-12);
            EXPECT_NEAR(valor("data-arrived-ci-high"), quantil(amostras, 0.975), 1e-12);
        }
        ci++;
    }
    apaga(d);
}

// Every figure of the comparison, recomputed here from the table alone: the shares and their
// intervals from the bootstrap over worlds (the generator and its draws as the docs give them),
// the median steps and their order statistics, the vegetation per step, the walks only one rule
// brings to the target with McNemar's exact p-value, and over those both bring there the changes.
TEST(Varredor, TheComparisonIsRecomputedFromTheTable) {
    const std::string d = pasta_nova("comparacao");
    std::vector<std::string> args = com_regras({"--seeds", "1-6", "--stride", "60"});
    args.insert(args.end(), {"--out", d});
    const Resultado r = varre(args);
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
    // By world, then rule: each walk's end.
    struct fim {
        bool chegou, parou, ciclo;
        long passos;
        long long vegetacao;
    };
    std::vector<std::string> mundos;
    std::vector<std::vector<std::vector<fim>>> por; // world, rule, walk
    for (std::size_t i = 1; i < l.size(); i++) {
        const fila_lida f = le_fila(l[i]);
        const std::string mundo = f.c[10] + "/" + f.c[0];
        if (mundos.empty() || mundos.back() != mundo) {
            mundos.push_back(mundo);
            por.emplace_back(kRegras.size());
        }
        const auto j = static_cast<std::size_t>(std::find(kRegras.begin(), kRegras.end(), f.regra) -
                                                kRegras.begin());
        ASSERT_LT(j, kRegras.size()) << l[i];
        por.back()[j].push_back({f.c[5] == "arrived", f.c[5] == "stopped", f.c[5] == "cycles",
                                 std::stol(f.c[6]), std::stoll(f.c[12])});
    }
    const std::size_t W = mundos.size(), P = por[0][0].size(), R = kRegras.size();
    ASSERT_EQ(W, 6u);
    // The bootstrap's resamples of the worlds.
    std::mt19937_64 g(35);
    std::vector<std::vector<std::uint32_t>> amostras(2000, std::vector<std::uint32_t>(W, 0));
    for (auto &a : amostras)
        for (std::size_t i = 0; i < W; i++)
            a[g() % W]++;
    auto soma = [&](std::size_t w, std::size_t j, auto campo) {
        double s = 0;
        for (const fim &f : por[w][j])
            s += campo(f);
        return s;
    };
    auto intervalo = [&](std::size_t j, auto campo, auto por_que) {
        std::vector<double> v;
        for (const auto &a : amostras) {
            double n = 0, dd = 0;
            for (std::size_t w = 0; w < W; w++) {
                n += a[w] * por_que(w, j);
                dd += a[w] * soma(w, j, campo);
            }
            v.push_back(dd / n);
        }
        return std::make_pair(quantil(v, 0.025), quantil(v, 0.975));
    };
    auto caminhadas = [&](std::size_t, std::size_t) { return static_cast<double>(P); };
    auto cento = [](std::pair<double, double> i) {
        return fmt("%.1f", i.first * 100) + " to " + fmt("%.1f", i.second * 100);
    };
    std::vector<std::string> esperadas;
    std::vector<std::array<double, 5>> barras; // arrived, its interval, stopped, cycles
    for (std::size_t j = 0; j < R; j++) {
        double a = 0, s = 0, c = 0, v = 0, p = 0;
        std::vector<long> chegadas;
        for (std::size_t w = 0; w < W; w++)
            for (const fim &f : por[w][j]) {
                a += f.chegou;
                s += f.parou;
                c += f.ciclo;
                v += static_cast<double>(f.vegetacao);
                p += static_cast<double>(f.passos);
                if (f.chegou) chegadas.push_back(f.passos);
            }
        const double n = static_cast<double>(W * P);
        std::string linha = "quelvanos-sweep: rule " + kRegras[j] + (j == 0 ? " (baseline)" : "") +
                            ": " + std::to_string(W * P) + " walks: arrived " +
                            fmt("%.1f", a / n * 100) + " % (" +
                            cento(intervalo(
                                j, [](const fim &f) { return f.chegou ? 1.0 : 0.0; }, caminhadas)) +
                            "), stopped " + fmt("%.1f", s / n * 100) + " % (" +
                            cento(intervalo(
                                j, [](const fim &f) { return f.parou ? 1.0 : 0.0; }, caminhadas)) +
                            "), cycles " + fmt("%.1f", c / n * 100) + " % (" +
                            cento(intervalo(
                                j, [](const fim &f) { return f.ciclo ? 1.0 : 0.0; }, caminhadas)) +
                            ")";
        std::sort(chegadas.begin(), chegadas.end());
        const double k = static_cast<double>(chegadas.size());
        const double raio = 1.959963984540054 * std::sqrt(k) / 2;
        const auto baixo = static_cast<std::size_t>(std::max(1.0, std::floor(k / 2 - raio)));
        const auto alto = static_cast<std::size_t>(std::min(k, std::ceil(k / 2 + raio + 1)));
        linha += "; median steps " + passos_txt(mediana(chegadas)) + " (" +
                 std::to_string(chegadas[baixo - 1]) + " to " + std::to_string(chegadas[alto - 1]) +
                 ")";
        const auto veg = intervalo(
            j, [](const fim &f) { return static_cast<double>(f.vegetacao); },
            [&](std::size_t w, std::size_t jj) {
                return soma(w, jj, [](const fim &f) { return static_cast<double>(f.passos); });
            });
        linha += "; vegetation per step " + fmt("%.3f", v / p) + " (" + fmt("%.3f", veg.first) +
                 " to " + fmt("%.3f", veg.second) + ")";
        esperadas.push_back(linha);
        const auto ia = intervalo(
            j, [](const fim &f) { return f.chegou ? 1.0 : 0.0; }, caminhadas);
        barras.push_back({a / n, ia.first, ia.second, s / n, c / n});
        if (j == 0) continue;
        // Paired with the baseline's same walk.
        std::uint64_t so_base = 0, so_esta = 0;
        std::vector<long> pb, pe;
        double vb = 0, sb = 0, ve = 0, se = 0;
        std::vector<double> trocas;
        for (std::size_t w = 0; w < W; w++)
            for (std::size_t i = 0; i < P; i++) {
                const fim &b = por[w][0][i], &e = por[w][j][i];
                so_base += b.chegou && !e.chegou;
                so_esta += e.chegou && !b.chegou;
                if (b.chegou && e.chegou) {
                    pb.push_back(b.passos);
                    pe.push_back(e.passos);
                    vb += static_cast<double>(b.vegetacao);
                    sb += static_cast<double>(b.passos);
                    ve += static_cast<double>(e.vegetacao);
                    se += static_cast<double>(e.passos);
                }
            }
        for (const auto &am : amostras) {
            double n2 = 0, dif = 0;
            for (std::size_t w = 0; w < W; w++) {
                n2 += am[w] * static_cast<double>(P);
                dif += am[w] * (soma(w, j, [](const fim &f) { return f.chegou ? 1.0 : 0.0; }) -
                                soma(w, 0, [](const fim &f) { return f.chegou ? 1.0 : 0.0; }));
            }
            trocas.push_back(dif / n2);
        }
        // McNemar's exact p: twice the lower tail of binomial(n, 1/2), term by term.
        const std::uint64_t nd = so_base + so_esta, menor = std::min(so_base, so_esta);
        long double termo = std::pow(0.5L, static_cast<long double>(nd)), cauda = 0;
        for (std::uint64_t i = 0; i <= menor; i++) {
            cauda += termo;
            termo = termo * static_cast<long double>(nd - i) / static_cast<long double>(i + 1);
        }
        const double pv = std::min(1.0, static_cast<double>(2 * cauda));
        double a0 = 0;
        for (std::size_t w = 0; w < W; w++)
            a0 += soma(w, 0, [](const fim &f) { return f.chegou ? 1.0 : 0.0; });
        const double troca = a / n - a0 / n;
        esperadas.push_back(
            "quelvanos-sweep: rule " + kRegras[j] + " against program: arrived " +
            sinal(troca * 100, "%.1f") + " points (" + sinal(quantil(trocas, 0.025) * 100, "%.1f") +
            " to " + sinal(quantil(trocas, 0.975) * 100, "%.1f") + "); " + std::to_string(so_esta) +
            " walks arrive by it alone, " + std::to_string(so_base) +
            " by the baseline alone, McNemar p " +
            (pv < 1e-300   ? std::string("< 1e-300")
             : pv < 0.0001 ? fmt("%.1e", pv)
                           : fmt("%.4f", pv)) +
            "; over the " + std::to_string(pb.size()) + " both bring there: median steps " +
            sinal(mediana(pe) - mediana(pb), "%.1f") + ", vegetation per step " +
            sinal(ve / se - vb / sb, "%.3f"));
    }
    const std::vector<std::string> saida = linhas(r.saida);
    ASSERT_EQ(saida.size(), esperadas.size() + 1) << r.saida;
    for (std::size_t i = 0; i < esperadas.size(); i++)
        EXPECT_EQ(saida[i], esperadas[i]);
    // The chart and the page say the same shares.
    const std::string svg = le_arquivo(d + "/compare.svg");
    for (std::size_t j = 0; j < R; j++) {
        SCOPED_TRACE(kRegras[j]);
        const std::size_t g0 = svg.find("<g class=\"rule\" data-rule=\"" + kRegras[j] + "\"");
        ASSERT_NE(g0, std::string::npos);
        const std::string g = svg.substr(g0, svg.find('>', g0) - g0);
        const auto valor = [&g](const std::string &nome) {
            const std::size_t i = g.find(" " + nome + "=\"");
            return i == std::string::npos ? -1.0 : std::stod(g.substr(i + nome.size() + 3));
        };
        const char *nomes[5] = {"data-arrived", "data-arrived-ci-low", "data-arrived-ci-high",
                                "data-stopped", "data-cycles"};
        for (int k = 0; k < 5; k++)
            EXPECT_NEAR(valor(nomes[k]), barras[j][static_cast<std::size_t>(k)], 1e-12) << nomes[k];
    }
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    EXPECT_EQ(svg.find("href"), std::string::npos);
    // Drawn --from the table, the same comparison and the same files.
    const std::string e = pasta_nova("comparacao_da_tabela");
    const Resultado t = varre({"--from", d + "/sweep.csv", "--out", e});
    ASSERT_EQ(t.status, 0) << t.erros;
    const std::vector<std::string> de_tabela = linhas(t.saida);
    ASSERT_EQ(de_tabela.size(), saida.size());
    for (std::size_t i = 0; i + 1 < saida.size(); i++)
        EXPECT_EQ(de_tabela[i], saida[i]);
    for (const char *f : {"compare.svg", "sweep.png", "sweep.html"})
        EXPECT_TRUE(le_arquivo(e + "/" + f) == le_arquivo(d + "/" + f)) << f;
    apaga(e);
    apaga(d);
}

// One world and two rules: the difference map's legend counts the table's walks in each class
// of which rules bring them to the target (its pixels and hover, in the browsers' tests); and
// with more worlds there is none.
TEST(Varredor, TheDifferenceMapIsWhereEachRuleArrivesInTheTable) {
    const std::string d = pasta_nova("diferencas");
    const Resultado r =
        varre({"--rule", "program", "--rule", "step=3", "--stride", "40", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::vector<std::string> l = linhas(le_arquivo(d + "/sweep.csv"));
    const std::size_t P = 225;
    ASSERT_EQ(l.size(), 1 + 2 * P);
    std::size_t classes[4] = {};
    for (std::size_t k = 0; k < P; k++) {
        const fila_lida a = le_fila(l[1 + k]), b = le_fila(l[1 + P + k]);
        EXPECT_EQ(a.c[3] + "," + a.c[4], b.c[3] + "," + b.c[4]) << k;
        classes[(a.c[5] == "arrived" ? 1 : 0) + (b.c[5] == "arrived" ? 2 : 0)]++;
    }
    EXPECT_GT(classes[1] + classes[2], 0u) << "the two rules never differ here";
    const std::string svg = le_arquivo(d + "/difference.svg");
    const char *const nomes[] = {"neither arrives", "only the baseline arrives",
                                 "only the other rule arrives", "both arrive"};
    for (int q = 0; q < 4; q++)
        EXPECT_NE(
            svg.find(std::string(">") + nomes[q] + " (" + std::to_string(classes[q]) + ")</text>"),
            std::string::npos)
            << nomes[q];
    EXPECT_NE(svg.find("<image id=\"map\""), std::string::npos);
    const std::string e = pasta_nova("sem_diferencas");
    ASSERT_EQ(varre({"--rule", "program", "--rule", "step=3", "--seeds", "1-2", "--stride", "200",
                     "--out", e})
                  .status,
              0);
    EXPECT_EQ(foto(e).count("difference.svg"), 0u);
    EXPECT_EQ(foto(e).count("compare.svg"), 1u);
    apaga(d);
    apaga(e);
}

namespace {

// The values of an attribute of the chart's elements of a class, in their order.
std::vector<std::string> atributos(const std::string &svg, const std::string &classe,
                                   const std::string &nome) {
    std::vector<std::string> v;
    const std::string marca = "class=\"" + classe + "\"";
    for (std::size_t i = svg.find(marca); i != std::string::npos; i = svg.find(marca, i + 1)) {
        const std::size_t fim = svg.find('>', i);
        const std::size_t a = svg.find(" " + nome + "=\"", i);
        if (a == std::string::npos || a > fim) continue;
        const std::size_t de = a + nome.size() + 3;
        v.push_back(svg.substr(de, svg.find('"', de) - de));
    }
    return v;
}

// Each distinct value of a column of a table, in the order the rows first hold it.
std::vector<std::string> coluna(const std::string &tabela, std::size_t k) {
    std::vector<std::string> v;
    const std::vector<std::string> l = linhas(tabela);
    for (std::size_t i = 1; i < l.size(); i++) {
        const std::string c = campos(l[i])[k];
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    return v;
}

} // namespace

// Counts as a list or a geometric series go everywhere the counts go: the rows, summary.csv, the
// chart's points and marks (every count marked; a geometric series on a log axis, its counts
// equally apart), the page's data, and --from, which draws the very files again; a list that is
// evenly spaced is the range it spells, file for file.
TEST(Varredor, PatchListsAndGeometricSeriesAreTheCountsOfEveryFile) {
    struct caso {
        const char *patches;
        std::vector<std::string> contagens;
        bool log;
    };
    const caso casos[] = {
        {"0,300,1000", {"0", "300", "1000"}, false},
        {"50-800:x2", {"50", "100", "200", "400", "800"}, true},
        {"0,10-40:x2,1000", {"0", "10", "20", "40", "1000"}, false},
        {"100,150,1500", {"100", "150", "1500"}, true},
    };
    for (const caso &k : casos) {
        SCOPED_TRACE(k.patches);
        const std::string d = pasta_nova("lista");
        const Resultado r =
            varre({"--patches", k.patches, "--stride", "150", "--seeds", "1-2", "--out", d});
        ASSERT_EQ(r.status, 0) << r.erros;
        const std::string tabela = le_arquivo(d + "/sweep.csv");
        EXPECT_EQ(coluna(tabela, 10), k.contagens);
        EXPECT_EQ(linhas(tabela).size(), 1 + k.contagens.size() * 2 * 16);
        EXPECT_EQ(coluna(le_arquivo(d + "/summary.csv"), 0), k.contagens);
        const std::string svg = le_arquivo(d + "/sweep.svg");
        EXPECT_EQ(atributos(svg, "count", "data-patches"), k.contagens);
        // Each mark three times, once under each panel.
        std::vector<std::string> marcas, xs;
        const std::vector<std::string> todas = atributos(svg, "tick-x", "data-value");
        const std::vector<std::string> todos_x = atributos(svg, "tick-x", "x1");
        for (std::size_t i = 0; i < todas.size(); i += 3) {
            marcas.push_back(todas[i]);
            xs.push_back(todos_x[i]);
        }
        for (const std::string &c : k.contagens)
            EXPECT_NE(std::find(marcas.begin(), marcas.end(), c), marcas.end()) << c;
        EXPECT_EQ(svg.find("on a log scale") != std::string::npos, k.log);
        if (std::string(k.patches) == "50-800:x2") {
            ASSERT_EQ(xs.size(), 5u);
            for (std::size_t i = 2; i < xs.size(); i++)
                EXPECT_NEAR(std::stod(xs[i]) - std::stod(xs[i - 1]),
                            std::stod(xs[1]) - std::stod(xs[0]), 0.02);
        }
        std::string lista;
        for (const std::string &c : k.contagens)
            lista += (lista.empty() ? "" : ",") + c;
        EXPECT_NE(le_arquivo(d + "/sweep.html").find("\"patches\":[" + lista + "]"),
                  std::string::npos);
        const std::string e = pasta_nova("lista_de");
        ASSERT_EQ(varre({"--from", d + "/sweep.csv", "--out", e}).status, 0);
        EXPECT_TRUE(desenhos(e) == desenhos(d));
        apaga(d);
        apaga(e);
    }
    const std::string a = pasta_nova("lista_par"), b = pasta_nova("faixa_par");
    ASSERT_EQ(varre({"--patches", "0,300,600", "--stride", "150", "--out", a}).status, 0);
    ASSERT_EQ(varre({"--patches", "0-600:300", "--stride", "150", "--out", b}).status, 0);
    EXPECT_TRUE(foto(a) == foto(b));
    EXPECT_NE(le_arquivo(a + "/sweep.html").find("\"patchesStep\":300"), std::string::npos);
    apaga(a);
    apaga(b);
}

// Random pairs: every row the core's own walk of that seed, count, start and target, each pair at
// its distance with both ends where a walk can start, as many a world as asked; the same files
// on any number of threads, shards that join into the whole table, no map or page (and none of an
// earlier run's left), and --from, given the distance, drawing the very files again.
TEST(Varredor, RandomPairsAreTheCoresWalksAtTheirDistanceOnAnyThreadsAndShards) {
    const std::string d = pasta_nova("pares");
    ASSERT_EQ(varre({"--stride", "300", "--out", d}).status, 0);
    ASSERT_EQ(foto(d).count("sweep.png"), 1u);
    const std::vector<std::string> plano{"--vary", "pairs",     "--pairs", "40",         "--seeds",
                                         "3-4",    "--patches", "0,300",   "--distance", "60-90"};
    std::vector<std::string> args = plano;
    args.insert(args.end(), {"--jobs", "1", "--out", d});
    const Resultado r = varre(args);
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_NE(r.saida.find("sweep.csv, sweep.svg and summary.csv in " + d +
                           " (no map or page: random pairs sweep no grid of points); removed the "
                           "earlier run's sweep.png and sweep.html"),
              std::string::npos)
        << r.saida;
    const auto arquivos = foto(d);
    EXPECT_EQ(arquivos.size(), 3u);
    EXPECT_NE(le_arquivo(d + "/sweep.svg")
                  .find("40 random start\u2013target pairs a world, 60 to 90 cells apart; 40 "
                        "walks in each of 2 worlds (seeds 3 to 4)"),
              std::string::npos);
    const std::string tabela = le_arquivo(d + "/sweep.csv");
    const std::vector<std::string> l = linhas(tabela);
    ASSERT_EQ(l.size(), 1u + 2 * 2 * 40);
    std::map<std::string, int> por_mundo;
    for (std::size_t i = 1; i < l.size(); i++) {
        const std::vector<std::string> c = campos(l[i]);
        const int xi = std::stoi(c[1]), yi = std::stoi(c[2]), xf = std::stoi(c[3]),
                  yf = std::stoi(c[4]);
        const int d2 = (xf - xi) * (xf - xi) + (yf - yi) * (yf - yi);
        EXPECT_TRUE(d2 >= 60 * 60 && d2 <= 90 * 90) << l[i];
        for (const int x : {xi, xf})
            EXPECT_TRUE(x >= 2 && x <= 592) << l[i];
        for (const int y : {yi, yf})
            EXPECT_TRUE(y >= 7 && y <= 592) << l[i];
        EXPECT_EQ(l[i], linha_do_nucleo(static_cast<unsigned>(std::stoul(c[0])), xi, yi, xf, yf,
                                        std::stoi(c[10])));
        por_mundo[c[0] + " " + c[10]]++;
    }
    EXPECT_EQ(por_mundo,
              (std::map<std::string, int>{{"3 0", 40}, {"4 0", 40}, {"3 300", 40}, {"4 300", 40}}));
    // The same pairs again, on seven threads and in shards.
    const std::string e = pasta_nova("pares_7");
    args = plano;
    args.insert(args.end(), {"--jobs", "7", "--out", e});
    ASSERT_EQ(varre(args).status, 0);
    EXPECT_TRUE(foto(e) == arquivos);
    for (const int n : {3, 7}) {
        std::string juntas;
        for (int k = 1; k <= n; k++) {
            args = plano;
            args.insert(args.end(),
                        {"--shard", std::to_string(k) + "/" + std::to_string(n), "--out", e});
            ASSERT_EQ(varre(args).status, 0);
            const std::string parte = le_arquivo(e + "/sweep.csv");
            juntas += k == 1 ? parte : parte.substr(parte.find('\n') + 1);
        }
        EXPECT_TRUE(juntas == tabela) << n << " shards";
    }
    // Drawn from the table with the distance it was swept at; refused without it or at another.
    const std::string f = pasta_nova("pares_de");
    ASSERT_EQ(varre({"--from", d + "/sweep.csv", "--distance", "60-90", "--out", f}).status, 0);
    EXPECT_TRUE(desenhos(f) == desenhos(d));
    const Resultado sem = varre({"--from", d + "/sweep.csv", "--out", e});
    EXPECT_EQ(sem.status, 1);
    EXPECT_EQ(sem.erros, "quelvanos-sweep: " + d +
                             "/sweep.csv: a table of random pairs (its second row moves the start "
                             "and the target): --from needs the --distance A-B it was swept with, "
                             "to draw its pairs again\n");
    const Resultado outra = varre({"--from", d + "/sweep.csv", "--distance", "60-91", "--out", e});
    EXPECT_EQ(outra.status, 1);
    EXPECT_NE(outra.erros.find("not a whole sweep: line 2 should be the walk of seed 3 from "),
              std::string::npos)
        << outra.erros;
    const Resultado grade = varre({"--from", d + "/../pares_7/sweep.csv", "--out", e});
    EXPECT_EQ(grade.status, 1);
    apaga(d);
    apaga(e);
    apaga(f);
}

// A table cut as a researcher cuts one, with awk or grep, to whole worlds of some of a sweep's
// patch counts, seeds or rules, draws the very files of the sweep of just those; a world cut
// short, or a seed missing at one count only, is still refused as no whole sweep.
TEST(Varredor, FromDrawsATableOfSomeOfASweepsWorldsAsTheSweepOfThose) {
    const std::string d = pasta_nova("subconjunto");
    const std::vector<std::string> base{"--stride", "150",    "--rule",
                                        "program",  "--rule", "steer=off"};
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--seeds", "1-4", "--patches", "0-1000:500", "--out", d});
    ASSERT_EQ(varre(args).status, 0);
    struct caso {
        std::string corte;              // a shell command from the table to the cut
        std::vector<std::string> mesma; // the sweep of just those worlds
    };
    const caso casos[] = {
        {"awk -F, 'NR == 1 || $11 != 500'", {"--seeds", "1-4", "--patches", "0,1000"}},
        {"awk -F, 'NR == 1 || $11 == 500'", {"--seeds", "1-4", "--patches", "500"}},
        {"awk -F, 'NR == 1 || ($1 >= 2 && $1 <= 3)'",
         {"--seeds", "2-3", "--patches", "0-1000:500"}},
        {"grep -v ',steer=off$'",
         {"--seeds", "1-4", "--patches", "0-1000:500", "--rule", "program"}},
        {"grep -v ',program$'",
         {"--seeds", "1-4", "--patches", "0-1000:500", "--rule", "steer=off"}},
    };
    for (const caso &k : casos) {
        SCOPED_TRACE(k.corte);
        ASSERT_EQ(filtra(k.corte, d + "/sweep.csv", d + "/t.csv"), 0);
        const std::string de = pasta_nova("subconjunto_de"), mesma = pasta_nova("subconjunto_ja");
        const Resultado r = varre({"--from", d + "/t.csv", "--out", de});
        ASSERT_EQ(r.status, 0) << r.erros;
        std::vector<std::string> a = k.mesma;
        if (k.corte.rfind("grep", 0) != 0) a.insert(a.begin(), base.begin() + 2, base.end());
        a.insert(a.end(), {"--stride", "150", "--out", mesma});
        const Resultado s = varre(a);
        ASSERT_EQ(s.status, 0) << s.erros;
        EXPECT_TRUE(desenhos(de) == desenhos(mesma));
        EXPECT_EQ(resumo_sem_tempo(r.saida), resumo_sem_tempo(s.saida));
        apaga(de);
        apaga(mesma);
    }
    const std::string e = pasta_nova("subconjunto_ruim");
    for (const auto &[corte, diz] :
         {std::pair<std::string, std::string>{"head -n -1", "not a whole sweep: 383 rows, where"},
          {"awk -F, 'NR == 1 || !($1 == 4 && $11 == 1000)'",
           "not a whole sweep: 352 rows, where seeds 1 to 4, patches "
           "0 to 1000 by 500"},
          {"awk -F, 'NR == 1 || $1 != 1 || $11 != 0'",
           "not a whole sweep: line 98 should be the walk of seed 2 with 500 patches"}}) {
        SCOPED_TRACE(corte);
        ASSERT_EQ(filtra(corte, d + "/sweep.csv", d + "/t.csv"), 0);
        const Resultado r = varre({"--from", d + "/t.csv", "--out", e});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.erros.find(diz), std::string::npos) << r.erros;
        EXPECT_TRUE(foto(e).empty());
    }
    apaga(d);
    apaga(e);
}
