// The robot's step: steering by the density boxes and the step trace on the caller's stream.
#include "quelvano.h"

#include "formato.h"
#include "generic.h"
#include "passo.h"

#include <cmath>
#include <iostream>

namespace {

// Truncates a heading to one decimal in single precision, as the trace shows it.
float uma_casa(float angulo_grau) {
    float a = angulo_grau * 10.0f;
    a = static_cast<float>(std::trunc(static_cast<double>(a)));
    a = a / 10.0f;
    return a;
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
    if (passo::chegou(xi, yi, xf, yf)) {
        if (*chegou_no_fim == 0 && saida != nullptr) {
            *saida << "\n_chegou_no_fim_" << std::flush;
        }
        *chegou_no_fim = 1;
        return;
    }
    if (!passo::caixas_no_terreno(xi, yi)) {
        return;
    }

    const float angulo_radi = passo::rumo_radi(xi, yi, xf, yf);
    float angulo_grau = passo::em_graus(angulo_radi);

    // Worked out before anything is written, so a step that could not land in a box on the
    // grid stops the robot silently, like the edge rule.
    int ox = 0;
    int oy = 0;
    if (!passo::deslocamento(angulo_radi, ox, oy)) {
        return;
    }
    int nxi = xi + ox;
    int nyi = yi + oy;
    if (!passo::destino_valido(xi, yi, nxi, nyi)) {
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

    const passo::desvio d = passo::desvia(caixa, nxi, nyi, angulo_grau, ang_grau_anterior, ox, oy);
    if (d.area_de_menor_densidade >= 0) {
        angulo_grau = *ang_grau_anterior;
        nxi = xi + ox;
        nyi = yi + oy;
    }
    if (e != nullptr) {
        e->quero_ir_pra_onde = d.quero_ir_pra_onde;
        e->area_de_menor_densidade = d.area_de_menor_densidade;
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
