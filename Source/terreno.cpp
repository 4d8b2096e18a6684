// World generation from the C library's rand(), seeded by the entry before the first call.
#include "terreno.h"

#include "pintura.h"

#include <algorithm>
#include <cstdlib>

// The ground must be laid before the patches, which overwrite it. Coordinates reach 569 and sides
// 27, so the last cell painted is at most 569 + 26 = 595, on the grid without clipping.
void terreno::cria_terreno(int (*terreno)[Y][IT], int manchas) {
    for (std::uint32_t x = 0; x < X; x++) {
        for (std::uint32_t y = 0; y < Y; y++) {
            terreno[x][y][0] = 1;
        }
    }
    pintura::lanca_manchas(
        manchas, [] { return std::rand(); },
        [terreno](unsigned x, unsigned y, int lado, int densidade) {
            for (int a = 0; a < lado; a++) {
                for (int b = 0; b < lado; b++) {
                    // Assigned, not added: where patches overlap, the later one's density stays,
                    // even if lower. A side of 0 paints nothing, though its four draws are still
                    // spent.
                    terreno[x + a][y + b][0] = densidade;
                }
            }
        });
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
    // With l = -5 and lado = 30 the range is 0 to 24. A square wholly off the grid gives x0 >= x1
    // or y0 >= y1, and nothing is written.
    const long long x1 = std::min<long long>(static_cast<long long>(l) + lado, X);
    const long long y1 = std::min<long long>(static_cast<long long>(m) + lado, Y);
    for (long long x = x0; x < x1; x++) {
        for (long long y = y0; y < y1; y++) {
            terreno[x][y][0] = 1;
        }
    }
}
