// The real program in a real X window under Xvfb: size, caption, every pixel, close, input, soak.
#include "mundo.h"
#include "processo.h"
#include "quadros.h"
#include "rastro.h"
#include "xsession.h"

#include <X11/X.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char *const kTitulo = "Quelvanos, ao resgate! v0.5d __REGRAS__";
const milliseconds kLimite(60000);

long le_contador(const std::string &caminho) {
    std::ifstream in(caminho);
    long n = -1;
    in >> n;
    return n;
}

class Janela : public ::testing::Test {
  protected:
    std::unique_ptr<Xvfb> servidor;
    std::unique_ptr<XClient> cliente;
    std::string contador;

    void SetUp() override {
        servidor = std::make_unique<Xvfb>();
        ASSERT_TRUE(servidor->ok()) << servidor->error();
        cliente = std::make_unique<XClient>(servidor->name());
        ASSERT_TRUE(cliente->ok());
        contador = ::testing::TempDir() + "quelvanos_flips_" + std::to_string(getpid());
        std::remove(contador.c_str());
    }
    void TearDown() override { std::remove(contador.c_str()); }

    std::vector<std::string> ambiente(std::vector<std::string> extra = {}) const {
        extra.push_back("DISPLAY=" + servidor->name());
        extra.push_back("SDL_VIDEODRIVER=x11");
        extra.push_back(pre_carga(QUELVANOS_PROBE));
        extra.push_back("QUELVANOS_PROBE_COUNTER=" + contador);
        // SDL's X11 back end unloads the X libraries at exit, so a sanitizer build could no longer
        // name what they kept; the program's own leaks are checked under the dummy driver instead,
        // and without leak checks the fast unwinder is enough (the full one stalls Xlib's calls).
        extra.push_back("LSAN_OPTIONS=detect_leaks=0");
        extra.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
        return extra;
    }
    // Waits until the program has flipped at least `n` frames.
    // Waits for the n-th frame. What must hold is that frames keep coming, not how fast: the
    // limit runs from the last frame seen, so a machine busy with other work only slows the wait,
    // while a window that stops being painted still fails it.
    bool espera_quadros(long n) {
        long visto = le_contador(contador);
        auto fim = std::chrono::steady_clock::now() + kLimite;
        while (visto < n) {
            if (std::chrono::steady_clock::now() > fim) return false;
            std::this_thread::sleep_for(milliseconds(5));
            const long agora = le_contador(contador);
            if (agora != visto) fim = std::chrono::steady_clock::now() + kLimite;
            visto = agora;
        }
        return true;
    }
    void fecha(Processo &p, XWindowId w) {
        ASSERT_TRUE(cliente->request_close(w));
        const auto status = p.espera(kLimite);
        ASSERT_TRUE(status) << "a close request must end the program";
        EXPECT_EQ(codigo(*status), 0);
    }
};

} // namespace

TEST_F(Janela, OpensAtSixHundredSquareWithItsCaptionAndClosesOnRequest) {
    Processo p({QUELVANOS_BIN}, ambiente());
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u) << "no window titled \"" << kTitulo << "\"";
    int largura = 0, altura = 0;
    ASSERT_TRUE(cliente->size_of(w, largura, altura));
    EXPECT_EQ(largura, 600);
    EXPECT_EQ(altura, 600);
    EXPECT_EQ(cliente->title_of(w), kTitulo);
    // Nobody asks the server for the window's input: the loop has no use for it, and a flood of
    // it must not reach the program at all.
    ASSERT_TRUE(espera_quadros(3));
    const long entrada = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                         PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                         KeymapStateMask;
    const long mascaras = cliente->event_masks(w);
    ASSERT_GE(mascaras, 0);
    EXPECT_EQ(mascaras & entrada, 0) << std::hex << "event masks 0x" << mascaras;
    fecha(p, w);
}

TEST_F(Janela, TheFirstFrameShowsTheWorldWithoutTrail) {
    Processo p({QUELVANOS_BIN},
               ambiente({"QUELVANOS_PROBE_PAUSE_AT=1", "QUELVANOS_PROBE_PAUSE_MS=4000"}));
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(espera_quadros(1));
    // Collect what the program has written so far: inside the first frame's pause, nothing.
    p.le_por(milliseconds(500));
    EXPECT_EQ(p.saida(), "") << "the first frame is painted before the first step";
    EXPECT_TRUE(mesma_imagem(cliente->capture(w), esperada(false), "first_frame"));
    fecha(p, w);
}

TEST_F(Janela, AfterTheArrivalEveryPixelIsTheGridsColour) {
    Processo p({QUELVANOS_BIN}, ambiente());
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(p.le_ate(kChegada, kLimite));
    ASSERT_TRUE(espera_quadros(le_contador(contador) + 2));
    EXPECT_TRUE(mesma_imagem(cliente->capture(w), esperada(true), "after_arrival"));
    fecha(p, w);
    EXPECT_EQ(p.saida(), rastro_de_referencia());
}

