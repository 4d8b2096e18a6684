// Program entry: builds the fixed world, opens the window and runs the frame loop until it is
// closed.
#include "constantes.h"
#include "inicio.h"
#include "quelvano.h"
#include "terreno.h"
#include "video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XInput2.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <strings.h>

int terreno[X][Y][IT];
int caixa[C][IC];
int chegou_no_fim = 0;
float ang_grau_anterior = 360.0f;

namespace {

// Set just before the program itself ends the process. An exit from anywhere else (Xlib's
// handler for a lost display calls exit) must not run SDL_Quit, which would talk to the dead
// connection and spin.
bool fim_pelo_programa = false;

void encerra_sdl() {
    if (fim_pelo_programa) SDL_Quit();
}

[[noreturn]] void sai(int status) {
    fim_pelo_programa = true;
    std::exit(status);
}

// True when there is plainly no display to try: no driver asked for and neither DISPLAY nor
// WAYLAND_DISPLAY set. Said before the library starts, which would otherwise probe every driver it
// has and print its own complaints first (a missing XDG_RUNTIME_DIR, a missing sound card).
bool sem_tela_no_ambiente() {
    const auto vazio = [](const char *nome) {
        const char *v = std::getenv(nome);
        return v == nullptr || *v == '\0';
    };
    return vazio("SDL_VIDEODRIVER") && vazio("DISPLAY") && vazio("WAYLAND_DISPLAY");
}

// True when the driver SDL picked shows no window on a display: with no display the library
// falls back to an off-screen window that nobody can see or close, and the classic SDL 1.2 to a
// text-mode driver that takes over the terminal. A driver the user asked for by name is theirs
// to have (SDL_VIDEODRIVER=dummy is how the trace alone is asked for).
bool sem_tela_sem_pedido() {
    char nome[64] = "";
    if (SDL_VideoDriverName(nome, sizeof nome) == nullptr) return false;
    if (std::strcmp(nome, "x11") == 0 || std::strcmp(nome, "wayland") == 0) return false;
    const char *pedido = std::getenv("SDL_VIDEODRIVER");
    return pedido == nullptr || strcasecmp(pedido, nome) != 0;
}

// The classic SDL 1.2 (the compatibility layer over SDL 2 calls itself 1.2.50 and later) falls
// back, with no display that answers, to text-mode drivers that take over the terminal as they
// start, before they could be refused. Unless the user chose a driver, it gets the one driver of
// a real display it has, X11; that one failing to start is then no display.
bool so_x11_no_sdl_classico() {
    const SDL_version *v = SDL_Linked_Version();
    if (v == nullptr || v->major != 1 || v->minor != 2 || v->patch >= 50) return false;
    const char *pedido = std::getenv("SDL_VIDEODRIVER");
    if (pedido != nullptr && *pedido != '\0') return false;
    return setenv("SDL_VIDEODRIVER", "x11", 1) == 0;
}

// Asks the X server for nothing but what the window needs: structure, exposure and property
// changes. The loop never uses input, and while input keeps arriving SDL's pump keeps reading it
// inside Xlib, so another client flooding the window with keys and pointer events could stall the
// frames for good. The media library also asks for XInput 2 pointer events on the window and raw
// ones on the root window; those would still cross the connection, and a burst of their motion
// events overflows the event queue, which then drops the close request. The close request is a
// client message, which no event mask blocks.
void janela_sem_entrada() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    Display *d = info.info.x11.display;
    if (d == nullptr) return;
    if (info.info.x11.lock_func != nullptr) info.info.x11.lock_func();
    const long mascara = StructureNotifyMask | ExposureMask | PropertyChangeMask;
    for (const Window w : {info.info.x11.window, info.info.x11.wmwindow, info.info.x11.fswindow}) {
        if (w != 0) XSelectInput(d, w, mascara);
    }
    int opcode = 0, evento = 0, erro = 0;
    if (XQueryExtension(d, "XInputExtension", &opcode, &evento, &erro)) {
        unsigned char nenhum[XIMaskLen(XI_LASTEVENT)] = {};
        XIEventMask mascaras[2];
        mascaras[0].deviceid = XIAllDevices;
        mascaras[1].deviceid = XIAllMasterDevices;
        for (XIEventMask &m : mascaras) {
            m.mask_len = sizeof nenhum;
            m.mask = nenhum;
        }
        for (const Window w : {info.info.x11.window, DefaultRootWindow(d)}) {
            if (w != 0) XISelectEvents(d, w, mascaras, 2);
        }
    }
    XFlush(d);
    if (info.info.x11.unlock_func != nullptr) info.info.x11.unlock_func();
#endif
}

