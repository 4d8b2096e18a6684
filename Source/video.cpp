// Pixel access, the terrain view and the overlay markers, all through the SDL 1.2 surface.
#include "video.h"

#include "pintura.h"

#include <climits>
#include <cstddef>

namespace {

bool precisa_travar(const SDL_Surface *screen) {
    // SDL 1.2's SDL_MUSTLOCK, evaluated afresh every time.
    return screen->offset != 0 ||
           (screen->flags & (SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_RLEACCEL)) != 0;
}

// The pixel store, inlined into the per-cell loop of the terrain view; draw_pixel is its public
// face.
__attribute__((always_inline)) inline void escreve_pixel(SDL_Surface *screen, int x, int y, Uint8 R,
                                                         Uint8 G, Uint8 B) {
    const Uint32 color = SDL_MapRGB(screen->format, R, G, B);
    // One unsigned compare per axis also rejects negative coordinates.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(screen->w) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(screen->h)) {
        return;
    }
    // Offsets in ptrdiff_t: on a large surface y * pitch does not fit an int.
    const std::ptrdiff_t linha = static_cast<std::ptrdiff_t>(y) * screen->pitch;
    switch (screen->format->BytesPerPixel) {
    case 1: {
        Uint8 *bufp = static_cast<Uint8 *>(screen->pixels) + linha + x;
        *bufp = static_cast<Uint8>(color);
        break;
    }
    case 2: {
        Uint16 *bufp = static_cast<Uint16 *>(screen->pixels) + linha / 2 + x;
        *bufp = static_cast<Uint16>(color);
        break;
    }
    case 3: {
        Uint8 *bufp =
            static_cast<Uint8 *>(screen->pixels) + linha + static_cast<std::ptrdiff_t>(x) * 3;
        bufp[0] = static_cast<Uint8>(color);
        bufp[1] = static_cast<Uint8>(color >> 8);
        bufp[2] = static_cast<Uint8>(color >> 16);
        break;
    }
    case 4: {
        Uint32 *bufp = static_cast<Uint32 *>(screen->pixels) + linha / 4 + x;
        *bufp = color;
        break;
    }
    default:
        break;
    }
}

} // namespace

bool video::slock(SDL_Surface *screen) {
    if (precisa_travar(screen)) {
        return SDL_LockSurface(screen) >= 0;
    }
    return true;
}

void video::sulock(SDL_Surface *screen) {
    if (precisa_travar(screen)) {
        SDL_UnlockSurface(screen);
    }
}

void video::draw_pixel(SDL_Surface *screen, int x, int y, Uint8 R, Uint8 G, Uint8 B) {
    escreve_pixel(screen, x, y, R, G, B);
}

namespace {

// The window's colours (pintura::paleta) for every cell, x outermost. `escreve` maps and stores
// one pixel.
template <typename Escreve> void pinta_celulas(int (*terreno)[Y][IT], Escreve escreve) {
    for (std::uint32_t ux = 0; ux < X; ux++) {
        for (std::uint32_t uy = 0; uy < Y; uy++) {
            const int x = static_cast<int>(ux);
            const int y = static_cast<int>(uy);
            pintura::pinta_celula(terreno[ux][uy][0], terreno[ux][uy][2],
                                  [&](Uint8 R, Uint8 G, Uint8 B) { escreve(x, y, R, G, B); });
        }
    }
}

} // namespace

void video::draw_terreno(SDL_Surface *screen, int (*terreno)[Y][IT]) {
    if (slock(screen)) {
        SDL_PixelFormat *const formato = screen->format;
        if (formato->BytesPerPixel == 4 && screen->w >= static_cast<int>(X) &&
            screen->h >= static_cast<int>(Y)) {
            // The window's case: every cell lands on the surface and the depth is known, so the
            // store is draw_pixel's 4-byte store without its per-pixel depth and bounds tests.
            Uint32 *const pixels = static_cast<Uint32 *>(screen->pixels);
            const std::ptrdiff_t pitch = screen->pitch;
            pinta_celulas(terreno, [=](int x, int y, Uint8 R, Uint8 G, Uint8 B) {
                const Uint32 color = SDL_MapRGB(formato, R, G, B);
                pixels[(y * pitch) / 4 + x] = color;
            });
        } else {
            pinta_celulas(terreno, [=](int x, int y, Uint8 R, Uint8 G, Uint8 B) {
                escreve_pixel(screen, x, y, R, G, B);
            });
        }
        sulock(screen);
    }
    SDL_Flip(screen);
}

namespace {

// A marker pixel whose coordinates were formed in 64 bits: one off the int range, like one off
// the surface, is not drawn.
void pixel_do_marcador(SDL_Surface *screen, long long x, long long y, Uint8 R, Uint8 G, Uint8 B) {
    if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) {
        SDL_MapRGB(screen->format, R, G, B);
        return;
    }
    video::draw_pixel(screen, static_cast<int>(x), static_cast<int>(y), R, G, B);
}

} // namespace

void video::draw_vento(SDL_Surface *screen, int origem_x, int origem_y, int destino_x,
                       int destino_y, int intensidade) {
    if (slock(screen)) {
        // Shifted in 64 bits, so coordinates near INT_MAX cannot overflow.
        const long long ox = static_cast<long long>(origem_x) + 5;
        const long long oy = static_cast<long long>(origem_y) + 5;
        const long long dx = static_cast<long long>(destino_x) + 5;
        const long long dy = static_cast<long long>(destino_y) + 5;
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++) {
                pixel_do_marcador(screen, ox + i, oy + j, 181, 181, 181);
            }
        }
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++) {
                pixel_do_marcador(screen, dx + i, dy + j, 79, 79, 79);
            }
        }
        // Compared in 64 bits so the largest intensity cannot overflow the loop bound; squares
        // below the surface are ignored, so the loop also stops at the surface's bottom.
        int pula = 0;
        for (long long i = 0; i < static_cast<long long>(intensidade) + 1 && pula < screen->h;
             i++) {
            for (int j = 0; j < 3; j++) {
                for (int k = 0; k < 3; k++) {
                    draw_pixel(screen, j, pula + k, 139, 0, 0);
                }
            }
            pula += 4;
        }
        sulock(screen);
    }
    SDL_Flip(screen);
}

void video::draw_voyage(SDL_Surface *screen, int x, int y) {
    if (slock(screen)) {
        draw_pixel(screen, x, y, 0, 0, 0);
        sulock(screen);
    }
    SDL_Flip(screen);
}

void video::draw_bmp(SDL_Surface *screen, int posx, int posy, const char *nome, int tamx,
                     int tamy) {
    SDL_RWops *arquivo = SDL_RWFromFile(nome, "rb");
    // The load closes the stream itself, on success and on failure alike.
    SDL_Surface *veiculo = arquivo != nullptr ? SDL_LoadBMP_RW(arquivo, 1) : nullptr;
    if (veiculo != nullptr) {
        // SDL_Rect keeps the low 16 bits of each value.
        SDL_Rect veic_ori;
        veic_ori.x = 0;
        veic_ori.y = 0;
        veic_ori.w = static_cast<Uint16>(tamx);
        veic_ori.h = static_cast<Uint16>(tamy);
        SDL_Rect veic_dest;
        veic_dest.x = static_cast<Sint16>(posx);
        veic_dest.y = static_cast<Sint16>(posy);
        veic_dest.w = static_cast<Uint16>(tamx);
        veic_dest.h = static_cast<Uint16>(tamy);
        SDL_UpperBlit(veiculo, &veic_ori, screen, &veic_dest);
        SDL_FreeSurface(veiculo);
    }
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}
