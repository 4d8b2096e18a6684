// Start-up shared by the programs and tests: the world before the first frame, and the standard
// descriptors.
#ifndef QUELVANOS_INICIO_H
#define QUELVANOS_INICIO_H

#include "constantes.h"
#include "quelvano.h"
#include "terreno.h"

class inicio {
  public:
    // The program's seed.
    static constexpr unsigned SEMENTE_PADRAO = 87;

    // Seeds the C library's generator with `semente` and generates the three layers with
    // `manchas` patches, in the program's own order; the squares are not cleared. The generator is
    // process-wide, so the seeding and the draws are done under one lock: worlds generated on
    // several threads at once are each the world of their own seed.
    static void gera_mundo(int (*terreno)[Y][IT], unsigned semente,
                           int manchas = terreno::MANCHAS_PADRAO);
    // Clears the 30 x 30 square around the start and the 60 x 60 square around the target.
    static void limpa_quadrados(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf);
    // The world a walk from (xi, yi) toward (xf, yf) starts in: generated from `semente` with
    // `manchas` patches, then the two squares cleared.
    static void prepara_mundo(int (*terreno)[Y][IT], unsigned semente, int xi, int yi, int xf,
                              int yf, int manchas = terreno::MANCHAS_PADRAO);
    // The program's start-up world for the robot's start and target: seed 87.
    static void prepara_mundo(int (*terreno)[Y][IT], const quelvano &r);
    // Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file or socket
    // opened later takes its number (a launcher may start a program with them closed).
    static void garante_descritores_padrao();
};

#endif
