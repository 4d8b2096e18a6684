// Drawing into the window surface: pixel access, the terrain view and the overlay markers.
#ifndef QUELVANOS_VIDEO_H
#define QUELVANOS_VIDEO_H

#include "constantes.h"

#include <SDL.h>

class video {
  public:
    // Locks the surface when SDL requires it. False when the lock was needed and refused:
    // the caller then writes no pixel and does not unlock.
    static bool slock(SDL_Surface *screen);
    // Unlocks the surface when SDL requires it.
    static void sulock(SDL_Surface *screen);
    // Stores one colour at (x, y); a coordinate outside the surface is ignored.
    static void draw_pixel(SDL_Surface *screen, int x, int y, Uint8 R, Uint8 G, Uint8 B);
    // Paints every grid cell by the colour table, trail over vegetation, and flips.
    static void draw_terreno(SDL_Surface *screen, int (*terreno)[Y][IT]);
    // Wind marker: origin and destination squares shifted by 5, intensity bar on the left edge.
    static void draw_vento(SDL_Surface *screen, int origem_x, int origem_y, int destino_x,
                           int destino_y, int intensidade);
    // One black pixel.
    static void draw_voyage(SDL_Surface *screen, int x, int y);
    // Copies the top-left tamx x tamy of a BMP file to (posx, posy) and updates the screen.
    static void draw_bmp(SDL_Surface *screen, int posx, int posy, const char *nome, int tamx,
                         int tamy);
};

#endif
