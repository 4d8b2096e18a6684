// World generation from the C library's rand(), seeded by the entry before the first call.
#include "terreno.h"

#include <algorithm>
#include <cstdlib>

void terreno::cria_terreno(int (*terreno)[Y][IT], int manchas) {
    for (std::uint32_t x = 0; x < X; x++) {
        for (std::uint32_t y = 0; y < Y; y++) {
            terreno[x][y][0] = 1;
        }
    }
    for (int i = 0; i < manchas; i++) {
        // The four draws of a patch happen in this order; the world depends on it.
        int posicaox = static_cast<int>(static_cast<unsigned>(std::rand()) % 570u);
        int posicaoy = static_cast<int>(static_cast<unsigned>(std::rand()) % 570u);
        int tamanho = std::rand() % 28;
        int densidade_vegetacao = std::rand() % 7 + 1;
        for (int a = 0; a < tamanho; a++) {
            for (int b = 0; b < tamanho; b++) {
                terreno[posicaox + a][posicaoy + b][0] = densidade_vegetacao;
            }
        }
    }
}

void terreno::joga_terreno_3d(int (*terreno)[Y][IT]) {
    for (std::uint32_t x = 0; x < X; x++) {
        for (std::uint32_t y = 0; y < Y; y++) {
            terreno[x][y][1] = terreno[x][y][0];
        }
    }
}

void terreno::zera_posicao_rbb(int (*terreno)[Y][IT]) {
    for (std::uint32_t x = 0; x < X; x++) {
        for (std::uint32_t y = 0; y < Y; y++) {
            terreno[x][y][2] = 0;
        }
    }
}

void terreno::limpa_quadrado(int (*terreno)[Y][IT], int l, int m, int lado) {
    // Clip in 64-bit so a corner near INT_MAX cannot overflow the end of the range.
    const long long x0 = std::max<long long>(l, 0);
    const long long y0 = std::max<long long>(m, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(l) + lado, X);
    const long long y1 = std::min<long long>(static_cast<long long>(m) + lado, Y);
    for (long long x = x0; x < x1; x++) {
        for (long long y = y0; y < y1; y++) {
            terreno[x][y][0] = 1;
        }
    }
}
