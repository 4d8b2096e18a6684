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

// A step's trace while it is put together.
struct traco {
    // The step's three lines, put together here and handed to the stream in one write once the
    // step is known to move; with no stream nothing is formatted at all.
    char linha[320];
    char *p = linha;
    char *fim() { return linha + sizeof linha; }
};

// The step by rule `r`; for the program's rule (`kPrograma`) every value of the rule is a constant
// the compiler folds, so the program's own step costs what it did before rules were values.
template <bool kPrograma>
void passo_do_robo(quelvano &q, const regra &dada, int (*terreno)[Y][IT], int (*caixa)[IC],
                   int *chegou_no_fim, float *ang_grau_anterior, std::ostream *saida,
                   quelvano::escolha *e) {
    static constexpr regra programa{};
    const regra &r = kPrograma ? programa : dada;
    if (e != nullptr) *e = quelvano::escolha{};
    if (passo::chegou(q.xi, q.yi, q.xf, q.yf, r.chegada)) {
        if (*chegou_no_fim == 0 && saida != nullptr) {
            *saida << "\n_chegou_no_fim_" << std::flush;
        }
        *chegou_no_fim = 1;
        return;
    }
    // A target behind, aimed at by a rule that aims both ways: the step is taken in the world
    // turned left to right about the robot's column, where the target lies ahead; its offset's x
    // turns back at the end.
    const bool espelho = !kPrograma && r.alvo == regra::mira::ambas && q.xf < q.xi;
    const int xi = q.xi;
    const int yi = q.yi;
    if (!passo::caixas_no_terreno(xi, yi, r.caixa, espelho)) {
        return;
    }

    const long long dx =
        espelho ? static_cast<long long>(xi) - q.xf : static_cast<long long>(q.xf) - xi;
    const float angulo_radi = passo::rumo_radi_de(dx, static_cast<long long>(q.yf) - yi);
    float angulo_grau = passo::em_graus(angulo_radi);

    // Worked out before anything is written, so a step that could not land in a box on the
    // grid stops the robot silently, like the edge rule.
    int ox = 0;
    int oy = 0;
    if (!passo::deslocamento(angulo_radi, ox, oy, r.passo)) {
        return;
    }
    if (!passo::destino_valido(xi, yi, xi + ox, yi + oy, r.caixa, espelho)) {
        return;
    }

    traco t;
    if (saida != nullptr) {
        *t.p++ = '\n';
        t.p = formato::formata_numero(t.p, t.fim(), uma_casa(angulo_grau));
        *t.p++ = ' ';
    }

    generic::varre_caixa(xi, yi, terreno, caixa, r.caixa, espelho);
    generic::troca_caixa(caixa);
    if (saida != nullptr) {
        const std::uint32_t menor = static_cast<std::uint32_t>(r.caixa * r.caixa);
        for (std::uint32_t f = 0; f < C; f++) {
            // Unsigned difference, exactly representable, then a single-precision quotient.
            const float densidade =
                static_cast<float>(static_cast<std::uint32_t>(caixa[f][0]) - menor) / 100.0f;
            t.p = formato::formata_numero(t.p, t.fim(), densidade);
            *t.p++ = ' ';
        }
    }

    const float ang0 = *ang_grau_anterior;
    const passo::desvio d =
        passo::desvia(caixa, xi + ox, yi + oy, angulo_grau, ang_grau_anterior, ox, oy, r);
    if (d.area_de_menor_densidade >= 0) {
        angulo_grau = *ang_grau_anterior;
    }
    const int nxi = espelho ? xi - ox : xi + ox;
    const int nyi = yi + oy;
    // A step that goes nowhere and keeps the heading would be taken again and again: the robot
    // stands still, and nothing of it is written.
    if (!kPrograma && nxi == xi && nyi == yi && *ang_grau_anterior == ang0) {
        return;
    }
    if (e != nullptr) {
        e->quero_ir_pra_onde = d.quero_ir_pra_onde;
        e->area_de_menor_densidade = d.area_de_menor_densidade;
    }

    if (saida != nullptr) {
        *t.p++ = '\n';
        t.p = formato::formata_numero(t.p, t.fim(), uma_casa(angulo_grau));
        saida->write(t.linha, t.p - t.linha);
        saida->flush();
    }

    q.xi = nxi;
    q.yi = nyi;
    // Inside the box bounds a step no longer than a box and a half keeps the new cell on the grid.
    terreno[q.xi][q.yi][2] = -3;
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
    passo_do_robo<true>(*this, regra{}, terreno, caixa, chegou_no_fim, ang_grau_anterior, saida, e);
}

void quelvano::anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
                    float *ang_grau_anterior, std::ostream *saida, escolha *e, const regra &r) {
    if (r.do_programa())
        passo_do_robo<true>(*this, r, terreno, caixa, chegou_no_fim, ang_grau_anterior, saida, e);
    else
        passo_do_robo<false>(*this, r, terreno, caixa, chegou_no_fim, ang_grau_anterior, saida, e);
}
