// World generation: the vegetation layer, its 3-D copy and the cleared robot layer.
#ifndef QUELVANOS_TERRENO_H
#define QUELVANOS_TERRENO_H

#include "constantes.h"

class terreno {
  public:
    // The program's patch count, and the most a world may be asked for (a study of the rule as
    // the vegetation thickens runs far past the point where nearly every cell is covered).
    static constexpr int MANCHAS_PADRAO = 300;
    static constexpr int MAX_MANCHAS = 100000;

    // Layer 0: ground of density 1 with `manchas` random square patches drawn from rand(), four
    // draws each; none when `manchas` is 0 or less. A world of fewer patches is the first patches
    // of a world of more from the same seed, painted in the same order.
    static void cria_terreno(int (*terreno)[Y][IT], int manchas = MANCHAS_PADRAO);
    // Layer 1: a copy of layer 0 as it stands now.
    static void joga_terreno_3d(int (*terreno)[Y][IT]);
    // Layer 2: no trail anywhere.
    static void zera_posicao_rbb(int (*terreno)[Y][IT]);
    // Sets layer 0 to 1 over the lado x lado square whose first corner is (l, m); cells that
    // would fall outside the grid are skipped so any corner is safe.
    static void limpa_quadrado(int (*terreno)[Y][IT], int l, int m, int lado);
};

#endif
