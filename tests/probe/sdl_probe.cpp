// Preloaded into the real program by the tests: observes and steers a few SDL calls from outside.
// Settings, all through the environment:
//   QUELVANOS_PROBE_REFUSE_MODE=1  SDL_SetVideoMode fails with an error text of ours.
//   QUELVANOS_PROBE_LOG=file       appends a line per SDL_Init ("init <flags>"), video mode
//                                  ("mode <w> <h> <bpp> <flags>"), caption ("caption <title>",
//                                  then "icon (null)" for no icon title), window manager query
//                                  ("wminfo <result>") and SDL_Quit
//                                  ("quit after <n> flips"), and "flips <n>" at exit.
//   QUELVANOS_PROBE_COUNTER=file   holds the number of flips so far, rewritten after each flip.
//   QUELVANOS_PROBE_QUIT_AT=n      after the n-th flip, queues QUELVANOS_PROBE_NOISE_COUNT user
//                                  events, then QUELVANOS_PROBE_QUIT_COUNT quit events.
//   QUELVANOS_PROBE_DELAY_US=u     sleeps u microseconds in every flip, to slow the walk down.
//   QUELVANOS_PROBE_PAUSE_AT=n     sleeps QUELVANOS_PROBE_PAUSE_MS after the n-th flip.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

long numero(const char *nome, long padrao) {
    const char *v = std::getenv(nome);
    return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : padrao;
}

template <typename F> F real(const char *nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

long flips = 0;

void registra(const char *linha) {
    const char *log = std::getenv("QUELVANOS_PROBE_LOG");
    if (log == nullptr) return;
    FILE *f = std::fopen(log, "a");
    if (f == nullptr) return;
    std::fputs(linha, f);
    std::fclose(f);
}

__attribute__((destructor)) void ao_sair() {
    char linha[64];
    std::snprintf(linha, sizeof linha, "flips %ld\n", flips);
    registra(linha);
}

} // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "init 0x%x\n", static_cast<unsigned>(flags));
    registra(linha);
    using F = int (*)(Uint32);
    return real<F>("SDL_Init")(flags);
}

void SDL_Quit(void) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "quit after %ld flips\n", flips);
    registra(linha);
    using F = void (*)(void);
    real<F>("SDL_Quit")();
}

SDL_Surface *SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    char linha[96];
    std::snprintf(linha, sizeof linha, "mode %d %d %d 0x%x\n", width, height, bpp,
                  static_cast<unsigned>(flags));
    registra(linha);
    if (numero("QUELVANOS_PROBE_REFUSE_MODE", 0) != 0) {
        SDL_SetError("probe: video mode refused");
        return nullptr;
    }
    using F = SDL_Surface *(*)(int, int, int, Uint32);
    return real<F>("SDL_SetVideoMode")(width, height, bpp, flags);
}

void SDL_WM_SetCaption(const char *title, const char *icon) {
    char linha[512];
    std::snprintf(linha, sizeof linha, "caption %s\n", title != nullptr ? title : "(null)");
    registra(linha);
    if (icon == nullptr) registra("icon (null)\n");
    using F = void (*)(const char *, const char *);
    real<F>("SDL_WM_SetCaption")(title, icon);
}

int SDL_GetWMInfo(SDL_SysWMinfo *info) {
    using F = int (*)(SDL_SysWMinfo *);
    const int r = real<F>("SDL_GetWMInfo")(info);
    char linha[64];
    std::snprintf(linha, sizeof linha, "wminfo %d\n", r);
    registra(linha);
    return r;
}

int SDL_Flip(SDL_Surface *screen) {
    using F = int (*)(SDL_Surface *);
    const int r = real<F>("SDL_Flip")(screen);
    flips++;
    if (const char *contador = std::getenv("QUELVANOS_PROBE_COUNTER")) {
        const int fd = open(contador, O_WRONLY | O_CREAT, 0644);
        if (fd >= 0) {
            char texto[32];
            const int n = std::snprintf(texto, sizeof texto, "%20ld\n", flips);
            if (pwrite(fd, texto, static_cast<size_t>(n), 0) < 0) std::perror("probe counter");
            close(fd);
        }
    }
    const long atraso = numero("QUELVANOS_PROBE_DELAY_US", 0);
    if (atraso > 0) usleep(static_cast<useconds_t>(atraso));
    if (flips == numero("QUELVANOS_PROBE_PAUSE_AT", -1))
        usleep(static_cast<useconds_t>(numero("QUELVANOS_PROBE_PAUSE_MS", 0) * 1000));
    if (flips == numero("QUELVANOS_PROBE_QUIT_AT", -1)) {
        for (long i = 0; i < numero("QUELVANOS_PROBE_NOISE_COUNT", 0); i++) {
            SDL_Event e;
            std::memset(&e, 0, sizeof e);
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
        }
        for (long i = 0; i < numero("QUELVANOS_PROBE_QUIT_COUNT", 1); i++) {
            SDL_Event e;
            std::memset(&e, 0, sizeof e);
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
    return r;
}
}
