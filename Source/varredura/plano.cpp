// The sweep's plan: its rows decoded from their number, stepped by a cursor, and split in shards.
#include "varredura/plano.h"

#include "constantes.h"

#include <algorithm>

namespace varredura {

// The varied values run from 0 by passo and stay below X, and the division drops what is left
// over: with X at 600, a stride of 10 gives 599 / 10 + 1 = 60 values, the last of them 590.
int plano::lado() const {
    return o_que == varia::nenhum || o_que == varia::pares ? 1
                                                           : (static_cast<int>(X) - 1) / passo + 1;
}

std::uint64_t plano::pontos() const {
    if (o_que == varia::pares) return n_pares;
    const auto n = static_cast<std::uint64_t>(lado());
    return n * n;
}

// The list must not be empty and must increase strictly. Counts 100, 200, 300 become the range 100
// to 300 by 100; with 100, 200, 400 the second gap differs from the first, so the list is kept and
// then takes precedence in every lookup.
void plano::contagens_em(const std::vector<int> &contagens) {
    manchas_lista.reset();
    manchas_a = contagens.front();
    manchas_b = contagens.back();
    // contagens() and indice_da_contagem() divide by this step, so a single count takes 1, not 0.
    manchas_passo = contagens.size() > 1 ? contagens[1] - contagens[0] : 1;
    for (std::size_t i = 1; i < contagens.size(); i++)
        if (contagens[i] - contagens[i - 1] != manchas_passo) {
            manchas_passo = 1;
            manchas_lista = std::make_shared<const std::vector<int>>(contagens);
            return;
        }
}

std::vector<int> plano::todas_as_contagens() const {
    if (manchas_lista) return *manchas_lista;
    std::vector<int> v;
    for (std::uint64_t c = 0; c < contagens(); c++)
        v.push_back(contagem(c));
    return v;
}

int plano::contagem(std::uint64_t c) const {
    if (manchas_lista) return (*manchas_lista)[static_cast<std::size_t>(c)];
    return manchas_a + static_cast<int>(c) * manchas_passo;
}

// The count must belong to the plan: for another value, the search gives the place where it would
// be inserted and the division rounds, neither of which reports an error.
std::uint64_t plano::indice_da_contagem(int manchas) const {
    if (manchas_lista)
        return static_cast<std::uint64_t>(
            std::lower_bound(manchas_lista->begin(), manchas_lista->end(), manchas) -
            manchas_lista->begin());
    return static_cast<std::uint64_t>((manchas - manchas_a) / manchas_passo);
}

void plano::pares_em(std::uint64_t n, int a, int b) {
    o_que = varia::pares;
    n_pares = n;
    distancia_a = a;
    distancia_b = b;
    sorteio = std::make_shared<const pares_a_distancia>(a, b);
    xi = yi = xf = yf = 0;
}

std::uint64_t plano::sementes() const {
    if (sementes_lista) return sementes_lista->size();
    // Widened before the subtraction, so that the full range of unsigned seeds counts 2^32 instead
    // of wrapping to 0.
    return static_cast<std::uint64_t>(semente_b) - semente_a + 1;
}

void plano::sementes_em(const std::vector<unsigned> &sementes) {
    sementes_lista.reset();
    semente_a = sementes.front();
    semente_b = sementes.back();
    // In a strictly increasing list the span equals the size only when no seed is skipped: 5, 6, 7
    // spans 3 and stays a range, while 5, 6, 8 spans 4 for 3 seeds and needs the list.
    if (static_cast<std::uint64_t>(semente_b) - semente_a + 1 != sementes.size())
        sementes_lista = std::make_shared<const std::vector<unsigned>>(sementes);
}

std::uint64_t plano::indice_da_semente(unsigned semente) const {
    if (sementes_lista)
        return static_cast<std::uint64_t>(
            std::lower_bound(sementes_lista->begin(), sementes_lista->end(), semente) -
            sementes_lista->begin());
    return semente - semente_a;
}

unsigned plano::semente_numero(std::uint64_t i) const {
    if (sementes_lista) return (*sementes_lista)[static_cast<std::size_t>(i)];
    return static_cast<unsigned>(semente_a + i);
}

std::uint64_t plano::contagens() const {
    if (manchas_lista) return manchas_lista->size();
    return static_cast<std::uint64_t>((manchas_b - manchas_a) / manchas_passo) + 1;
}

std::uint64_t plano::mundos() const {
    return contagens() * sementes();
}

std::uint64_t plano::linhas() const {
    return mundos() * regras() * pontos();
}

plano plano::so_a_regra(std::size_t j) const {
    plano p = *this;
    p.regra = regra_numero(j);
    p.outras.clear();
    return p;
}

// With 100 points and 2 rules, row 250 of rule 1 alone is walk 50 of world 2, which is row (2 * 2
// + 1) * 100 + 50 = 550 here.
std::uint64_t plano::linha_da_regra(std::size_t j, std::uint64_t linha) const {
    const std::uint64_t n = pontos();
    return (linha / n * regras() + j) * n + linha % n;
}

// Undoes the row order from the inside out: points, then rules, then seeds. With 100 points, 2
// rules and 3 seeds, row 750 is in block 7, thus rule 1 of world 3, which is seed 0 of count 1.
unsigned plano::semente(std::uint64_t linha) const {
    return semente_numero(linha / pontos() / regras() % sementes());
}

int plano::manchas(std::uint64_t linha) const {
    return contagem(linha / pontos() / regras() / sementes());
}

std::size_t plano::regra_da_linha(std::uint64_t linha) const {
    return static_cast<std::size_t>(linha / pontos() % regras());
}

void plano::ponto(std::uint64_t linha, int &x, int &y) const {
    const std::uint64_t k = linha % pontos();
    const auto n = static_cast<std::uint64_t>(lado());
    x = static_cast<int>(k % n) * passo;
    y = static_cast<int>(k / n) * passo;
}

par plano::par(std::uint64_t linha) const {
    // The draw depends on the seed and the place among the pairs, not on the rule or the patch
    // count, so every rule of a world gets the same pairs.
    if (o_que == varia::pares) return sorteio->sorteia(semente(linha), linha % n_pares);
    varredura::par p{xi, yi, xf, yf};
    if (o_que == varia::alvo) ponto(linha, p.xf, p.yf);
    if (o_que == varia::partida) ponto(linha, p.xi, p.yi);
    return p;
}

// For random pairs lado_ is 0, so the column test in avanca() fails at every row and
// proxima_fila() draws each pair. Later members are computed from earlier ones (js_ from mundo_,
// ix_ from k_), so their declaration order matters. The lists and the drawer are held by shared
// pointers and outlive the plan.
plano::cursor::cursor(const plano &p, std::uint64_t linha)
    : o_que_(p.o_que), passo_(p.passo), lado_(p.o_que == varia::pares ? 0 : p.lado()),
      sementes_(p.sementes()), regras_(p.regras()), semente_a_(p.semente_a),
      sementes_lista_(p.sementes_lista), manchas_passo_(p.manchas_passo), lista_(p.manchas_lista),
      pares_(p.o_que == varia::pares ? p.sorteio : nullptr), pontos_(p.pontos()),
      jc_(linha / p.pontos() / p.regras() / p.sementes()), linha_(linha), k_(linha % p.pontos()),
      mundo_(linha / p.pontos() / regras_), js_(mundo_ % sementes_), j_(p.regra_da_linha(linha)),
      ix_(static_cast<int>(k_ % static_cast<std::uint64_t>(p.lado()))),
      iy_(static_cast<int>(k_ / static_cast<std::uint64_t>(p.lado()))), semente_(p.semente(linha)),
      manchas_(p.manchas(linha)), par_(p.par(linha)) {}

// The varied point's next row of the grid, and after its last row the next rule of the world, or
// after its last rule the next world: the next seed, or after the last seed the first one at the
// next patch count.
void plano::cursor::proxima_fila() {
    // avanca() has already raised k_, so here it is the place of the row being entered.
    if (pares_) {
        // Each pair is drawn on its own; a world's first one once the world is known.
        if (k_ < pontos_) {
            par_ = pares_->sorteia(semente_, k_);
            return;
        }
        proximo_mundo();
        par_ = pares_->sorteia(semente_, 0);
        return;
    }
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
    // The varied point returns to the origin even when only the rule changes, since the next rule
    // walks the same points from the first.
    if (o_que_ == varia::alvo) par_.xf = par_.yf = 0;
    if (o_que_ == varia::partida) par_.xi = par_.yi = 0;
    proximo_mundo();
}

void plano::cursor::proximo_mundo() {
    k_ = 0;
    // While rules remain, the world is unchanged, so its seed, count and index stay as they are.
    if (++j_ < regras_) return;
    j_ = 0;
    mundo_++;
    if (++js_ < sementes_) {
        semente_ =
            sementes_lista_ ? (*sementes_lista_)[static_cast<std::size_t>(js_)] : semente_ + 1;
        return;
    }
    js_ = 0;
    // Also right with a list, because sementes_em() sets semente_a to the list's first seed.
    semente_ = semente_a_;
    if (!lista_) {
        manchas_ += manchas_passo_;
    } else if (++jc_ < lista_->size()) {
        manchas_ = (*lista_)[static_cast<std::size_t>(jc_)];
    }
}

// Needs n above 0 and k from 1 to n. Ten rows in 3 shards give [0, 4), [4, 7) and [7, 10); with
// more shards than rows, the last ones are empty.
void fatia(std::uint64_t linhas, std::uint64_t k, std::uint64_t n, std::uint64_t &inicio,
           std::uint64_t &fim) {
    // The first linhas % n blocks hold one row more; no product can overflow.
    const std::uint64_t q = linhas / n;
    const std::uint64_t r = linhas % n;
    inicio = (k - 1) * q + std::min(k - 1, r);
    fim = inicio + q + (k <= r ? 1 : 0);
}

} // namespace varredura
