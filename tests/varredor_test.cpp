// quelvanos-sweep as a process: its rows against the core's own walks in several worlds, the same
// files for any number of threads, shards joined by GNU parallel, --from, every bad option, a
// full disk, a stopping signal, and the progress line on a real pseudo-terminal.
#include "caminhada.h"
#include "inicio.h"
#include "mundo.h"
#include "pasta.h"
#include "picture.h"
#include "processo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string_view>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const milliseconds kLimite(120000);

struct Resultado {
    int status = -1;
    std::string saida, erros;
};

Resultado roda(const std::vector<std::string> &argv) {
    const std::string erros =
        ::testing::TempDir() + "quelvanos_sweep_" + std::to_string(getpid()) + ".err";
    Processo p(argv, {}, {Redirecao{2, erros}});
    const auto st = p.espera(kLimite);
    Resultado r;
    r.status = st ? codigo(*st) : -2;
    r.saida = p.saida();
    r.erros = le_arquivo(erros);
    unlink(erros.c_str());
    return r;
}

Resultado varre(const std::vector<std::string> &args) {
    std::vector<std::string> argv{QUELVANOS_SWEEP_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return roda(argv);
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

// The row the core's own walk gives, in that seed's world with the walk's two squares cleared.
std::string linha_do_nucleo(unsigned semente, int xi, int yi, int xf, int yf) {
    static std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const Grade t = reinterpret_cast<Grade>(g.data());
    inicio::prepara_mundo(t, semente, xi, yi, xf, yf);
    const caminhada::desfecho d = caminhada::ate_o_fim(t, xi, yi, xf, yf);
    std::ostringstream s;
    s << semente << ',' << xi << ',' << yi << ',' << xf << ',' << yf << ','
      << caminhada::nome(d.como) << ',' << d.passos << ',' << d.x << ',' << d.y << ',';
    if (d.como == caminhada::fim::ciclo) s << d.periodo;
    return s.str();
}

const char *const kCabecalho =
    "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle";

} // namespace

TEST(Varredor, EveryRowIsTheCoresWalkInEachWorld) {
    struct caso {
        std::vector<std::string> args;
        std::size_t linhas;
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
        for (std::size_t i = 1; i < l.size(); i++) {
            const std::vector<std::string> c = campos(l[i]);
            ASSERT_EQ(c.size(), 10u) << l[i];
            EXPECT_EQ(l[i],
                      linha_do_nucleo(static_cast<unsigned>(std::stoul(c[0])), std::stoi(c[1]),
                                      std::stoi(c[2]), std::stoi(c[3]), std::stoi(c[4])));
            fins[c[5]]++;
        }
        // A single walk has a table and a summary, no map and no page.
        const bool um = k.linhas == 1;
        EXPECT_EQ(foto(d).count("sweep.png"), um ? 0u : 1u);
        EXPECT_EQ(foto(d).count("sweep.html"), um ? 0u : 1u);
        apaga(d);
    }
    // The sample held walks of all three ends.
    EXPECT_GT(fins["arrived"], 0);
    EXPECT_GT(fins["stopped"], 0);
    EXPECT_GT(fins["cycles"], 0);
}

TEST(Varredor, TheSummaryLineCountsTheEndsAndStderrStaysQuiet) {
    const std::string d = pasta_nova("resumo");
    const Resultado r = varre({"--stride", "30", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    // The numbers the known sweep has: 360 arrive, 39 stop at an edge, one cycles.
    EXPECT_EQ(r.saida.rfind("quelvanos-sweep: 400 walks: 360 arrived, 39 stopped, 1 cycles; "
                            "median steps of the arrivals ",
                            0),
              0u)
        << r.saida;
    EXPECT_NE(r.saida.find(" s; sweep.csv, sweep.png and sweep.html in " + d + "\n"),
              std::string::npos)
        << r.saida;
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
             {"--vary", "start", "--stride", "4", "--seeds", "5-6"}}) {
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
        EXPECT_EQ(fotos[0].size(), 3u);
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
    const auto antes = foto(d);
    for (const long kb : {100000L, 60000L, 40000L}) {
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
                                : std::string(k.arquivo).empty() ? 2u
                                                                 : 3u)
                << k.forma;
            if (!em_partes) {
                EXPECT_TRUE(f.at("sweep.png") == esperado.at("sweep.png")) << k.forma;
                EXPECT_TRUE(f.at("sweep.html") == esperado.at("sweep.html")) << k.forma;
            }
            const std::string nomes =
                std::string(k.arquivo).empty()
                    ? "sweep.png and sweep.html"
                    : std::string(k.arquivo) + (em_partes ? "" : ", sweep.png and sweep.html");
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

// A sweep of more walks than a page carries (45 worlds at stride 1, 16.2 million walks) writes
// its map and says that it has no page; the map is still every world's. 16 million walks take
// minutes under the thread sanitizer, so its build has no such test.
#if !defined(__SANITIZE_THREAD__)
TEST(Varredor, ASweepTooLargeForAPageWritesTheMapAndSaysSo) {
    const std::string d = pasta_nova("sem_pagina");
    // From (0, 0) the robot stands still at once (its boxes would leave the grid), so the walks
    // cost little beyond their rows, even in a sanitizer's build.
    const Resultado r = varre(
        {"--stride", "1", "--seeds", "0-44", "--start", "0,0", "--table", "none", "--out", d});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.erros, "quelvanos-sweep: 16200000 walks are more than a page carries (at most "
                       "16000000): no sweep.html, the map holds them\n");
    EXPECT_NE(r.saida.find("; sweep.png in "), std::string::npos) << r.saida;
    const auto f = foto(d);
    ASSERT_EQ(f.size(), 1u);
    const Picture mapa = read_png(d + "/sweep.png");
    EXPECT_EQ(mapa.w, 600);
    EXPECT_EQ(mapa.h, 600);
    apaga(d);
}
#endif

TEST(Varredor, ShardsRunByGnuParallelJoinIntoTheWholeTable) {
    if (system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (scripts/setup installs Debian's parallel)";
    const std::string d = pasta_nova("shards");
    const Resultado inteira = varre({"--stride", "23", "--seeds", "86-87", "--out", d});
    ASSERT_EQ(inteira.status, 0) << inteira.erros;
    const std::string tabela = le_arquivo(d + "/sweep.csv");
    // The recipe of docs/sweep.md, with local jobs instead of --sshlogin, and as there the sweep
    // found on PATH (which also keeps a build folder's spaces out of parallel's command line).
    const std::string bin = QUELVANOS_SWEEP_BIN;
    const std::string receita =
        "cd '" + d + "' && PATH='" + bin.substr(0, bin.rfind('/')) +
        "':\"$PATH\" parallel --will-cite -j 4 'mkdir -p part{} && quelvanos-sweep"
        " --stride 23 --seeds 86-87 --shard {}/5 --out part{}' ::: 1 2 3 4 5 >/dev/null && "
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
    // --from draws the very map and page of the whole sweep from the joined table.
    const std::string e = d + "/from";
    mkdir(e.c_str(), 0755);
    const Resultado de = varre({"--from", d + "/joined.csv", "--out", e});
    ASSERT_EQ(de.status, 0) << de.erros;
    EXPECT_TRUE(le_arquivo(e + "/sweep.png") == le_arquivo(d + "/sweep.png"));
    EXPECT_TRUE(le_arquivo(e + "/sweep.html") == le_arquivo(d + "/sweep.html"));
    EXPECT_EQ(foto(e).size(), 2u);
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
        {{"--table", "none", "--vary", "none"}, "--table none"},
        {{"--table", "none", "--shard", "1/2"}, "--table none"},
        {{"--from", "x.csv", "--table", "zstd"}, "--table"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"sweep.csv"}, "sweep.csv"},
        {{"--stride"}, "--stride"},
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
    if (mount("tmpfs", d.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); the test needs root, as CI has";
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
