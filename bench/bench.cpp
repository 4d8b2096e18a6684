// Benchmarks: world generation, one robot step, one painted frame, and the yardstick they are
// judged against (one SDL_MapRGB and one 32-bit store per cell), plus the whole program's walk.
#include "caminhada.h"
#include "caminhadas.h"
#include "constantes.h"
#include "mundo.h"
#include "quelvano.h"
#include "regra_texto.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura/caminhos.h"
#include "varredura/mundo.h"
#include "varredura/plano.h"
#include "varredura_apoio.h"
#include "video.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <iterator>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

int grade[X][Y][IT];

// Swallows the step trace so a step is measured without a terminal or a pipe behind it.
class Descarte : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

SDL_Surface *superficie() {
    static SDL_Surface *s = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        return SDL_CreateRGBSurface(SDL_SWSURFACE, 600, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    }();
    return s;
}

SDL_Surface *tela() {
    static SDL_Surface *s = [] {
        superficie();
        return SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    }();
    return s;
}

void BM_cria_terreno(benchmark::State &state) {
    for (auto _ : state) {
        std::srand(87);
        terreno::cria_terreno(grade);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_cria_terreno);

void BM_joga_terreno_3d(benchmark::State &state) {
    for (auto _ : state) {
        terreno::joga_terreno_3d(grade);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_joga_terreno_3d);

void BM_zera_posicao_rbb(benchmark::State &state) {
    for (auto _ : state) {
        terreno::zera_posicao_rbb(grade);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_zera_posicao_rbb);

// One step of the real walk, cycling through the positions the robot passes on its way.
void BM_anda(benchmark::State &state) {
    mundo_inicial(grade);
    Descarte descarte;
    std::streambuf *antes = std::cout.rdbuf(&descarte);
    std::vector<quelvano> caminho;
    {
        quelvano r;
        int caixa[C][IC];
        int chegou = 0;
        float anterior = 360.0f;
        while (chegou == 0) {
            caminho.push_back(r);
            r.anda(grade, caixa, &chegou, &anterior);
        }
        caminho.pop_back(); // the last entry is the arrived robot, which takes no step
    }
    int caixa[C][IC];
    std::size_t i = 0;
    for (auto _ : state) {
        quelvano r = caminho[i];
        int chegou = 0;
        float anterior = 360.0f;
        r.anda(grade, caixa, &chegou, &anterior);
        benchmark::DoNotOptimize(r);
        if (++i == caminho.size()) i = 0;
    }
    std::cout.rdbuf(antes);
}
BENCHMARK(BM_anda);

void BM_draw_terreno(benchmark::State &state) {
    mundo_inicial(grade);
    SDL_Surface *s = superficie();
    for (auto _ : state)
        video::draw_terreno(s, grade);
    state.SetItemsProcessed(state.iterations() * X * Y);
}
BENCHMARK(BM_draw_terreno);

// The floor for a frame: what mapping and storing every pixel costs, with nothing else around it.
void BM_yardstick(benchmark::State &state) {
    mundo_inicial(grade);
    SDL_Surface *s = superficie();
    for (auto _ : state) {
        for (std::uint32_t x = 0; x < X; x++) {
            for (std::uint32_t y = 0; y < Y; y++) {
                const int v = grade[x][y][0];
                const Uint32 c = SDL_MapRGB(s->format, static_cast<Uint8>(v), 251, 152);
                static_cast<Uint32 *>(s->pixels)[y * (s->pitch / 4) + x] = c;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * X * Y);
}
BENCHMARK(BM_yardstick);

// A whole frame as the program paints it: the window surface of the dummy driver, lock and flip.
void BM_quadro_na_tela(benchmark::State &state) {
    mundo_inicial(grade);
    SDL_Surface *s = tela();
    SDL_Event e;
    for (auto _ : state) {
        video::draw_terreno(s, grade);
        while (SDL_PollEvent(&e) != 0) {
        }
    }
}
BENCHMARK(BM_quadro_na_tela);

void BM_flip(benchmark::State &state) {
    SDL_Surface *s = tela();
    for (auto _ : state)
        SDL_Flip(s);
}
BENCHMARK(BM_flip);

// The real program under the dummy driver, from its start to the arrival text on its pipe.
void BM_programa_ate_chegar(benchmark::State &state) {
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            break;
        }
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, fds[1], 1);
        posix_spawn_file_actions_addclose(&acoes, fds[0]);
        char programa[] = QUELVANOS_BIN;
        char *argv[] = {programa, nullptr};
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        pid_t pid = -1;
        const int erro = posix_spawn(&pid, programa, &acoes, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&acoes);
        close(fds[1]);
        if (erro != 0) {
            close(fds[0]);
            state.SkipWithError("cannot start the program");
            break;
        }
        std::string saida;
        char buf[4096];
        ssize_t n = 0;
        while (saida.find("_chegou_no_fim_") == std::string::npos &&
               (n = read(fds[0], buf, sizeof buf)) > 0)
            saida.append(buf, static_cast<std::size_t>(n));
        state.PauseTiming();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(fds[0]);
        // Two newlines per step and one before the arrival text, which comes in the frame after.
        const auto linhas = std::count(saida.begin(), saida.end(), '\n');
        const auto quadros = (linhas - 1) / 2 + 1; // whole frames
        state.counters["frames"] = static_cast<double>(quadros);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_programa_ate_chegar)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scratch folder of a program's files removed with whatever the program wrote there, so that a
// file a later version adds is not left behind.
void apaga_pasta(const char *pasta) {
    if (DIR *d = opendir(pasta)) {
        while (const dirent *e = readdir(d)) {
            const std::string nome = e->d_name;
            if (nome != "." && nome != "..") unlink((std::string(pasta) + "/" + nome).c_str());
        }
        closedir(d);
    }
    rmdir(pasta);
}

// The recorder from its start to its exit: the same walk, captured and written as four files.
void BM_gravador_completo(benchmark::State &state) {
    char modelo[] = "/tmp/quelvanos_bench_XXXXXX";
    const char *pasta = mkdtemp(modelo);
    if (pasta == nullptr) {
        state.SkipWithError("mkdtemp");
        return;
    }
    for (auto _ : state) {
        char programa[] = QUELVANOS_RECORD_BIN;
        char out[] = "--out";
        std::string destino = pasta;
        char *argv[] = {programa, out, destino.data(), nullptr};
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int erro = posix_spawn(&pid, programa, &acoes, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&acoes);
        int status = 0;
        if (erro != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the recorder failed");
            break;
        }
    }
    apaga_pasta(pasta);
}
BENCHMARK(BM_gravador_completo)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The sweep: walks to their end without a trace, by the summed-area fast path and by the
// core's plain step on a copy of the world, and the sweep program on 1 to all cores.

// The world of a plan's first seed as the engine's strategy for that plan builds it.
varredura::mundo mundo_do_plano(const varredura::plano &p) {
    const varredura::estrategia e = varredura::estrategia_de(p);
    return varredura::mundo(p.semente_a, p.manchas_a, e.com_decisoes, e.fixo, e.regra);
}

// The walks of every target at stride 30 from the program's start in the default world.
std::vector<varredura::par> pares_da_varredura() {
    std::vector<varredura::par> pares;
    for (int y = 0; y < 600; y += 30)
        for (int x = 0; x < 600; x += 30)
            pares.push_back({16, 300, x, y});
    return pares;
}

// Steps per second of the fast path: each walk's box sums from the summed-area table.
void BM_varredura_rapida(benchmark::State &state) {
    const varredura::mundo m(87);
    const std::vector<varredura::par> pares = pares_da_varredura();
    long passos = 0;
    for (auto _ : state) {
        for (const varredura::par &p : pares) {
            const caminhada::desfecho d = varredura::caminha(m, p);
            passos += d.passos + d.periodo + 1;
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(passos);
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_varredura_rapida)->Unit(benchmark::kMillisecond);

// The same walks by the same engine with the heading's arithmetic done at every step.
void BM_varredura_calculando(benchmark::State &state) {
    const varredura::mundo m(87);
    const std::vector<varredura::par> pares = pares_da_varredura();
    long passos = 0;
    for (auto _ : state) {
        for (const varredura::par &p : pares) {
            const caminhada::desfecho d = apoio::caminha_calculando(m, p);
            passos += d.passos + d.periodo + 1;
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(passos);
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_varredura_calculando)->Unit(benchmark::kMillisecond);

// Every target at stride 3 from the program's start (40,000 walks) on one thread, as a sweep of
// that size walks them: on the world with its decision table (the start's square cleared in it),
// by the heading table and with the heading worked out at every step (the yardstick).
void alvos(benchmark::State &state, bool calculando) {
    varredura::plano p;
    p.passo = 3;
    const varredura::mundo m = mundo_do_plano(p);
    long passos = 0;
    for (auto _ : state) {
        for (std::uint64_t i = 0; i < p.linhas(); i++) {
            const caminhada::desfecho d = calculando ? apoio::caminha_calculando(m, p.par(i))
                                                     : varredura::caminha(m, p.par(i));
            passos += d.passos + 1;
            benchmark::DoNotOptimize(d);
        }
    }
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
void BM_alvos_por_tabelas(benchmark::State &state) {
    alvos(state, false);
}
BENCHMARK(BM_alvos_por_tabelas)->Unit(benchmark::kMillisecond);
void BM_alvos_calculando(benchmark::State &state) {
    alvos(state, true);
}
BENCHMARK(BM_alvos_calculando)->Unit(benchmark::kMillisecond);
// Every target at stride 15 from the program's start, as a sweep hands them over, by the rule of
// the argument: 0 the program's, then one rule of each key (the ratio to the program's rule's
// time a step is printed below).
const char *const regras_medidas[] = {"program",        "box=7",    "step=3",
                                      "headings=boxes", "aim=both", "steer=off"};
void BM_regra(benchmark::State &state) {
    varredura::plano p;
    p.passo = 15;
    std::string erro;
    if (!regra_texto::le(regras_medidas[state.range(0)], p.regra, erro)) {
        state.SkipWithError(erro.c_str());
        return;
    }
    const varredura::mundo m = mundo_do_plano(p);
    std::vector<varredura::par> pares;
    for (std::uint64_t i = 0; i < p.linhas(); i++)
        pares.push_back(p.par(i));
    std::vector<caminhada::desfecho> d(pares.size());
    long passos = 0;
    for (auto _ : state) {
        varredura::caminha_varias(m, nullptr, pares.data(), pares.size(), d.data());
        for (const caminhada::desfecho &e : d)
            passos += e.passos + 1;
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_regra)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The same walks as a sweep hands them over, a batch at a time: two walked side by side.
void BM_alvos_lado_a_lado(benchmark::State &state) {
    varredura::plano p;
    p.passo = 3;
    const varredura::mundo m = mundo_do_plano(p);
    std::vector<varredura::par> pares;
    for (std::uint64_t i = 0; i < p.linhas(); i++)
        pares.push_back(p.par(i));
    std::vector<caminhada::desfecho> d(pares.size());
    long passos = 0;
    for (auto _ : state) {
        varredura::caminha_varias(m, nullptr, pares.data(), pares.size(), d.data());
        for (const caminhada::desfecho &e : d)
            passos += e.passos + 1;
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_alvos_lado_a_lado)->Unit(benchmark::kMillisecond);

// A world as a sweep of many walks builds it: the vegetation, the box table and the decisions.
void BM_mundo_com_decisoes(benchmark::State &state) {
    for (auto _ : state) {
        const varredura::mundo m(87, varredura::manchas_padrao, true);
        benchmark::DoNotOptimize(m.decisoes());
    }
}
BENCHMARK(BM_mundo_com_decisoes)->Unit(benchmark::kMillisecond);
void BM_mundo_sem_decisoes(benchmark::State &state) {
    for (auto _ : state) {
        const varredura::mundo m(87);
        benchmark::DoNotOptimize(m.caixas());
    }
}
BENCHMARK(BM_mundo_sem_decisoes)->Unit(benchmark::kMillisecond);

// Every start at stride 2 toward the program's target (90,000 walks), with the memory of the
// states already walked (a fresh one each time) and without it.
void partidas(benchmark::State &state, bool com_memoria) {
    // The world as the program builds it for this sweep: the target's square in its decisions.
    varredura::plano plano;
    plano.o_que = varredura::varia::partida;
    plano.passo = 2;
    const varredura::mundo m = mundo_do_plano(plano);
    long passos = 0;
    for (auto _ : state) {
        varredura::memoria memo(m, 530, 280);
        for (int y = 0; y < 600; y += 2) {
            for (int x = 0; x < 600; x += 2) {
                const varredura::par p{x, y, 530, 280};
                const caminhada::desfecho d =
                    varredura::caminha(m, p, com_memoria ? &memo : nullptr);
                passos += d.passos + d.periodo + 1;
                benchmark::DoNotOptimize(d);
            }
        }
    }
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
void BM_partidas_com_memoria(benchmark::State &state) {
    partidas(state, true);
}
BENCHMARK(BM_partidas_com_memoria)->Unit(benchmark::kMillisecond);
void BM_partidas_sem_memoria(benchmark::State &state) {
    partidas(state, false);
}
BENCHMARK(BM_partidas_sem_memoria)->Unit(benchmark::kMillisecond);

// Worlds of one walk each (--vary none over 4,000 seeds) on N threads, in process.
void BM_mundos_tarefas(benchmark::State &state) {
    varredura::plano p;
    p.o_que = varredura::varia::nenhum;
    p.semente_a = 0;
    p.semente_b = 3999;
    const auto tarefas = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const std::vector<caminhada::desfecho> r = caminhadas_de(p, tarefas);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 4000);
}
BENCHMARK(BM_mundos_tarefas)->Arg(1)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same walks by the core's own step on a copy of the world, two squares cleared and put back.
void BM_varredura_simples(benchmark::State &state) {
    apoio::copia c(87);
    const std::vector<varredura::par> pares = pares_da_varredura();
    long passos = 0;
    for (auto _ : state) {
        for (const varredura::par &p : pares) {
            const caminhada::desfecho d = c.caminha(p);
            passos += d.passos + d.periodo + 1;
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(passos);
    state.counters["passos"] =
        static_cast<double>(passos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_varredura_simples)->Unit(benchmark::kMillisecond);

// The walks alone of every target at stride 2 (90,000) on N threads, in process: what --jobs
// spreads, without the program's start and its files.
void BM_varredura_tarefas(benchmark::State &state) {
    varredura::plano p;
    p.passo = 2;
    const auto tarefas = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const std::vector<caminhada::desfecho> r = caminhadas_de(p, tarefas);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_varredura_tarefas)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The ends of every target at stride 1 from the program's start (360,000 walks of its world),
// walked once and kept: the table's text is measured on real rows.
const std::vector<caminhada::desfecho> &fins_a_passo_um() {
    static const std::vector<caminhada::desfecho> fins = [] {
        varredura::plano p;
        p.passo = 1;
        return caminhadas_de(p, 4);
    }();
    return fins;
}

// The table's text of those rows in blocks of 2,048, as the sweep writes each block: the
// cursor's seeds, counts and points and the fields formatted into the block's string.
void BM_texto_da_tabela(benchmark::State &state) {
    varredura::plano p;
    p.passo = 1;
    const std::vector<caminhada::desfecho> &fins = fins_a_passo_um();
    std::string s;
    for (auto _ : state) {
        for (std::size_t a = 0; a < fins.size(); a += 2048) {
            s.clear();
            tabela_varredura::escreve_linhas(s, p, a, fins.data() + a,
                                             std::min<std::size_t>(2048, fins.size() - a));
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fins.size()));
}
BENCHMARK(BM_texto_da_tabela)->Unit(benchmark::kMillisecond);

// The yardstick: the same rows, fields and blocks by plain snprintf, each row appended.
void BM_texto_snprintf(benchmark::State &state) {
    varredura::plano p;
    p.passo = 1;
    const std::vector<caminhada::desfecho> &fins = fins_a_passo_um();
    std::string s;
    for (auto _ : state) {
        for (std::size_t a = 0; a < fins.size(); a += 2048) {
            s.clear();
            const std::size_t z = std::min<std::size_t>(a + 2048, fins.size());
            varredura::plano::cursor c(p, a);
            for (std::size_t i = a; i < z; i++, c.avanca()) {
                const caminhada::desfecho &d = fins[i];
                const varredura::par &q = c.par();
                char ciclo[24] = "";
                if (d.como == caminhada::fim::ciclo)
                    std::snprintf(ciclo, sizeof ciclo, "%ld", d.periodo);
                char linha[tabela_varredura::kMaiorLinha + 1];
                const int n =
                    std::snprintf(linha, sizeof linha, "%u,%d,%d,%d,%d,%s,%ld,%d,%d,%s,%d\n",
                                  c.semente(), q.xi, q.yi, q.xf, q.yf, caminhada::nome(d.como),
                                  d.passos, d.x, d.y, ciclo, c.manchas());
                s.append(linha, static_cast<std::size_t>(n));
            }
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fins.size()));
}
BENCHMARK(BM_texto_snprintf)->Unit(benchmark::kMillisecond);

// Runs the sweep program with these options into a scratch folder; false if it fails. `pico_kb`,
// when given, is told the child's own peak resident memory.
bool roda_varredor(std::vector<std::string> args, const std::string &pasta,
                   long *pico_kb = nullptr) {
    args.insert(args.begin(), QUELVANOS_SWEEP_BIN);
    args.insert(args.end(), {"--out", pasta});
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t saida;
    posix_spawn_file_actions_init(&saida);
    posix_spawn_file_actions_addopen(&saida, 1, "/dev/null", O_WRONLY, 0);
    pid_t filho = -1;
    const bool lancou = posix_spawn(&filho, argv[0], &saida, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&saida);
    int st = 0;
    struct rusage uso {};
    const bool ok =
        lancou && wait4(filho, &st, 0, &uso) == filho && WIFEXITED(st) && WEXITSTATUS(st) == 0;
    if (pico_kb != nullptr) *pico_kb = uso.ru_maxrss;
    return ok;
}

// The sweep program, start to exit, every target at `stride` on `jobs` threads (0: every core).
void varredor(benchmark::State &state, int stride, long jobs) {
    char modelo[] = "/tmp/quelvanos_bench_sweep_XXXXXX";
    const char *pasta = mkdtemp(modelo);
    if (pasta == nullptr) {
        state.SkipWithError("mkdtemp");
        return;
    }
    std::vector<std::string> args{"--stride", std::to_string(stride)};
    if (jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
    for (auto _ : state) {
        if (!roda_varredor(args, pasta)) {
            state.SkipWithError("the sweep failed");
            break;
        }
    }
    apaga_pasta(pasta);
}

// All 360,000 targets (stride 1) on N threads, for the speed-up over one: the whole program,
// its files written, as a user runs it.
void BM_varredor_tarefas(benchmark::State &state) {
    varredor(state, 1, state.range(0));
}
BENCHMARK(BM_varredor_tarefas)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sweep program's peak resident memory, every target at stride 1 over 1, 24 and 240 worlds on
// every core, from the kernel's account of that child alone.
long pico_kb(const std::vector<std::string> &args) {
    char modelo[] = "/tmp/quelvanos_bench_memory_XXXXXX";
    const char *pasta = mkdtemp(modelo);
    if (pasta == nullptr) return -1;
    long kb = -1;
    const bool ok = roda_varredor(args, pasta, &kb);
    apaga_pasta(pasta);
    return ok ? kb : -1;
}

// All 360,000 targets at stride 1 on every core.
void BM_varredor_inteiro(benchmark::State &state) {
    varredor(state, 1, 0);
}
BENCHMARK(BM_varredor_inteiro)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sweep's lines of the summary: steps per second, fast path against the plain step, and the
// speed-up of N threads over one.
void relata_varredura(const std::map<std::string, double> &tempo_ns,
                      const std::map<std::string, double> &passos) {
    auto t = [&](const std::string &n) {
        const auto i = tempo_ns.find(n);
        return i == tempo_ns.end() ? 0.0 : i->second;
    };
    const double rapida = t("BM_varredura_rapida"), simples = t("BM_varredura_simples");
    const auto p = passos.find("BM_varredura_rapida");
    if (rapida > 0 && p != passos.end()) {
        const double por_passo = rapida / p->second;
        std::printf("\nsweep, one thread: %.1f ns a step (%.1f million steps/s); anda with its "
                    "trace / sweep step: %.2f\n",
                    por_passo, 1e3 / por_passo, t("BM_anda") / por_passo);
        if (simples > 0) std::printf("plain step on a copy / fast path: %.2f\n", simples / rapida);
    }
    const std::pair<const char *, const char *> tarefas[] = {
        {"BM_varredura_tarefas", "walks alone, stride 2"},
        {"BM_varredor_tarefas", "the program, stride 1"}};
    for (const auto &[qual, o_que] : tarefas) {
        const double um = t(std::string(qual) + "/1");
        for (const int n : {2, 4, 8, 15}) {
            const double tn = t(std::string(qual) + "/" + std::to_string(n));
            if (um > 0 && tn > 0)
                std::printf("%s: %d threads over 1: %.2f (%.2f x N)\n", o_que, n, um / tn,
                            um / tn / n);
        }
    }
    const double calculando = t("BM_varredura_calculando");
    if (rapida > 0 && calculando > 0)
        std::printf("sweep step with the heading worked out at every step / from its table: "
                    "%.2f\n",
                    calculando / rapida);
    const double alvos = t("BM_alvos_por_tabelas"), alvos_calc = t("BM_alvos_calculando");
    const auto pa = passos.find("BM_alvos_por_tabelas");
    double passo_alvo = 0;
    if (alvos > 0 && pa != passos.end() && pa->second > 0) {
        passo_alvo = alvos / pa->second;
        std::printf("every target at stride 3, one thread: %.1f ns a step by the tables",
                    passo_alvo);
        if (alvos_calc > 0)
            std::printf("; with the heading worked out at every step / by the tables: %.2f",
                        alvos_calc / alvos);
        const double lado = t("BM_alvos_lado_a_lado");
        if (lado > 0) std::printf("; one at a time / two side by side: %.2f", alvos / lado);
        std::printf("\n");
    }
    const auto por_passo_da_regra = [&](int k) {
        const std::string nome = "BM_regra/" + std::to_string(k);
        const auto pr = passos.find(nome);
        const double tr = t(nome);
        return pr != passos.end() && pr->second > 0 && tr > 0 ? tr / pr->second : 0.0;
    };
    const double do_programa = por_passo_da_regra(0);
    for (int k = 1; k < static_cast<int>(std::size(regras_medidas)); k++) {
        const double esta = por_passo_da_regra(k);
        if (do_programa > 0 && esta > 0)
            std::printf("rule %s, every target at stride 15: %.2f x the program's rule's time a "
                        "step\n",
                        regras_medidas[k], esta / do_programa);
    }
    const double com_d = t("BM_mundo_com_decisoes"), sem_d = t("BM_mundo_sem_decisoes");
    if (com_d > 0 && sem_d > 0)
        std::printf("a world with its decision table: %.2f ms, without: %.2f ms\n", com_d / 1e6,
                    sem_d / 1e6);
    const double com = t("BM_partidas_com_memoria"), sem = t("BM_partidas_sem_memoria");
    if (com > 0 && sem > 0)
        std::printf("every start at stride 2, without the memory / with it: %.2f\n", sem / com);
    const auto pp = passos.find("BM_partidas_com_memoria");
    if (com > 0 && pp != passos.end() && pp->second > 0) {
        const double por_passo = com / pp->second;
        std::printf("every start at stride 2 with the memory: %.1f ns a step of its table",
                    por_passo);
        if (passo_alvo > 0) std::printf(", %.2f x the target sweep's step", por_passo / passo_alvo);
        std::printf("\n");
    }
    const double m1 = t("BM_mundos_tarefas/1");
    for (const int n : {8, 15}) {
        const double mn = t("BM_mundos_tarefas/" + std::to_string(n));
        if (m1 > 0 && mn > 0)
            std::printf("worlds of one walk: %.0f a second on 1 thread, %d threads over 1: %.2f "
                        "(%.2f x N)\n",
                        4000 / (m1 / 1e9), n, m1 / mn, m1 / mn / n);
    }
    const double texto = t("BM_texto_da_tabela"), snprintf_ = t("BM_texto_snprintf");
    if (texto > 0 && snprintf_ > 0)
        std::printf("the table's text, 360,000 rows of stride 1: %.1f ns a row; by snprintf "
                    "%.1f ns: snprintf / the table's: %.2f\n",
                    texto / 360000, snprintf_ / 360000, snprintf_ / texto);
    if (t("BM_varredor_inteiro") > 0)
        std::printf("whole sweep, 360,000 targets at stride 1, every core: %.0f ms\n",
                    t("BM_varredor_inteiro") / 1e6);
}

// Prints the table as usual, then the ratios that matter, from this same run.
class Relatorio : public benchmark::ConsoleReporter {
  public:
    explicit Relatorio(OutputOptions opcoes) : ConsoleReporter(opcoes) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // With repetitions only the median counts; a single run counts as itself.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string nome = r.run_name.function_name;
            tempo_ns[nome] = r.GetAdjustedRealTime() * unidade(r.time_unit);
            // The sweep's runs are told apart by their argument, and count their steps.
            tempo_ns[r.run_name.function_name +
                     (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                r.GetAdjustedRealTime() * unidade(r.time_unit);
            const auto ps = r.counters.find("passos");
            if (ps != r.counters.end()) passos_varredura[nome] = ps->second;
            const auto f = r.counters.find("frames");
            if (f != r.counters.end()) quadros = f->second;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedians of this run:\n");
        for (const char *nome :
             {"BM_cria_terreno", "BM_joga_terreno_3d", "BM_zera_posicao_rbb", "BM_anda",
              "BM_draw_terreno", "BM_yardstick", "BM_flip", "BM_quadro_na_tela",
              "BM_programa_ate_chegar", "BM_gravador_completo"}) {
            const auto t = tempo_ns.find(nome);
            if (t == tempo_ns.end()) continue;
            const double ns = t->second;
            if (ns >= 1e6)
                std::printf("  %-24s %10.2f ms\n", nome + 3, ns / 1e6);
            else if (ns >= 1e3)
                std::printf("  %-24s %10.1f us\n", nome + 3, ns / 1e3);
            else
                std::printf("  %-24s %10.0f ns\n", nome + 3, ns);
        }
        const double d = tempo_ns["BM_draw_terreno"], y = tempo_ns["BM_yardstick"];
        const double flip = tempo_ns["BM_flip"], prog = tempo_ns["BM_programa_ate_chegar"];
        if (d > 0 && y > 0) std::printf("\ndraw_terreno / yardstick: %.3f\n", d / y);
        if (prog > 0 && y > 0 && quadros > 0)
            std::printf("program to arrival / (%.0f frames x (yardstick + flip)): %.3f\n", quadros,
                        prog / (quadros * (y + flip)));
        const double gravador = tempo_ns["BM_gravador_completo"];
        if (gravador > 0 && prog > 0)
            std::printf("recorder / program to arrival: %.3f\n", gravador / prog);
        relata_varredura(tempo_ns, passos_varredura);
    }

  private:
    static double unidade(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
    std::map<std::string, double> tempo_ns;
    std::map<std::string, double> passos_varredura;
    double quadros = 0;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Peak memory is measured once a sweep, each child on its own account.
    // Over 1 and 24 worlds the page carries every row; over 240 (86.4 M walks) each point's
    // figures. Without the table (which only streams to its file) and with it compressed, as a
    // sweep of 240 worlds would write it: its CSV is 3.3 GB.
    if (std::getenv("QUELVANOS_BENCH_MEMORY") != nullptr) {
        for (const char *tabela : {"none", "zstd"}) {
            for (const char *mundos : {"0-0", "0-23", "0-239"}) {
                const long kb = pico_kb({"--stride", "1", "--seeds", mundos, "--table", tabela});
                std::printf("sweep at stride 1 over seeds %s, --table %s: peak %ld MB\n", mundos,
                            tabela, kb < 0 ? kb : kb / 1024);
                std::fflush(stdout);
            }
        }
    }
    // Colours only on a terminal, so the table pastes cleanly into the README.
    Relatorio relatorio(isatty(1) ? benchmark::ConsoleReporter::OO_Defaults
                                  : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
