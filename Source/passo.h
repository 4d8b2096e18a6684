// The step's arithmetic, shared by the robot's step and the sweep's engine: arrival, the edge rule,
// the target heading, the truncated offsets and the deviation by the boxes.
#ifndef QUELVANOS_PASSO_H
#define QUELVANOS_PASSO_H

#include "constantes.h"
#include "generic.h"
#include "regra.h"

#include <cmath>

// Inline, so the sweep's tight loop pays no call for them; every unit is built without
// contraction, so each copy rounds exactly as the others do.
namespace passo {

// Within `lado` (the rule's arrival radius) of the target on both axes, compared as signed values
// in 64 bits so that no target, near the low edges or far off the grid, can wrap a bound.
inline bool chegou(int xi, int yi, int xf, int yf, long long lado = TAM_PASSO) {
    const long long dx = static_cast<long long>(xi) - xf;
    const long long dy = static_cast<long long>(yi) - yf;
    return dx <= lado && dx >= -lado && dy <= lado && dy >= -lado;
}

// Half a box of side `caixa`, less its middle cell: how far the boxes reach behind the robot.
inline int meia_caixa(int caixa) {
    return (caixa - 1) / 2;
}

// The six boxes of side `caixa` cover x from xi - h to xi + 2 caixa - h and y from
// yi - caixa - h to yi + 2 caixa - h (the ends open), h = meia_caixa; mirrored about the robot's
// column (`espelho`) they read the cells at 2 xi - x instead. They stay on the grid only inside
// these bounds; beyond them the robot stands still.
inline bool caixas_no_terreno(int xi, int yi, int caixa = TAM_PASSO, bool espelho = false) {
    const long long x = xi, y = yi, b = caixa, h = meia_caixa(caixa);
    const bool em_y = y - b - h >= 0 && y + 2 * b - h <= static_cast<long long>(Y);
    if (espelho) return em_y && x + h - 2 * b + 1 >= 0 && x + h < static_cast<long long>(X);
    return em_y && x - h >= 0 && x + 2 * b - h <= static_cast<long long>(X);
}

// One-argument arctangent of a double quotient: a zero dx gives +-infinity, hence +-pi/2.
// (Differences in 64 bits: the same values on the grid, and no overflow for any target.)
inline float rumo_radi_de(long long dx, long long dy) {
    return static_cast<float>(std::atan(static_cast<double>(dy) / static_cast<double>(dx)));
}
inline float rumo_radi(int xi, int yi, int xf, int yf) {
    return rumo_radi_de(static_cast<long long>(xf) - xi, static_cast<long long>(yf) - yi);
}

inline float em_graus(float radi) {
    return static_cast<float>(static_cast<double>(radi) / 3.14159265 * 180.0);
}

inline float em_radi(float graus) {
    return static_cast<float>(static_cast<double>(graus) * 3.14159265 / 180.0);
}

// The truncated step of `tamanho` cells along a heading in radians: at most that many cells, or
// nothing for a NaN heading. The offsets are truncated before they are added, and radians stay in
// single precision: a straight vertical step of 5 is 4 cells because sin of the float pi/2 is just
// below 1.
inline bool deslocamento(float angulo_radi, int &dx, int &dy, int tamanho = TAM_PASSO) {
    const double s = tamanho;
    const double cx = std::cos(static_cast<double>(angulo_radi)) * s;
    const double cy = std::sin(static_cast<double>(angulo_radi)) * s;
    if (!(std::fabs(cx) <= s && std::fabs(cy) <= s)) return false;
    dx = static_cast<int>(cx);
    dy = static_cast<int>(cy);
    return true;
}

// A step's Euclidean length in billionths of a cell (the unit of caminhada::desfecho's length),
// rounded once per step, so that a path's length is an integer sum the same in any order and on
// every build.
inline long long comprimento(int dx, int dy) {
    const double q =
        static_cast<double>(static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy);
    return std::llround(std::sqrt(q) * 1e9);
}

// The candidate cell (nxi, nyi), as the step's own layout has it, must lie on the grid (at
// 2 xi - nxi when the step is mirrored) and inside the six closed rectangles laid out around the
// robot (for boxes of 5: x from xi-2 to xi+8, y from yi-7 to yi+8), where the point lookup finds
// its slot.
inline bool destino_valido(int xi, int yi, int nxi, int nyi, int caixa = TAM_PASSO,
                           bool espelho = false) {
    const int x = espelho ? 2 * xi - nxi : nxi;
    const bool no_terreno =
        x >= 0 && x < static_cast<int>(X) && nyi >= 0 && nyi < static_cast<int>(Y);
    const int h = meia_caixa(caixa);
    const bool nas_caixas = nxi >= xi - h && nxi <= xi + 2 * caixa - h && nyi >= yi - caixa - h &&
                            nyi <= yi + 2 * caixa - h;
    return no_terreno && nas_caixas;
}

// Deviation heading of each slot in the program's rule; the heading belongs to the slot number,
// not to where its box lies.
inline constexpr float angulo_da_caixa[C] = {-90.0f, 45.0f, 0.0f, 0.0f, -45.0f, 90.0f};

// What the boxes (in slot order) make of a step toward (nxi, nyi) on the target heading: the
// slot of that point, and, when a box is less dense than its own, the slot whose fixed heading
// is taken instead (else -1), that heading in *ang_grau_anterior and the new offsets.
struct desvio {
    int quero_ir_pra_onde = -1;
    int area_de_menor_densidade = -1;
};

inline desvio desvia(int (*caixa)[IC], int nxi, int nyi, float angulo_grau,
                     float *ang_grau_anterior, int &ox, int &oy, const regra &r = {}) {
    desvio d;
    // A point in no box (9) takes no deviation: only slots 0 to 5 index the heading table.
    d.quero_ir_pra_onde = generic::pega_indice(caixa, nxi, nyi);
    const bool slot_valido = d.quero_ir_pra_onde >= 0 && d.quero_ir_pra_onde < static_cast<int>(C);
    if (!r.desvia || !slot_valido ||
        generic::tem_alguem_menor_que(caixa, d.quero_ir_pra_onde) != 'S')
        return d;
    // With a valid wanted slot the least dense slot is one of 0 to 5 as well.
    d.area_de_menor_densidade =
        generic::pega_area_de_menor_densidade(caixa, d.quero_ir_pra_onde, angulo_grau);
    float novo_angulo_grau = r.angulo_do_slot[d.area_de_menor_densidade];
    // No straight reversal right after a vertical deviation; the second rule sees the first's
    // result.
    if (r.sem_reversao) {
        if (*ang_grau_anterior == 90.0f && novo_angulo_grau == -90.0f) novo_angulo_grau = 90.0f;
        if (*ang_grau_anterior == -90.0f && novo_angulo_grau == 90.0f) novo_angulo_grau = -90.0f;
    }
    *ang_grau_anterior = novo_angulo_grau;
    deslocamento(em_radi(novo_angulo_grau), ox, oy, r.passo);
    return d;
}

} // namespace passo

#endif
