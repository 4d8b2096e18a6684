// Density boxes: what the robot senses of the vegetation around it.
#include "generic.h"

#include <algorithm>
#include <climits>

namespace {

// A wanted slot outside the table would index past it; such a query finds nothing.
bool slot_valido(int slot) {
    return slot >= 0 && static_cast<std::uint32_t>(slot) < C;
}

// A bound formed in 64 bits and held to the int range: exact for every position that can occur,
// and no overflow for a position near INT_MIN or INT_MAX (whose boxes lie off the grid anyway).
int limite(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

void generic::varre_caixa(int xi, int yi, int (*terreno)[Y][IT], int (*caixa)[IC], int lado,
                          bool espelho) {
    for (std::uint32_t i = 0; i < C; i++) {
        for (std::uint32_t j = 0; j < IC; j++) {
            caixa[i][j] = 0;
        }
    }
    // Raw box 3a + b: column a (0 the robot's own, 1 ahead), row b (upper, middle, lower).
    const long long h = (lado - 1) / 2;
    int indice_caixa = 0;
    for (long long a = 0; a < 2; a++) {
        for (long long b = 0; b < 3; b++) {
            const long long da = a * lado;
            const long long db = b * lado;
            const int x1_ = limite(xi + da - h);
            const int y1_ = limite(yi + db - lado - h);
            const int x2_ = limite(xi + da - h + lado);
            const int y2_ = limite(yi + db - h);
            caixa[indice_caixa][1] = x1_;
            caixa[indice_caixa][2] = y1_;
            caixa[indice_caixa][3] = x2_;
            caixa[indice_caixa][4] = y2_;
            if (espelho)
                // Cells x1 to x2 - 1 read as 2 xi - x: the grid's cells 2 xi - x2 + 1 to 2 xi - x1.
                conta_densidade(limite(2LL * xi - x2_ + 1), y1_, limite(2LL * xi - x1_ + 1), y2_,
                                caixa, terreno, indice_caixa);
            else
                conta_densidade(x1_, y1_, x2_, y2_, caixa, terreno, indice_caixa);
            indice_caixa++;
        }
    }
}

void generic::conta_densidade(int x1_, int y1_, int x2_, int y2_, int (*caixa)[IC],
                              int (*terreno)[Y][IT], int icaixa) {
    // Only the part of the box that lies on the grid is read.
    const int xa = std::max(x1_, 0);
    const int ya = std::max(y1_, 0);
    const int xb = std::min(x2_, static_cast<int>(X));
    const int yb = std::min(y2_, static_cast<int>(Y));
    for (int x = xa; x < xb; x++) {
        for (int y = ya; y < yb; y++) {
            caixa[icaixa][0] += terreno[x][y][0];
        }
    }
}

void generic::troca_caixa(int (*caixa)[IC]) {
    int caixa2[C][IC];
    for (std::uint32_t i = 0; i < C; i++) {
        for (std::uint32_t j = 0; j < IC; j++) {
            caixa2[i][j] = caixa[i][j];
        }
    }
    // Slot s takes raw box origem[s]; row 0 stays.
    static const int destino[] = {3, 1, 4, 2, 5};
    static const int origem[] = {1, 2, 3, 5, 4};
    for (int k = 0; k < 5; k++) {
        for (std::uint32_t j = 0; j < IC; j++) {
            caixa[destino[k]][j] = caixa2[origem[k]][j];
        }
    }
}

int generic::pega_indice(int (*caixa)[IC], int x, int y) {
    for (int e = 0; static_cast<std::uint32_t>(e) < C; e++) {
        if (caixa[e][1] <= x && x <= caixa[e][3] && caixa[e][2] <= y && y <= caixa[e][4]) {
            return e;
        }
    }
    return 9;
}

char generic::tem_alguem_menor_que(int (*caixa)[IC], int quero_ir_pra_onde_) {
    if (!slot_valido(quero_ir_pra_onde_)) {
        return 'N';
    }
    char resposta = 'N';
    for (std::uint32_t e = 0; e < C; e++) {
        if (caixa[e][0] < caixa[quero_ir_pra_onde_][0]) {
            resposta = 'S';
        }
    }
    return resposta;
}

int generic::pega_area_de_menor_densidade(int (*caixa)[IC], int quero_ir_pra_onde_,
                                          float angulo_grau) {
    if (!slot_valido(quero_ir_pra_onde_)) {
        return quero_ir_pra_onde_;
    }
    int indice = quero_ir_pra_onde_;
    int menor = caixa[quero_ir_pra_onde_][0];
    if (angulo_grau <= 0) {
        for (int e = 0; e < static_cast<int>(C); e++) {
            if (caixa[e][0] < menor) {
                menor = caixa[e][0];
                indice = e;
            }
        }
    }
    if (angulo_grau > 0) {
        for (int e = static_cast<int>(C) - 1; e >= 0; e--) {
            if (caixa[e][0] < menor) {
                menor = caixa[e][0];
                indice = e;
            }
        }
    }
    return indice;
}
