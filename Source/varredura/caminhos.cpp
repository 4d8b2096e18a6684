// The sweep's engine as its users call it: the strategy from the plan, and the walks on the
// world's tables, with a memory, side by side, or on a world of their own.
#include "varredura/caminhos.h"

#include "varredura/andante.h"
#include "varredura/fontes.h"
#include "varredura/lado_a_lado.h"
#include "varredura/retangulo.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

namespace varredura {

estrategia estrategia_de(const plano &p) {
    estrategia e;
    e.regra = p.regra;
    e.mundo_por_caminhada = p.pontos() == 1;
    e.com_decisoes = p.pontos() >= mundo::decisoes_valem;
    // The square every walk of the plan clears, taken into the world's decisions.
    if (p.o_que == varia::alvo) e.fixo = {limpo::de::partida, p.xi, p.yi};
    if (p.o_que == varia::partida) e.fixo = {limpo::de::alvo, p.xf, p.yf};
    e.com_memoria = p.o_que == varia::partida && p.pontos() >= memoria::vale_a_pena;
    e.xf = p.xf;
    e.yf = p.yf;
    return e;
}

caminhada::desfecho caminha(const mundo &m, const par &p, memoria *memo) {
    assert(memo == nullptr || &memo->de() == &m);
    if (memo != nullptr && p.xf == memo->xf() && p.yf == memo->yf())
        return anda<fonte_tabela, true, true>(fonte_tabela(m, p), p, memo);
    return anda<fonte_tabela, true, false>(fonte_tabela(m, p), p, nullptr);
}

void caminha_varias(const mundo &m, memoria *memo, const par *pares, std::size_t n,
                    caminhada::desfecho *saida) {
    if (memo != nullptr) {
        for (std::size_t i = 0; i < n; i++)
            saida[i] = caminha(m, pares[i], memo);
        return;
    }
    duas_a_duas(m, pares, n, saida).anda();
}

caminhada::desfecho caminha_so(unsigned semente, const par &p, std::vector<std::uint8_t> &v,
                               int manchas, const ::regra &r) {
    if (!mundo::anda_pela(r))
        throw std::invalid_argument("the sweep's engine walks the program's rule only");
    v.resize(static_cast<std::size_t>(X) * Y);
    gera_vegetacao(semente, manchas, v.data());
    for (const retangulo &q : {quadrado_da_partida(p), quadrado_do_alvo(p)})
        for (int x = q.x0; x < q.x1(); x++)
            std::memset(v.data() + static_cast<std::size_t>(x) * Y + q.y0, 1, q.ny);
    return anda<fonte_direta, true, false>(fonte_direta(v.data()), p, nullptr);
}

} // namespace varredura
