// Start-up shared by the programs and tests: the world before the first frame, and the standard
// descriptors.
#ifndef QUELVANOS_INICIO_H
#define QUELVANOS_INICIO_H

#include "constantes.h"
#include "quelvano.h"

class inicio {
  public:
    // Seeds the generator with 87, generates the three layers and clears the squares around the
    // robot's start and target, in the program's own order.
    static void prepara_mundo(int (*terreno)[Y][IT], const quelvano &r);
    // Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file or socket
    // opened later takes its number (a launcher may start a program with them closed).
    static void garante_descritores_padrao();
};

#endif
