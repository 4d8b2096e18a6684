// World generation: the vegetation layer, its 3-D copy and the cleared robot layer.
#ifndef QUELVANOS_TERRENO_H
#define QUELVANOS_TERRENO_H

#include "constantes.h"

class terreno {
  public:
    // Layer 0: ground of density 1 with 300 random square patches drawn from rand().
    static void cria_terreno(int (*terreno)[Y][IT]);
    // Layer 1: a copy of layer 0 as it stands now.
    static void joga_terreno_3d(int (*terreno)[Y][IT]);
    // Layer 2: no trail anywhere.
    static void zera_posicao_rbb(int (*terreno)[Y][IT]);
    // Sets layer 0 to 1 over the lado x lado square whose first corner is (l, m); cells that
    // would fall outside the grid are skipped so any corner is safe.
    static void limpa_quadrado(int (*terreno)[Y][IT], int l, int m, int lado);
};

#endif
