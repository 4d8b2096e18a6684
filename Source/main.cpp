// Program entry: builds the fixed world, opens the window and runs the frame loop until it is
// closed.
#include "constantes.h"
#include "inicio.h"
#include "quelvano.h"
#include "terreno.h"
#include "video.h"

#include <SDL.h>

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

    int done = 0;
    bool rastro_perdido = false;
    SDL_Event event;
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
        // Drain the whole queue; a quit ends the loop only after this frame.
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                done = 1;
            }
        }
    }
    fim_pelo_programa = true;
    return rastro_perdido ? 1 : 0;
}
