// Program entry: builds the fixed world, opens the window and runs the frame loop until it is
// closed.
#include "constantes.h"
#include "quelvano.h"
#include "terreno.h"
#include "video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int terreno[X][Y][IT];
int caixa[C][IC];
int chegou_no_fim = 0;
float ang_grau_anterior = 360.0f;

int main(int argc, char *argv[]) {
    (void)argc;
    (void)argv;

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
        // Latin-1 bytes; the literal is split so the hex escape ends where the letter does.
        std::printf("Imposs\xEDvel iniciar o SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    std::atexit(SDL_Quit);

    SDL_Surface *screen = SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    SDL_WM_SetCaption("Quelvanos, ao resgate! v0.5d __REGRAS__", nullptr);
    if (screen == nullptr) {
        std::printf("Imposs\xEDvel configurar resolu\xE7\xE3o de v\xED"
                    "deo %s\n",
                    SDL_GetError());
        std::exit(1);
    }

    int done = 0;
    SDL_Event event;
    while (done == 0) {
        video::draw_terreno(screen, terreno);
        r.anda(terreno, caixa, &chegou_no_fim, &ang_grau_anterior);
        // Drain the whole queue; a quit ends the loop only after this frame.
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                done = 1;
            }
        }
    }
    return 0;
}
