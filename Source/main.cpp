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

// True when SDL picked a driver that shows nothing although the user chose none: with no
// display SDL falls back to an off-screen window that nobody can see or close.
bool sem_tela_sem_pedido() {
    const char *pedido = std::getenv("SDL_VIDEODRIVER");
    if (pedido != nullptr && *pedido != '\0') return false;
    char nome[64] = "";
    if (SDL_VideoDriverName(nome, sizeof nome) == nullptr) return false;
    return std::strcmp(nome, "offscreen") == 0 || std::strcmp(nome, "dummy") == 0;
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

    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::printf("Imposs\xEDvel iniciar o SDL: %s\n", SDL_GetError());
        sai(1);
    }
    if (sem_tela_sem_pedido()) {
        SDL_Quit();
        std::printf("Imposs\xEDvel iniciar o SDL: %s\n",
                    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that "
                    "answers); SDL_VIDEODRIVER=dummy gives the step trace alone");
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
