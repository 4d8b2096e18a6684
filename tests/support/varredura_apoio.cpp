// The engine's yardsticks and the helpers of its tests.
#include "varredura_apoio.h"

#include "inicio.h"
#include "varredura/andante.h"
#include "varredura/caminhos.h"
#include "varredura/decisao.h"
#include "varredura/fontes.h"
#include "varredura/retangulo.h"

namespace apoio {

// Walks the same seed and pair of points by several routes, so that a test can compare their ends.
// The reference builds its world anew for each call, while `copia` generates one world and undoes
// its own clearing after each walk; both run the core's walk to its end. The other two go through
// the engine, and the text helpers spell out ends and points for failure messages.
caminhada::desfecho referencia(unsigned semente, const varredura::par &p, int manchas,
                               const regra &r) {
    // One grid a thread, allocated on that thread's first call, so concurrent calls never write to
    // each other's cells. The flat vector holds X * Y * IT ints, laid out as the `t[x][y][layer]`
    // that the cast reads.
    static thread_local std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    inicio::prepara_mundo(t, semente, p.xi, p.yi, p.xf, p.yf, manchas);
    return caminhada::ate_o_fim(t, p.xi, p.yi, p.xf, p.yf, nullptr, r);
}

caminhada::desfecho caminha_so(unsigned semente, const varredura::par &p, int manchas) {
    std::vector<std::uint8_t> lugar;
    return varredura::caminha_so(semente, p, lugar, manchas);
}

std::string texto(const caminhada::desfecho &d) {
    return std::string(caminhada::nome(d.como)) + " " + std::to_string(d.passos) + " at " +
           std::to_string(d.x) + "," + std::to_string(d.y) + " period " +
           std::to_string(d.periodo) + " length " + std::to_string(d.comprimento) + " vegetation " +
           std::to_string(d.vegetacao);
}

std::string texto(const varredura::par &p) {
    return std::to_string(p.xi) + "," + std::to_string(p.yi) + " -> " + std::to_string(p.xf) + "," +
           std::to_string(p.yf);
}

int coordenada(std::mt19937 &g) {
    static const int bordas[] = {0,  1,   2,   3,   6,   7,   8,   14,  15,  16,  29, 30,
                                 31, 569, 570, 583, 584, 585, 591, 592, 593, 598, 599};
    // Either branch draws exactly twice from `g`, so the generator advances equally for every
    // coordinate.
    if (g() % 3 == 0) return bordas[g() % (sizeof bordas / sizeof bordas[0])];
    return static_cast<int>(g() % X);
}

copia::copia(unsigned semente, int manchas) : grade_(static_cast<std::size_t>(X) * Y * IT) {
    inicio::gera_mundo(reinterpret_cast<grade>(grade_.data()), semente, manchas);
}

caminhada::desfecho copia::caminha(const varredura::par &p, const regra &r) {
    const grade t = reinterpret_cast<grade>(grade_.data());
    // The cells the two squares cover (clipped to the grid), kept to be put back.
    const varredura::retangulo quadros[2] = {varredura::quadrado_da_partida(p),
                                             varredura::quadrado_do_alvo(p)};
    // Both squares are saved before either is cleared: where they overlap, a cell is kept twice
    // with its original value, so the order of putting back does not matter.
    guardado_.clear();
    for (const varredura::retangulo &r : quadros)
        for (int x = r.x0; x < r.x1(); x++)
            for (int y = r.y0; y < r.y1(); y++)
                guardado_.push_back(t[x][y][0]);
    inicio::limpa_quadrados(t, p.xi, p.yi, p.xf, p.yf);
    const caminhada::desfecho d = caminhada::ate_o_fim(t, p.xi, p.yi, p.xf, p.yf, nullptr, r);
    // Same order as the saving, so the k-th kept value returns to its own cell.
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
    // With w = 4, slot 2 has its bit set and `menor` picks the answer; slot 1 has not and gives
    // -1.
    if (((w >> slot) & 1u) == 0) return -1;
    return static_cast<int>(varredura::palavra::menor(w, positivo));
}

} // namespace apoio
