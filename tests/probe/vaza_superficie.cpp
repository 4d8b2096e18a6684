// Opens the window as the program does, then leaks a surface of its own: the leak checks must
// report that surface and nothing of the window's.
#include <SDL.h>

#include <cstdlib>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return 2;
    std::atexit(SDL_Quit);
    if (SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF) == nullptr) return 2;
    SDL_Surface *perdida = SDL_CreateRGBSurface(SDL_SWSURFACE, 600, 600, 32, 0, 0, 0, 0);
    return perdida != nullptr ? 0 : 2;
}
