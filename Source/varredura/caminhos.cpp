// The sweep's engine as its users call it: the strategy from the plan, and the walks on the
// world's tables, with a memory, side by side, or on a world of their own.
#include "varredura/caminhos.h"

#include "inicio.h"

#include "varredura/andante.h"
#include "varredura/fontes.h"
#include "varredura/lado_a_lado.h"
#include "varredura/por_regra.h"
#include "varredura/retangulo.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace varredura {

estrategia estrategia_de(const plano &p) {
    estrategia e;
    e.regra = p.regra;
    if (!mundo::anda_pela(p.regra)) {
        // The world's summed areas are all such a walk reads, built once per world.
        e.pela_caminhada = true;
        return e;
    }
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

namespace {

// The thread's grid for the robot's own step on a world of one walk's own.
struct grade_da_thread {
    std::vector<int> celulas;
    std::vector<int> guardado;
};
thread_local grade_da_thread grade_viva;

using grade = int (*)[Y][IT];

// The grid of vegetation `v` (X * Y cells, x outermost).
grade carrega(const std::uint8_t *v) {
    grade_da_thread &g = grade_viva;
    if (g.celulas.empty()) g.celulas.assign(static_cast<std::size_t>(X) * Y * IT, 0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(X) * Y; i++)
        g.celulas[i * IT] = v[i];
    return reinterpret_cast<grade>(g.celulas.data());
}

// The walk of `p` by rule `r` on grid `t`: its two squares cleared for it and their cells put
// back after it (the step never reads the trail it leaves in the robot layer).
caminhada::desfecho pela_caminhada(grade t, const par &p, const ::regra &r) {
    std::vector<int> &guardado = grade_viva.guardado;
    const retangulo quadros[2] = {quadrado_da_partida(p), quadrado_do_alvo(p)};
    guardado.clear();
    for (const retangulo &q : quadros)
        for (int x = q.x0; x < q.x1(); x++)
            for (int y = q.y0; y < q.y1(); y++)
                guardado.push_back(t[x][y][0]);
    inicio::limpa_quadrados(t, p.xi, p.yi, p.xf, p.yf);
    const caminhada::desfecho d = caminhada::ate_o_fim(t, p.xi, p.yi, p.xf, p.yf, nullptr, r);
    std::size_t k = 0;
    for (const retangulo &q : quadros)
        for (int x = q.x0; x < q.x1(); x++)
            for (int y = q.y0; y < q.y1(); y++)
                t[x][y][0] = guardado[k++];
    return d;
}

} // namespace

caminhada::desfecho caminha(const mundo &m, const par &p, memoria *memo) {
    assert(memo == nullptr || &memo->de() == &m);
    if (!m.tem_tabelas()) return caminha_por_regra(m, p);
    if (memo != nullptr && p.xf == memo->xf() && p.yf == memo->yf())
        return anda<fonte_tabela, true, true>(fonte_tabela(m, p), p, memo);
    return anda<fonte_tabela, true, false>(fonte_tabela(m, p), p, nullptr);
}

void caminha_varias(const mundo &m, memoria *memo, const par *pares, std::size_t n,
                    caminhada::desfecho *saida) {
    // (The explorer's page walks one at a time: two side by side are a loop more it carries.)
    if (memo != nullptr || !m.tem_tabelas() || !lacos_do_programa) {
        for (std::size_t i = 0; i < n; i++)
            saida[i] = caminha(m, pares[i], memo);
        return;
    }
    duas_a_duas(m, pares, n, saida).anda();
}

caminhada::desfecho caminha_so(unsigned semente, const par &p, std::vector<std::uint8_t> &v,
                               int manchas, const ::regra &r) {
    v.resize(static_cast<std::size_t>(X) * Y);
    gera_vegetacao(semente, manchas, v.data());
    if (!mundo::anda_pela(r)) return pela_caminhada(carrega(v.data()), p, r);
    for (const retangulo &q : {quadrado_da_partida(p), quadrado_do_alvo(p)})
        for (int x = q.x0; x < q.x1(); x++)
            std::memset(v.data() + static_cast<std::size_t>(x) * Y + q.y0, 1, q.ny);
    return anda<fonte_direta, true, false>(fonte_direta(v.data(), r), p, nullptr);
}

} // namespace varredura
