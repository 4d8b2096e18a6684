// A walk to its true end: steps the robot and tells arrival, a stop for good and a cycle apart.
#include "caminhada.h"

#include <cassert>

caminhada::caminhada(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf)
    : terreno_(terreno), r_(xi, yi, xf, yf) {
    vistos_.push_back(estado{yi, ang_grau_anterior_, 0});
}

caminhada::fim caminhada::passo(std::ostream *saida, quelvano::escolha *e) {
    if (resultado_.como != fim::andando) {
        if (e != nullptr) *e = quelvano::escolha{};
        return resultado_.como;
    }
    const int x0 = r_.xi;
    const int y0 = r_.yi;
    const float ang0 = ang_grau_anterior_;
    r_.anda(terreno_, caixa_, &chegou_no_fim_, &ang_grau_anterior_, saida, e);

    if (chegou_no_fim_ != 0) {
        resultado_ = desfecho{fim::chegou, passos_, r_.xi, r_.yi, 0};
        return resultado_.como;
    }
    // The step reads nothing but the position, the last deviation heading and layer 0, which it
    // never writes: a call that left those as they were will leave them so on every later call.
    if (r_.xi == x0 && r_.yi == y0 && ang_grau_anterior_ == ang0) {
        resultado_ = desfecho{fim::parou, passos_, r_.xi, r_.yi, 0};
        return resultado_.como;
    }
    passos_++;
    // x never decreases: the heading taken is the one-argument arctangent, within -pi/2..pi/2,
    // or a box's fixed heading, -90 to 90 degrees; in single precision the farthest either can
    // lie is the float nearest pi/2, just beyond it, whose cosine (-4.4e-8) truncates, times 5,
    // to an x offset of 0. So the states of a smaller x never come back once x has grown.
    assert(r_.xi >= x0);
    if (r_.xi != x0) vistos_.clear();
    for (const estado &v : vistos_) {
        if (v.y == r_.yi && v.ang == ang_grau_anterior_) {
            resultado_ = desfecho{fim::ciclo, v.passos, r_.xi, r_.yi, passos_ - v.passos};
            return resultado_.como;
        }
    }
    vistos_.push_back(estado{r_.yi, ang_grau_anterior_, passos_});
    return fim::andando;
}

caminhada::desfecho caminhada::ate_o_fim(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf,
                                         std::ostream *saida) {
    caminhada c(terreno, xi, yi, xf, yf);
    while (c.passo(saida) == fim::andando) {
    }
    return c.resultado();
}

const char *caminhada::nome(fim como) {
    switch (como) {
    case fim::chegou:
        return "arrived";
    case fim::parou:
        return "stopped";
    case fim::ciclo:
        return "cycles";
    case fim::andando:
        break;
    }
    return "walking";
}