// Every core kept busy for as long as it lives: a loaded machine is where a frame loop that input
// can stall shows itself.
class Carga {
  public:
    Carga() {
        // One per core this process may run on (a taskset or a container can allow fewer than
        // the machine has).
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        const int n = sched_getaffinity(0, sizeof cpus, &cpus) == 0
                          ? std::max(1, CPU_COUNT(&cpus))
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int i = 0; i < n; i++)
            fios_.emplace_back([this] {
                volatile unsigned long x = 0;
                while (!parar_.load(std::memory_order_relaxed))
                    x = x + 1;
            });
    }
    ~Carga() {
        parar_ = true;
        for (std::thread &t : fios_)
            t.join();
    }
    Carga(const Carga &) = delete;
    Carga &operator=(const Carga &) = delete;

  private:
    std::atomic<bool> parar_{false};
    std::vector<std::thread> fios_;
};

// Another client sending the window key, pointer and focus input as fast as the server takes it,
// on its own connection and thread, until it is destroyed.
class Inundacao {
  public:
    Inundacao(const std::string &display, XWindowId w) : inicio_(std::chrono::steady_clock::now()) {
        fio_ = std::thread([this, display, w] {
            XClient c(display);
            if (c.ok()) enviados_ = c.flood(w, parar_);
        });
    }
    ~Inundacao() { para(); }
    Inundacao(const Inundacao &) = delete;
    Inundacao &operator=(const Inundacao &) = delete;

    // Stops the flood; returns the events a second it reached.
    double para() {
        if (fio_.joinable()) {
            parar_ = true;
            fio_.join();
            segundos_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
        }
        return segundos_ > 0 ? static_cast<double>(enviados_) / segundos_ : 0.0;
    }

  private:
    std::atomic<bool> parar_{false};
    long enviados_ = 0;
    double segundos_ = 0;
    std::chrono::steady_clock::time_point inicio_;
    std::thread fio_;
};

// Input never stalls the walk: with every core busy and another client flooding the window at
// the server's full speed from before the first step to after the close, the frames keep coming,
// the walk arrives with its exact trace and picture, and the close button still ends it.
TEST_F(Janela, AFloodOfInputAtFullSpeedOnBusyCoresNeitherStallsNorChangesTheWalk) {
    // A pause after the first frame lets the flood reach full speed before the first step, and
    // 10 ms a frame makes the walk last well over a second of it.
    Processo p({QUELVANOS_BIN},
               ambiente({"QUELVANOS_PROBE_DELAY_US=10000", "QUELVANOS_PROBE_PAUSE_AT=1",
                         "QUELVANOS_PROBE_PAUSE_MS=1000"}));
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    Carga carga;
    Inundacao inundacao(servidor->name(), w);
    const auto comeco = std::chrono::steady_clock::now();
    // Milliseconds since `t`, as a number a failed assertion prints as such.
    const auto ms_desde = [](std::chrono::steady_clock::time_point t) {
        return static_cast<long>(
            std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - t).count());
    };
    auto ultimo_avanco = comeco;
    long quadros = le_contador(contador);
    while (!p.le_ate(kChegada, milliseconds(20))) {
        const long n = le_contador(contador);
        if (n != quadros) {
            quadros = n;
            ultimo_avanco = std::chrono::steady_clock::now();
        }
        ASSERT_LT(ms_desde(ultimo_avanco), 20000)
            << "ms without a new frame under the flood, at frame " << quadros;
        ASSERT_LT(ms_desde(comeco), 120000)
            << "ms of flood without an arrival, at frame " << quadros;
    }
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
    ASSERT_TRUE(espera_quadros(le_contador(contador) + 2));
    EXPECT_TRUE(mesma_imagem(cliente->capture(w), esperada(true), "after_flood"));
    fecha(p, w);
    const double taxa = inundacao.para();
    std::printf("flood: %.0f events/s; the walk arrived %.1f s after the flood began\n", taxa,
                segundos);
    RecordProperty("flood_events_per_second", static_cast<int>(taxa));
    EXPECT_GT(taxa, 1000.0) << "the flood must be a flood";
    EXPECT_EQ(p.saida(), rastro_de_referencia())
        << primeira_diferenca(p.saida(), rastro_de_referencia());
}

