// The real program as a process under SDL's dummy driver: trace, arguments, signals, failures.
#include "processo.h"
#include "rastro.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

const milliseconds kLimite(60000);

std::string temporario(const std::string &nome) {
    std::string p = ::testing::TempDir() + "quelvanos_" + std::to_string(getpid()) + "_" + nome;
    std::remove(p.c_str());
    return p;
}

std::string le(const std::string &caminho) {
    std::ifstream in(caminho);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string sonda() {
    return pre_carga(QUELVANOS_PROBE);
}

// Runs a program up to its arrival text, waits to see that nothing follows, then stops it.
std::string caminhada_completa(const std::string &programa,
                               const std::vector<std::string> &args = {},
                               const std::vector<std::string> &ambiente = {}) {
    std::vector<std::string> argv{programa};
    argv.insert(argv.end(), args.begin(), args.end());
    Processo p(argv, ambiente);
    EXPECT_TRUE(p.le_ate(kChegada, kLimite)) << programa << " never arrived";
    p.le_por(milliseconds(400));
    p.sinal(SIGTERM);
    const auto status = p.espera(kLimite);
    EXPECT_TRUE(status.has_value());
    if (status) {
        EXPECT_EQ(codigo(*status), 0);
    }
    return p.saida();
}

} // namespace

TEST(Programa, TraceIsTheWholeReferenceWalkEndingInOneArrival) {
    const std::string rastro = caminhada_completa(QUELVANOS_BIN);
    const std::string ref = rastro_de_referencia();
    EXPECT_EQ(rastro, ref) << primeira_diferenca(rastro, ref);
    ASSERT_GE(rastro.size(), 16u);
    EXPECT_EQ(rastro.substr(rastro.size() - 16), kChegada) << "nothing may follow the arrival";
    EXPECT_EQ(rastro.find(kChegada), rastro.size() - 16) << "the arrival is written once";
    const std::string dois = "\n-2.2 0 0 0 0 0 0 \n-2.2\n-2.2 0 0 0 0 0 0 \n-2.2\n";
    EXPECT_EQ(rastro.substr(0, dois.size()), dois) << "the first two steps";
    const std::vector<std::string> p = passos(rastro);
    ASSERT_GT(p.size(), 100u);
    for (const std::string &passo : p) {
        std::istringstream in(passo);
        std::string linha1, linha2;
        std::getline(in, linha1);
        std::getline(in, linha2);
        ASSERT_EQ(linha1.back(), ' ') << passo;
        std::istringstream campos(linha1);
        float rumo = 0, d = 0;
        ASSERT_TRUE(campos >> rumo) << passo;
        int n = 0;
        while (campos >> d) {
            EXPECT_GE(d, 0.0f);
            EXPECT_LE(d, 1.5f);
            n++;
        }
        EXPECT_EQ(n, 6) << passo;
        // A final heading within [-90, 90] never moves the robot toward smaller x.
        const float final_ = std::stof(linha2);
        EXPECT_GE(final_, -90.0f) << passo;
        EXPECT_LE(final_, 90.0f) << passo;
    }
}

TEST(Programa, CommandLineArgumentsChangeNothing) {
    const std::string rastro = caminhada_completa(
        QUELVANOS_BIN, {"--help", "-v", "no such file.bmp", "", "600", "--fullscreen"});
    EXPECT_EQ(rastro, rastro_de_referencia());
}

TEST(Programa, TraceArrivesStepByStepThroughThePipe) {
    // Slowed to 50 ms a frame, the walk takes seconds; the first steps must show up long before.
    Processo p({QUELVANOS_BIN}, {sonda(), "QUELVANOS_PROBE_DELAY_US=50000"});
    ASSERT_TRUE(p.le_ate("\n-2.2 0 0 0 0 0 0 \n-2.2\n", kLimite));
    EXPECT_TRUE(p.vivo());
    EXPECT_EQ(p.saida().find("_chegou_no_fim_"), std::string::npos);
    EXPECT_LT(passos(p.saida()).size(), 40u);
    p.sinal(SIGTERM);
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
}

class Sinais : public ::testing::TestWithParam<int> {};

