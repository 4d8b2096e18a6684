// The robot's step: steering by the density boxes and the step trace on standard output.
#include "quelvano.h"

#include "generic.h"

#include <charconv>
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

} // namespace

char *formata_numero(char *inicio, char *fim, float v) {
    // Every number of the trace is a whole number of hundredths below 10000: the float nearest
    // n/100. Six significant digits then give n/100 itself, in fixed notation without trailing
    // zeros, so it is written straight from n. v * 100 is exact in double.
    const double centesimos = static_cast<double>(v) * 100.0;
    if (centesimos > -1e6 && centesimos < 1e6 && fim - inicio >= 16) {
        const long n = std::lround(centesimos);
        if (n != 0 && static_cast<float>(n) / 100.0f == v) {
            char *p = inicio;
            if (n < 0) *p++ = '-';
            const unsigned long m = static_cast<unsigned long>(n < 0 ? -n : n);
            p = std::to_chars(p, fim, m / 100).ptr;
            const unsigned long resto = m % 100;
            if (resto != 0) {
                *p++ = '.';
                *p++ = static_cast<char>('0' + resto / 10);
                if (resto % 10 != 0) *p++ = static_cast<char>('0' + resto % 10);
            }
            return p;
        }
    }
    // Otherwise the general conversion: the stream's default is printf's %g at precision 6 on
    // the value widened to double, and to_chars with a precision is defined as exactly that.
    return std::to_chars(inicio, fim, v, std::chars_format::general, 6).ptr;
}

quelvano::quelvano() : xi(16), yi(300), xf(530), yf(280) {}

void quelvano::anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
                    float *ang_grau_anterior) {
    // Unsigned on purpose: a negative coordinate reads as huge and fails the upper bound.
    const std::uint32_t ux = static_cast<std::uint32_t>(xi);
    const std::uint32_t uy = static_cast<std::uint32_t>(yi);
    const std::uint32_t uxf = static_cast<std::uint32_t>(xf);
    const std::uint32_t uyf = static_cast<std::uint32_t>(yf);
    if (ux <= uxf + TAM_PASSO && ux >= uxf - TAM_PASSO && uy <= uyf + TAM_PASSO &&
        uy >= uyf - TAM_PASSO) {
        if (*chegou_no_fim == 0) {
            std::cout << "\n_chegou_no_fim_" << std::flush;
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
    float angulo_radi = static_cast<float>(std::atan(dy / dx));
    float angulo_grau = static_cast<float>(static_cast<double>(angulo_radi) / 3.14159265 * 180.0);

    // Each trace line is put together here and handed to the stream in one write.
    char linha[128];
    char *const fim = linha + sizeof linha;
    char *p = linha;
    *p++ = '\n';
    p = formata_numero(p, fim, uma_casa(angulo_grau));
    *p++ = ' ';
    std::cout.write(linha, p - linha);

    generic::varre_caixa(xi, yi, terreno, caixa);
    generic::troca_caixa(caixa);
    p = linha;
    for (std::uint32_t f = 0; f < C; f++) {
        // Unsigned difference, exactly representable, then a single-precision quotient.
        const float densidade = static_cast<float>(caixa[f][0] - MIN_DENSIDADE) / 100.0f;
        p = formata_numero(p, fim, densidade);
        *p++ = ' ';
    }
    std::cout.write(linha, p - linha);

    // The offsets are truncated before they are added, and radians stay in single precision:
    // a straight vertical step is 4 cells because sin of the float pi/2 is just below 1.
    int nxi = xi + static_cast<int>(std::cos(static_cast<double>(angulo_radi)) * 5.0);
    int nyi = yi + static_cast<int>(std::sin(static_cast<double>(angulo_radi)) * 5.0);

    const int quero_ir_pra_onde = generic::pega_indice(caixa, nxi, nyi);
    if (generic::tem_alguem_menor_que(caixa, quero_ir_pra_onde) == 'S') {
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
        nxi = xi + static_cast<int>(std::cos(static_cast<double>(novo_angulo_radi)) * 5.0);
        nyi = yi + static_cast<int>(std::sin(static_cast<double>(novo_angulo_radi)) * 5.0);
    }

    p = linha;
    *p++ = '\n';
    p = formata_numero(p, fim, uma_casa(angulo_grau));
    std::cout.write(linha, p - linha);
    std::cout.flush();

    xi = nxi;
    yi = nyi;
    // Inside the bounds above a step of at most 5 cells keeps the new cell on the grid.
    terreno[xi][yi][2] = -3;
}
