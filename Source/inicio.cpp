// The start-up world: seed, generation, then the two cleared squares, as the program builds it.
#include "inicio.h"

#include "terreno.h"

#include <cstdlib>

void inicio::prepara_mundo(int (*terreno)[Y][IT], const quelvano &r) {
    std::srand(87);
    terreno::cria_terreno(terreno);
    terreno::joga_terreno_3d(terreno);
    terreno::zera_posicao_rbb(terreno);
    terreno::limpa_quadrado(terreno, r.xi - 15, r.yi - 15, 30);
    terreno::limpa_quadrado(terreno, r.xf - 30, r.yf - 30, 60);
}
