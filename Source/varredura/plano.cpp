// The sweep's plan: its rows decoded from their number, stepped by a cursor, and split in shards.
#include "varredura/plano.h"

#include "constantes.h"

#include <algorithm>

namespace varredura {

int plano::lado() const {
    return o_que == varia::nenhum ? 1 : (static_cast<int>(X) - 1) / passo + 1;
}

std::uint64_t plano::pontos() const {
    const auto n = static_cast<std::uint64_t>(lado());
    return n * n;
}

std::uint64_t plano::sementes() const {
    return static_cast<std::uint64_t>(semente_b) - semente_a + 1;
}

std::uint64_t plano::contagens() const {
    return static_cast<std::uint64_t>((manchas_b - manchas_a) / manchas_passo) + 1;
}

std::uint64_t plano::mundos() const {
    return contagens() * sementes();
}

std::uint64_t plano::linhas() const {
    return mundos() * pontos();
}

unsigned plano::semente(std::uint64_t linha) const {
    return static_cast<unsigned>(semente_a + linha / pontos() % sementes());
}

int plano::manchas(std::uint64_t linha) const {
    return manchas_a + static_cast<int>(linha / pontos() / sementes()) * manchas_passo;
}

void plano::ponto(std::uint64_t linha, int &x, int &y) const {
    const std::uint64_t k = linha % pontos();
    const auto n = static_cast<std::uint64_t>(lado());
    x = static_cast<int>(k % n) * passo;
    y = static_cast<int>(k / n) * passo;
}

par plano::par(std::uint64_t linha) const {
    varredura::par p{xi, yi, xf, yf};
    if (o_que == varia::alvo) ponto(linha, p.xf, p.yf);
    if (o_que == varia::partida) ponto(linha, p.xi, p.yi);
    return p;
}

plano::cursor::cursor(const plano &p, std::uint64_t linha)
    : o_que_(p.o_que), passo_(p.passo), lado_(p.lado()), sementes_(p.sementes()),
      semente_a_(p.semente_a), manchas_passo_(p.manchas_passo), linha_(linha),
      k_(linha % p.pontos()), mundo_(linha / p.pontos()), js_(mundo_ % sementes_),
      ix_(static_cast<int>(k_ % static_cast<std::uint64_t>(lado_))),
      iy_(static_cast<int>(k_ / static_cast<std::uint64_t>(lado_))), semente_(p.semente(linha)),
      manchas_(p.manchas(linha)), par_(p.par(linha)) {}

// The varied point's next row of the grid, and after its last row the next world: the next seed,
// or after the last seed the first one at the next patch count.
void plano::cursor::proxima_fila() {
    ix_ = 0;
    if (++iy_ < lado_) {
        if (o_que_ == varia::alvo) {
            par_.xf = 0;
            par_.yf += passo_;
        }
        if (o_que_ == varia::partida) {
            par_.xi = 0;
            par_.yi += passo_;
        }
        return;
    }
    iy_ = 0;
    k_ = 0;
    mundo_++;
    if (o_que_ == varia::alvo) par_.xf = par_.yf = 0;
    if (o_que_ == varia::partida) par_.xi = par_.yi = 0;
    if (++js_ < sementes_) {
        semente_++;
        return;
    }
    js_ = 0;
    semente_ = semente_a_;
    manchas_ += manchas_passo_;
}

void fatia(std::uint64_t linhas, std::uint64_t k, std::uint64_t n, std::uint64_t &inicio,
           std::uint64_t &fim) {
    // The first linhas % n blocks hold one row more; no product can overflow.
    const std::uint64_t q = linhas / n;
    const std::uint64_t r = linhas % n;
    inicio = (k - 1) * q + std::min(k - 1, r);
    fim = inicio + q + (k <= r ? 1 : 0);
}

} // namespace varredura
