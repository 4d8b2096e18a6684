// The six density boxes around the robot (5 x 5 in the program's rule): layout, sums, slot order
// and queries.
#ifndef QUELVANOS_GENERIC_H
#define QUELVANOS_GENERIC_H

#include "constantes.h"

class generic {
  public:
    // Lays out the six boxes of side `lado` around (xi, yi) in raw order and sums each from layer
    // 0. Mirrored (`espelho`), the layout is the same but each cell at x reads the grid's cell at
    // 2 xi - x, as if the world were turned left to right about the robot's column.
    static void varre_caixa(int xi, int yi, int (*terreno)[Y][IT], int (*caixa)[IC],
                            int lado = TAM_PASSO, bool espelho = false);
    // Adds layer 0 over x1_..x2_-1 by y1_..y2_-1 to the density of row icaixa; cells outside
    // the grid add nothing.
    static void conta_densidade(int x1_, int y1_, int x2_, int y2_, int (*caixa)[IC],
                                int (*terreno)[Y][IT], int icaixa);
    // Reorders the rows from raw order into slot order.
    static void troca_caixa(int (*caixa)[IC]);
    // First slot whose closed rectangle holds (x, y), or 9 when none does.
    static int pega_indice(int (*caixa)[IC], int x, int y);
    // 'S' when some slot is strictly less dense than the wanted one, else 'N'.
    static char tem_alguem_menor_que(int (*caixa)[IC], int quero_ir_pra_onde_);
    // The least dense slot; the heading's sign picks the scan order and so the tie-break.
    static int pega_area_de_menor_densidade(int (*caixa)[IC], int quero_ir_pra_onde_,
                                            float angulo_grau);
};

#endif
