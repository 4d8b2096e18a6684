// A walk to its true end: steps the robot and tells arrival, a stop for good and a cycle apart.
#include "caminhada.h"

#include "passo.h"

#include <cassert>
#include <cstring>

namespace {

std::uint64_t chave(int x, int y, float ang) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &ang, sizeof bits);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 42) ^
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32) ^ bits;
}

} // namespace

caminhada::caminhada(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf, const ::regra &r)
    : terreno_(terreno), regra_(r), r_(xi, yi, xf, yf),
      so_para_frente_(r.alvo == ::regra::mira::frente) {
    estado inicio{yi, ang_grau_anterior_, 0, 0, 0};
    volta(inicio, inicio);
}

// Whether the state `agora` at the robot's position was reached before (then `antes`, as it was
// then); else it is kept.
bool caminhada::volta(const estado &agora, estado &antes) {
    if (so_para_frente_) {
        for (const estado &v : vistos_) {
            if (v.y == agora.y && v.ang == agora.ang) {
                antes = v;
                return true;
            }
        }
        vistos_.push_back(agora);
        return false;
    }
    const auto [onde, novo] = todos_.emplace(chave(r_.xi, agora.y, agora.ang), agora);
    if (novo) return false;
    antes = onde->second;
    return true;
}

caminhada::fim caminhada::passo(std::ostream *saida, quelvano::escolha *e) {
    if (resultado_.como != fim::andando) {
        if (e != nullptr) *e = quelvano::escolha{};
        return resultado_.como;
    }
    const int x0 = r_.xi;
    const int y0 = r_.yi;
    const float ang0 = ang_grau_anterior_;
    r_.anda(terreno_, caixa_, &chegou_no_fim_, &ang_grau_anterior_, saida, e, regra_);

    if (chegou_no_fim_ != 0) {
        resultado_ = desfecho{fim::chegou, passos_, r_.xi, r_.yi, 0, comprimento_, vegetacao_};
        return resultado_.como;
    }
    // The step reads nothing but the position, the last deviation heading and layer 0, which it
    // never writes: a call that left those as they were will leave them so on every later call.
    if (r_.xi == x0 && r_.yi == y0 && ang_grau_anterior_ == ang0) {
        resultado_ = desfecho{fim::parou, passos_, r_.xi, r_.yi, 0, comprimento_, vegetacao_};
        return resultado_.como;
    }
    passos_++;
    comprimento_ += passo::comprimento(r_.xi - x0, r_.yi - y0);
    vegetacao_ += terreno_[r_.xi][r_.yi][0];
    // Aimed forward, x never decreases: the heading taken is the one-argument arctangent, within
    // -pi/2..pi/2, or a box's fixed heading, -90 to 90 degrees; in single precision the farthest
    // either can lie is the float nearest pi/2, just beyond it, whose cosine (-4.4e-8) truncates,
    // times any step up to 22, to an x offset of 0. So the states of a smaller x never come back
    // once x has grown.
    assert(!so_para_frente_ || r_.xi >= x0);
    if (so_para_frente_ && r_.xi != x0) vistos_.clear();
    const estado agora{r_.yi, ang_grau_anterior_, passos_, comprimento_, vegetacao_};
    estado antes = agora;
    if (volta(agora, antes)) {
        // The cycle starts where that state was first reached: its steps and measures are
        // those of then.
        resultado_ =
            desfecho{fim::ciclo,        antes.passos,   r_.xi, r_.yi, passos_ - antes.passos,
                     antes.comprimento, antes.vegetacao};
        return resultado_.como;
    }
    return fim::andando;
}

caminhada::desfecho caminhada::ate_o_fim(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf,
                                         std::ostream *saida, const ::regra &r) {
    caminhada c(terreno, xi, yi, xf, yf, r);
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
