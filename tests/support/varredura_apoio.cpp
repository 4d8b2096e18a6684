// The engine's yardsticks for the tests and the benchmarks.
#include "varredura_apoio.h"

#include "inicio.h"
#include "varredura/andante.h"
#include "varredura/decisao.h"
#include "varredura/fontes.h"
#include "varredura/retangulo.h"

namespace apoio {

using grade = int (*)[Y][IT];

copia::copia(unsigned semente, int manchas) : grade_(static_cast<std::size_t>(X) * Y * IT) {
    inicio::gera_mundo(reinterpret_cast<grade>(grade_.data()), semente, manchas);
}

caminhada::desfecho copia::caminha(const varredura::par &p) {
    const grade t = reinterpret_cast<grade>(grade_.data());
    // The cells the two squares cover (clipped to the grid), kept to be put back.
    const varredura::retangulo quadros[2] = {varredura::quadrado_da_partida(p),
                                             varredura::quadrado_do_alvo(p)};
    guardado_.clear();
    for (const varredura::retangulo &r : quadros)
        for (int x = r.x0; x < r.x1(); x++)
            for (int y = r.y0; y < r.y1(); y++)
                guardado_.push_back(t[x][y][0]);
    inicio::limpa_quadrados(t, p.xi, p.yi, p.xf, p.yf);
    const caminhada::desfecho d = caminhada::ate_o_fim(t, p.xi, p.yi, p.xf, p.yf);
    std::size_t k = 0;
    for (const varredura::retangulo &r : quadros)
        for (int x = r.x0; x < r.x1(); x++)
            for (int y = r.y0; y < r.y1(); y++)
                t[x][y][0] = guardado_[k++];
    return d;
}

caminhada::desfecho caminha_calculando(const varredura::mundo &m, const varredura::par &p) {
    return varredura::anda<varredura::fonte_tabela, false, false>(varredura::fonte_tabela(m, p), p,
                                                                  nullptr);
}

int desvio(unsigned w, int slot, bool positivo) {
    if (((w >> slot) & 1u) == 0) return -1;
    return static_cast<int>(varredura::palavra::menor(w, positivo));
}

} // namespace apoio