// Reads the events that are pending when it begins, and no more: one pump, then the queue as it
// stands. Returns true when one of them asks to quit; the rest are read all the same.
bool drena_eventos() {
    SDL_PumpEvents();
    bool sair = false;
    SDL_Event lote[32];
    for (;;) {
        const int n = SDL_PeepEvents(lote, 32, SDL_GETEVENT, SDL_ALLEVENTS);
        for (int i = 0; i < n; i++) {
            if (lote[i].type == SDL_QUIT) sair = true;
        }
        if (n < 32) break;
    }
    return sair;
}

} // namespace

int main(int argc, char *argv[]) {
    (void)argc;
    (void)argv;
    inicio::garante_descritores_padrao();

    std::srand(87);
    quelvano r;

    terreno::cria_terreno(terreno);
    terreno::joga_terreno_3d(terreno);
    terreno::zera_posicao_rbb(terreno);

    // Bare ground around the start and the target, in the vegetation layer only.
    int l = r.xi - 15;
    int m = r.yi - 15;
    terreno::limpa_quadrado(terreno, l, m, 30);
    l = r.xf - 30;
    m = r.yf - 30;
    terreno::limpa_quadrado(terreno, l, m, 60);

    const char *sem_tela = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none "
                           "that answers); SDL_VIDEODRIVER=dummy gives the step trace alone";
    if (sem_tela_no_ambiente()) {
        std::printf("Imposs\xEDvel iniciar o SDL: %s\n", sem_tela);
        sai(1);
    }
    const bool so_x11 = so_x11_no_sdl_classico();
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::printf("Imposs\xEDvel iniciar o SDL: %s\n", so_x11 ? sem_tela : SDL_GetError());
        sai(1);
    }
    if (sem_tela_sem_pedido()) {
        SDL_Quit();
        std::printf("Imposs\xEDvel iniciar o SDL: %s\n", sem_tela);
        sai(1);
    }
    std::atexit(encerra_sdl);

    SDL_Surface *screen = SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    SDL_WM_SetCaption("Quelvanos, ao resgate! v0.5d __REGRAS__", nullptr);
    if (screen == nullptr) {
        // Latin-1 bytes; the literal is split so the hex escape ends where the letter does.
        std::printf("Imposs\xEDvel configurar resolu\xE7\xE3o de v\xED"
                    "deo %s\n",
                    SDL_GetError());
        sai(1);
    }
    janela_sem_entrada();

    int done = 0;
    bool rastro_perdido = false;
    while (done == 0) {
        video::draw_terreno(screen, terreno);
        errno = 0;
        r.anda(terreno, caixa, &chegou_no_fim, &ang_grau_anterior);
        // The step flushes its trace; a failed write (a full disk) is said once, and the run
        // keeps its window but no longer ends as a success.
        if (!rastro_perdido && !std::cout) {
            const int erro = errno;
            std::fprintf(stderr, "quelvanos: the step trace could not be written: %s\n",
                         erro != 0 ? std::strerror(erro) : "unknown error");
            rastro_perdido = true;
        }
        // Drain what is pending; a quit ends the loop only after this frame.
        if (drena_eventos()) {
            done = 1;
        }
    }
    fim_pelo_programa = true;
    return rastro_perdido ? 1 : 0;
}
