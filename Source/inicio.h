// The world as the program has it before its first frame, for the programs and tests that share it.
#ifndef QUELVANOS_INICIO_H
#define QUELVANOS_INICIO_H

#include "constantes.h"
#include "quelvano.h"

class inicio {
  public:
    // Seeds the generator with 87, generates the three layers and clears the squares around the
    // robot's start and target, in the program's own order.
    static void prepara_mundo(int (*terreno)[Y][IT], const quelvano &r);
};

#endif
