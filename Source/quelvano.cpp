// The robot's step: steering by the density boxes and the step trace on the caller's stream.
#include "quelvano.h"

#include "formato.h"
#include "generic.h"

#include <cmath>
#include <iostream>

namespace {

// Deviation heading of each slot; the heading belongs to the slot number, not to where its box
// lies.
const float angulo_da_caixa[C] = {-90.0f, 45.0f, 0.0f, 0.0f, -45.0f, 90.0f};

// Truncates a heading to one decimal in single precision, as the trace shows it.
float uma_casa(float angulo_grau) {
    float a = angulo_grau * 10.0f;
    a = static_cast<float>(std::trunc(static_cast<double>(a)));
    a = a / 10.0f;
    return a;
}

// The six boxes stay on the grid only inside these bounds; beyond them the robot stands still.
bool caixas_no_terreno(int xi, int yi) {
    return xi >= 2 && xi <= static_cast<int>(X) - 8 && yi >= 7 && yi <= static_cast<int>(Y) - 8;
}

// Within TAM_PASSO of the target on both axes, compared as signed values in 64 bits so that no
// target, near the low edges or far off the grid, can wrap a bound.
bool chegou(int xi, int yi, int xf, int yf) {
    const long long passo = TAM_PASSO;
    const long long dx = static_cast<long long>(xi) - xf;
    const long long dy = static_cast<long long>(yi) - yf;
    return dx <= passo && dx >= -passo && dy <= passo && dy >= -passo;
}

// The truncated step along a heading in radians: at most 5 cells, or nothing for a NaN heading.
bool deslocamento(float angulo_radi, int &dx, int &dy) {
    const double cx = std::cos(static_cast<double>(angulo_radi)) * 5.0;
    const double cy = std::sin(static_cast<double>(angulo_radi)) * 5.0;
    if (!(std::fabs(cx) <= 5.0 && std::fabs(cy) <= 5.0)) return false;
    dx = static_cast<int>(cx);
    dy = static_cast<int>(cy);
    return true;
}

// The candidate cell must lie on the grid and inside the six rectangles laid out around the
// robot (x from xi-2 to xi+8, y from yi-7 to yi+8), where the point lookup finds its slot.
bool destino_valido(int xi, int yi, int nxi, int nyi) {
    const bool no_terreno =
        nxi >= 0 && nxi < static_cast<int>(X) && nyi >= 0 && nyi < static_cast<int>(Y);
    const bool nas_caixas = nxi >= xi - 2 && nxi <= xi + 8 && nyi >= yi - 7 && nyi <= yi + 8;
    return no_terreno && nas_caixas;
}

} // namespace

quelvano::quelvano() : quelvano(16, 300, 530, 280) {}

quelvano::quelvano(int xi_, int yi_, int xf_, int yf_) : xi(xi_), yi(yi_), xf(xf_), yf(yf_) {}

void quelvano::anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
                    float *ang_grau_anterior) {
    anda(terreno, caixa, chegou_no_fim, ang_grau_anterior, &std::cout);
}

void quelvano::anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
                    float *ang_grau_anterior, escolha *e) {
    anda(terreno, caixa, chegou_no_fim, ang_grau_anterior, &std::cout, e);
}