// SDL turns these signals into a quit event: the frame ends, the loop stops, the status is 0.
TEST_P(Sinais, EndTheRunCleanlyWithTheTraceCompleteSoFar) {
    Processo p({QUELVANOS_BIN}, {sonda(), "QUELVANOS_PROBE_DELAY_US=20000"});
    ASSERT_TRUE(p.le_ate("\n-2.3 0 0 0 0 0 0 \n-2.3", kLimite));
    p.sinal(GetParam());
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_TRUE(corte_em_passo(p.saida(), rastro_de_referencia())) << p.saida();
}

INSTANTIATE_TEST_SUITE_P(TermEInt, Sinais, ::testing::Values(SIGTERM, SIGINT));

TEST(Programa, KilledAfterTheArrivalTheTraceIsAlreadyComplete) {
    Processo p({QUELVANOS_BIN});
    ASSERT_TRUE(p.le_ate(kChegada, kLimite));
    p.sinal(SIGKILL);
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), -1000 - SIGKILL);
    EXPECT_EQ(p.saida(), rastro_de_referencia());
}

struct Fila {
    int quits;
    int outros; // other events queued ahead of the quits
};

class QuitsPendentes : public ::testing::TestWithParam<Fila> {};

// Quit events queued during frame 7 end the run after that frame's step, however many there are
// and however many other events stand ahead of them: each frame drains the whole queue.
TEST_P(QuitsPendentes, EndTheLoopAfterTheSameFrame) {
    const Fila f = GetParam();
    const std::string log = temporario("quits.log");
    Processo p({QUELVANOS_BIN}, {sonda(), "QUELVANOS_PROBE_LOG=" + log, "QUELVANOS_PROBE_QUIT_AT=7",
                                 "QUELVANOS_PROBE_QUIT_COUNT=" + std::to_string(f.quits),
                                 "QUELVANOS_PROBE_NOISE_COUNT=" + std::to_string(f.outros)});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_EQ(p.saida(), primeiros_passos(rastro_de_referencia(), 7));
    EXPECT_NE(le(log).find("flips 7\n"), std::string::npos) << le(log);
    std::remove(log.c_str());
}

INSTANTIATE_TEST_SUITE_P(Contagens, QuitsPendentes,
                         ::testing::Values(Fila{1, 0}, Fila{3, 0}, Fila{50, 0}, Fila{1, 4},
                                           Fila{2, 40}));

// Start-up asks for audio and video, a 600 x 600 x 32 hardware double-buffered window, and
// leaves SDL_Quit to the exit, after the last frame.
TEST(Programa, StartUpMakesExactlyTheseSdlCallsAndQuitsSdlAtExit) {
    const std::string log = temporario("inicio.log");
    Processo p({QUELVANOS_BIN},
               {sonda(), "QUELVANOS_PROBE_LOG=" + log, "QUELVANOS_PROBE_QUIT_AT=3"});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_EQ(le(log), "init 0x30\n"
                       "mode 600 600 32 0x40000001\n"
                       "caption Quelvanos, ao resgate! v0.5d __REGRAS__\n"
                       "icon (null)\n"
                       // Asked for the window's X connection, which the dummy driver has not.
                       "wminfo 0\n"
                       "quit after 3 flips\n"
                       "flips 3\n");
    std::remove(log.c_str());
}

TEST(Programa, SdlThatCannotStartGivesTheFirstMessageAndStatusOne) {
    Processo p({QUELVANOS_BIN}, {"SDL_VIDEODRIVER=no_such_video_driver"});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 1);
    const std::string s = p.saida();
    const std::string prefixo = "Imposs\xEDvel iniciar o SDL: ";
    ASSERT_EQ(s.compare(0, prefixo.size(), prefixo), 0) << s;
    EXPECT_GT(s.size(), prefixo.size() + 1) << "SDL's error text follows the colon";
    EXPECT_EQ(s.back(), '\n');
    EXPECT_EQ(s.find('\n'), s.size() - 1) << "one line and nothing else";
}