TEST_F(Janela, SeveralCloseRequestsAtOnceEndItWithinTheNextFrame) {
    const std::string log = contador + ".log";
    // 100 ms a frame: far longer than the server takes to deliver the requests.
    Processo p({QUELVANOS_BIN},
               ambiente({"QUELVANOS_PROBE_DELAY_US=100000", "QUELVANOS_PROBE_LOG=" + log}));
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(espera_quadros(3));
    const long antes = le_contador(contador);
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(cliente->request_close(w));
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    const std::string ref = rastro_de_referencia();
    EXPECT_TRUE(corte_em_passo(p.saida(), ref)) << p.saida();
    std::ifstream in(log);
    long flips = -1;
    for (std::string linha; std::getline(in, linha);)
        if (linha.rfind("flips ", 0) == 0) flips = std::stol(linha.substr(6));
    // The frame under way when they were sent, and at most the next one, which drains them all.
    EXPECT_LE(flips, antes + 2) << "five close requests must not cost five frames";
    EXPECT_GE(flips, antes);
    // One paint and one step per frame: the frames flipped equal the steps written.
    EXPECT_EQ(static_cast<std::size_t>(flips), passos(p.saida()).size());
    std::remove(log.c_str());
}

// Started with standard output closed, the X connection must not take descriptor 1: the window
// still runs and closes on request.
TEST_F(Janela, WithStandardOutputClosedTheWindowStillClosesOnRequest) {
    Processo p({QUELVANOS_BIN}, ambiente(), {Redirecao{1, ""}});
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(espera_quadros(10)) << "the frames must keep coming";
    fecha(p, w);
}

// A display that goes away under the program ends it with a message and a failure status, and
// it does not linger.
TEST_F(Janela, WhenTheDisplayDiesTheProgramEndsWithinFiveSeconds) {
    const std::string erros = contador + ".err";
    Processo p({QUELVANOS_BIN}, ambiente(), {Redirecao{2, erros}});
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(espera_quadros(5));
    cliente.reset(); // our own connection would die with the server too
    servidor->kill_now();
    const auto status = p.espera(milliseconds(5000));
    ASSERT_TRUE(status) << "still running 5 s after the display died";
    EXPECT_NE(codigo(*status), 0);
    EXPECT_NE(le_arquivo(erros), "") << "a message on stderr";
    EXPECT_FALSE(p.grupo_vivo());
    std::remove(erros.c_str());
}

TEST_F(Janela, ThousandsOfFramesAfterTheArrivalKeepMemoryFlatAndThePictureFresh) {
    Processo p({QUELVANOS_BIN}, ambiente());
    const XWindowId w = cliente->wait_for_window(kTitulo, kLimite);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(p.le_ate(kChegada, kLimite));
    const long inicio = le_contador(contador);
    ASSERT_TRUE(espera_quadros(inicio + 200));
    const long antes = p.rss_kb();
    ASSERT_TRUE(espera_quadros(inicio + 2200)) << "the window must keep being painted";
    const long depois = p.rss_kb();
    ASSERT_GT(antes, 0);
    EXPECT_LT(depois - antes, 1024)
        << "resident memory grew from " << antes << " kB to " << depois << " kB";
    EXPECT_TRUE(mesma_imagem(cliente->capture(w), esperada(true), "soak"));
    fecha(p, w);
    EXPECT_EQ(p.saida(), rastro_de_referencia());
}

// The front door without a display: scripts/run in its own Xvfb leaves the whole walk and a
// screenshot of the final frame.
TEST(ExecucaoSemTela, SavesTheWholeTraceTheFinalFrameAndTheRecording) {
    const std::string saida = ::testing::TempDir() + "quelvanos_run_" + std::to_string(getpid());
    Processo p(
        {"/bin/bash", std::string(QUELVANOS_SOURCE_DIR) + "/scripts/run"},
        {"DISPLAY=", "WAYLAND_DISPLAY=", std::string("QUELVANOS_BUILD_DIR=") + QUELVANOS_BUILD_DIR,
         "QUELVANOS_OUT_DIR=" + saida,
         // The program runs under X here: no leak checks, for the reason given above.
         "LSAN_OPTIONS=detect_leaks=0", "ASAN_OPTIONS=verify_asan_link_order=0"});
    const auto status = p.espera(milliseconds(180000));
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0) << p.saida();
    for (const char *f : {"/trace.txt", "/window.png", "/walk.gif", "/walk.csv", "/walk.html"})
        EXPECT_NE(p.saida().find(saida + f), std::string::npos) << f << " in " << p.saida();
    EXPECT_EQ(le_arquivo(saida + "/trace.txt"), rastro_de_referencia());
    EXPECT_EQ(le_arquivo(saida + "/walk.csv").rfind("step,x,y,", 0), 0u);
    EXPECT_EQ(le_arquivo(saida + "/walk.gif").substr(0, 6), "GIF89a");
    const Picture foto = read_png(saida + "/window.png");
    EXPECT_TRUE(mesma_imagem(foto, esperada(true), "headless_run"));
    EXPECT_FALSE(p.grupo_vivo()) << "the script leaves no program or Xvfb behind";
    Processo({"/bin/rm", "-rf", saida}).espera(kLimite);
}