void quelvano::anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
                    float *ang_grau_anterior, std::ostream *saida, escolha *e) {
    if (e != nullptr) *e = escolha{};
    if (chegou(xi, yi, xf, yf)) {
        if (*chegou_no_fim == 0 && saida != nullptr) {
            *saida << "\n_chegou_no_fim_" << std::flush;
        }
        *chegou_no_fim = 1;
        return;
    }
    if (!caixas_no_terreno(xi, yi)) {
        return;
    }

    // One-argument arctangent of a double quotient: a zero dx gives +-infinity, hence +-pi/2.
    // (Differences in 64 bits: the same values on the grid, and no overflow for any target.)
    const double dy = static_cast<double>(static_cast<long long>(yf) - yi);
    const double dx = static_cast<double>(static_cast<long long>(xf) - xi);
    const float angulo_radi = static_cast<float>(std::atan(dy / dx));
    float angulo_grau = static_cast<float>(static_cast<double>(angulo_radi) / 3.14159265 * 180.0);

    // The offsets are truncated before they are added, and radians stay in single precision:
    // a straight vertical step is 4 cells because sin of the float pi/2 is just below 1.
    // Worked out before anything is written, so a step that could not land in a box on the
    // grid stops the robot silently, like the edge rule.
    int ox = 0;
    int oy = 0;
    if (!deslocamento(angulo_radi, ox, oy)) {
        return;
    }
    int nxi = xi + ox;
    int nyi = yi + oy;
    if (!destino_valido(xi, yi, nxi, nyi)) {
        return;
    }

    // Each trace line is put together here and handed to the stream in one write; with no
    // stream nothing is formatted at all.
    char linha[128];
    char *const fim = linha + sizeof linha;
    char *p = linha;
    if (saida != nullptr) {
        *p++ = '\n';
        p = formato::formata_numero(p, fim, uma_casa(angulo_grau));
        *p++ = ' ';
        saida->write(linha, p - linha);
    }

    generic::varre_caixa(xi, yi, terreno, caixa);
    generic::troca_caixa(caixa);
    if (saida != nullptr) {
        p = linha;
        for (std::uint32_t f = 0; f < C; f++) {
            // Unsigned difference, exactly representable, then a single-precision quotient.
            const float densidade = static_cast<float>(caixa[f][0] - MIN_DENSIDADE) / 100.0f;
            p = formato::formata_numero(p, fim, densidade);
            *p++ = ' ';
        }
        saida->write(linha, p - linha);
    }

    // A point in no box (9) takes no deviation: only slots 0 to 5 index the heading table.
    const int quero_ir_pra_onde = generic::pega_indice(caixa, nxi, nyi);
    const bool slot_valido = quero_ir_pra_onde >= 0 && quero_ir_pra_onde < static_cast<int>(C);
    if (e != nullptr) e->quero_ir_pra_onde = quero_ir_pra_onde;
    if (slot_valido && generic::tem_alguem_menor_que(caixa, quero_ir_pra_onde) == 'S') {
        // With a valid wanted slot the least dense slot is one of 0 to 5 as well.
        const int area_de_menor_densidade =
            generic::pega_area_de_menor_densidade(caixa, quero_ir_pra_onde, angulo_grau);
        float novo_angulo_grau = angulo_da_caixa[area_de_menor_densidade];
        // No straight reversal right after a vertical deviation; the second rule sees the first's
        // result.
        if (*ang_grau_anterior == 90.0f && novo_angulo_grau == -90.0f) {
            novo_angulo_grau = 90.0f;
        }
        if (*ang_grau_anterior == -90.0f && novo_angulo_grau == 90.0f) {
            novo_angulo_grau = -90.0f;
        }
        *ang_grau_anterior = novo_angulo_grau;
        angulo_grau = novo_angulo_grau;
        const float novo_angulo_radi =
            static_cast<float>(static_cast<double>(novo_angulo_grau) * 3.14159265 / 180.0);
        deslocamento(novo_angulo_radi, ox, oy);
        nxi = xi + ox;
        nyi = yi + oy;
        if (e != nullptr) e->area_de_menor_densidade = area_de_menor_densidade;
    }

    if (saida != nullptr) {
        p = linha;
        *p++ = '\n';
        p = formato::formata_numero(p, fim, uma_casa(angulo_grau));
        saida->write(linha, p - linha);
        saida->flush();
    }

    xi = nxi;
    yi = nyi;
    // Inside the box bounds a step of at most 5 cells keeps the new cell on the grid.
    terreno[xi][yi][2] = -3;
}