TEST(Programa, AVideoModeThatCannotBeSetGivesTheSecondMessageAfterTheCaption) {
    const std::string log = temporario("modo.log");
    Processo p({QUELVANOS_BIN},
               {sonda(), "QUELVANOS_PROBE_REFUSE_MODE=1", "QUELVANOS_PROBE_LOG=" + log});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 1);
    EXPECT_EQ(p.saida(), "Imposs\xEDvel configurar resolu\xE7\xE3o de v\xED"
                         "deo probe: video mode refused\n");
    EXPECT_EQ(le(log), "init 0x30\n"
                       "mode 600 600 32 0x40000001\n"
                       "caption Quelvanos, ao resgate! v0.5d __REGRAS__\n"
                       "icon (null)\n"
                       "quit after 0 flips\n"
                       "flips 0\n");
    std::remove(log.c_str());
}

#ifdef QUELVANOS_COMPARE_BUILDS
// Every other build of this source (compiler, sanitizers) must walk exactly the same way.
TEST(Programa, EveryBuildWalksTheSameWalk) {
    std::vector<std::string> outros;
    std::stringstream lista(QUELVANOS_OTHER_BINARIES);
    for (std::string b; std::getline(lista, b, ':');)
        if (!b.empty()) outros.push_back(b);
    ASSERT_FALSE(outros.empty());
    const std::string nosso = caminhada_completa(QUELVANOS_BIN);
    for (const std::string &outro : outros) {
        ASSERT_EQ(access(outro.c_str(), X_OK), 0) << outro << " is missing";
        // A sanitizer build reports what the media library keeps at exit unless told otherwise;
        // the suppressions match SDL's frames, which only the full unwinder sees.
        const std::string deles = caminhada_completa(
            outro, {},
            {"LSAN_OPTIONS=suppressions='" QUELVANOS_LSAN_SUPPRESSIONS "':print_suppressions=0",
             "ASAN_OPTIONS=verify_asan_link_order=0:fast_unwind_on_malloc=0"});
        EXPECT_EQ(deles, nosso) << outro << " differs at " << primeira_diferenca(deles, nosso);
    }
}
#endif

#ifdef QUELVANOS_LEAK_PROBE
// The leak suppressions hide only what SDL keeps of the window: a surface of our own that is
// never freed is reported, and the run fails.
TEST(Programa, ALeakedSurfaceOfOurOwnIsStillReported) {
    const std::string erros = temporario("vaza.err");
    Processo p({QUELVANOS_LEAK_PROBE}, {}, {Redirecao{2, erros}});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_NE(codigo(*status), 0);
    const std::string texto = le(erros);
    EXPECT_NE(texto.find("SDL_CreateRGBSurface"), std::string::npos) << texto;
    EXPECT_NE(texto.find("vaza_superficie.cpp"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("SDL_SetVideoMode"), std::string::npos)
        << "the window's own allocations are suppressed: " << texto;
    std::remove(erros.c_str());
}
#endif

class DescritorFechado : public ::testing::TestWithParam<int> {};

// Started with standard input or standard error closed, as some launchers do, the trace is whole.
TEST_P(DescritorFechado, StillWritesTheWholeTrace) {
    Processo p({QUELVANOS_BIN}, {}, {Redirecao{GetParam(), ""}});
    ASSERT_TRUE(p.le_ate(kChegada, kLimite)) << p.saida();
    p.sinal(SIGTERM);
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_EQ(p.saida(), rastro_de_referencia());
}

INSTANTIATE_TEST_SUITE_P(EntradaEErro, DescritorFechado, ::testing::Values(0, 2));

class DescritorReaberto : public ::testing::TestWithParam<int> {};

// Whichever of standard input, output and error it was started without, the program holds
// /dev/null there by its first frame: nothing it opened since (the media library's files, the
// X connection) has taken that number and would receive the trace or a message for the terminal.
TEST_P(DescritorReaberto, IsDevNullByTheFirstFrame) {
    const int fd = GetParam();
    const std::string contador = temporario("reaberto_" + std::to_string(fd));
    Processo p({QUELVANOS_BIN},
               {sonda(), "QUELVANOS_PROBE_COUNTER=" + contador, "QUELVANOS_PROBE_DELAY_US=20000"},
               {Redirecao{fd, ""}});
    const auto fim = std::chrono::steady_clock::now() + kLimite;
    long quadros = 0;
    while (quadros < 1 && p.vivo() && std::chrono::steady_clock::now() < fim) {
        std::this_thread::sleep_for(milliseconds(2));
        std::ifstream(contador) >> quadros;
    }
    ASSERT_GE(quadros, 1) << "no frame was flipped";
    char alvo[4096];
    const ssize_t n =
        readlink(("/proc/" + std::to_string(p.pid()) + "/fd/" + std::to_string(fd)).c_str(), alvo,
                 sizeof alvo);
    EXPECT_EQ(n > 0 ? std::string(alvo, static_cast<std::size_t>(n)) : "(closed)", "/dev/null");
    p.sinal(SIGTERM);
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    std::remove(contador.c_str());
}

const char *const kDescritores[] = {"stdin", "stdout", "stderr"};
INSTANTIATE_TEST_SUITE_P(Padrao, DescritorReaberto, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(kDescritores[i.param]);
                         });

// A trace that cannot be written is said once on stderr, the window goes on until it is closed
// (here by a quit after frame 30), and the run no longer ends as a success.
TEST(Programa, ATraceOnAFullDiskIsReportedOnceAndEndsWithStatusOne) {
    const std::string erros = temporario("cheio.err"), log = temporario("cheio.log");
    Processo p({QUELVANOS_BIN},
               {sonda(), "QUELVANOS_PROBE_QUIT_AT=30", "QUELVANOS_PROBE_LOG=" + log},
               {Redirecao{1, "/dev/full"}, Redirecao{2, erros}});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 1);
    const std::string texto = le(erros);
    const std::string linha =
        "quelvanos: the step trace could not be written: No space left on device\n";
    const std::size_t onde = texto.find(linha);
    EXPECT_NE(onde, std::string::npos) << texto;
    EXPECT_EQ(texto.find(linha, onde + 1), std::string::npos) << "said once: " << texto;
    EXPECT_NE(le(log).find("flips 30\n"), std::string::npos) << "the window went on: " << le(log);
    std::remove(erros.c_str());
    std::remove(log.c_str());
}

// A reader that goes away ends the program the way it ends any Unix filter: SIGPIPE.
TEST(Programa, AReaderThatGoesAwayEndsItBySigpipe) {
    Processo p({"/bin/bash", "-c",
                "\"$0\" | head -c 100 >/dev/null; echo \"status ${PIPESTATUS[0]}\"",
                QUELVANOS_BIN});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status) << "the program must end when its reader has gone";
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_EQ(p.saida(), "status " + std::to_string(128 + SIGPIPE) + "\n");
}

struct SemTela {
    const char *nome;
    std::vector<std::string> ambiente;
};

class SemTelaEscolhida : public ::testing::TestWithParam<SemTela> {};

// With no display and no driver chosen, SDL would fall back to a window nobody sees: that is a
// start-up failure, said at once.
TEST_P(SemTelaEscolhida, IsTheFirstStartUpFailure) {
    std::vector<std::string> ambiente = GetParam().ambiente;
    ambiente.push_back("SDL_VIDEODRIVER=");
    const std::string erros = ::testing::TempDir() + "sem_tela_" + GetParam().nome + ".err";
    Processo p({QUELVANOS_BIN}, ambiente, {{2, erros}});
    const auto status = p.espera(milliseconds(10000));
    ASSERT_TRUE(status) << "still running after 10 s: " << p.saida();
    EXPECT_EQ(codigo(*status), 1);
    const std::string s = p.saida();
    const std::string prefixo = "Imposs\xEDvel iniciar o SDL: no display";
    EXPECT_EQ(s.compare(0, prefixo.size(), prefixo), 0) << s;
    EXPECT_NE(s.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << s;
    EXPECT_EQ(s.find('\n'), s.size() - 1) << "one line and nothing else";
    // The media library's own complaints while it probes drivers and sound (a missing
    // XDG_RUNTIME_DIR above all) are not the user's problem when there is no display at all.
    std::ifstream f(erros);
    const std::string e((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(erros.c_str());
    if (std::string(GetParam().nome) != "display_without_server") {
        EXPECT_EQ(e, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ambientes, SemTelaEscolhida,
    ::testing::Values(SemTela{"no_display", {"DISPLAY=", "WAYLAND_DISPLAY="}},
                      SemTela{"no_display_nor_runtime_dir",
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}},
                      SemTela{"display_without_server", {"DISPLAY=:5987", "WAYLAND_DISPLAY="}}),
    [](const ::testing::TestParamInfo<SemTela> &i) { return std::string(i.param.nome); });
