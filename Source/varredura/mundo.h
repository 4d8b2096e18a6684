// A seed's world as the sweep's walks read it: its vegetation, the summed-area table of it, every
// box's excess and, when asked, the decision word of every position.
#ifndef QUELVANOS_VARREDURA_MUNDO_H
#define QUELVANOS_VARREDURA_MUNDO_H

#include "constantes.h"
#include "regra.h"
#include "varredura/retangulo.h"
#include "varredura/tipos.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varredura {

// The vegetation layer of a seed's world with its first `manchas` patches (0 to 100,000), drawn
// from a generator of its own equal to the C library's rand() after srand(semente): the very
// cells the program's world has for 300, on any thread and without a lock. `vegetacao` holds
// X * Y cells, x outermost.
void gera_vegetacao(unsigned semente, int manchas, std::uint8_t *vegetacao);

// The share of the ground (0 to 1) that the seed's vegetation covers, its cells denser than bare
// ground (density above 1) before any square is cleared, at each patch count of `contagens`
// (increasing): one drawing of the most patches, read as each count's first patches are in.
std::vector<double> cobertura(unsigned semente, const std::vector<int> &contagens);

// The same for one world at a time, in time that grows with its patches' cells and not with the
// grid: the layer is kept between worlds and only what a world painted is put back.
class medidor_de_cobertura {
  public:
    medidor_de_cobertura();
    double mede(unsigned semente, int manchas);

  private:
    struct quadrado {
        unsigned x, y;
        int lado;
    };
    std::vector<std::uint8_t> v_;
    std::vector<quadrado> pintados_;
};

// A seed's world with `manchas` patches, generated once (no cleared squares). Read-only once
// built, so any number of threads may walk it at once.
class mundo {
  public:
    // The tables are the rule's (`r`): its boxes, and the words its step reads. The engine has
    // tables for the rules of the program's boxes and step, aimed forward (anda_pela); a world of
    // another rule holds its vegetation alone, and its walks are the robot's own step's
    // (caminhos.h).
    //
    // `com_decisoes` also builds the decision table (720 KB, a few milliseconds, left out when
    // there is no memory for it), which pays for itself over a few thousand walks; with `fixo`,
    // with that square cleared, so that only the other square of each walk falls back to the
    // sums.
    explicit mundo(unsigned semente, int manchas = manchas_padrao, bool com_decisoes = false,
                   limpo fixo = {}, const ::regra &r = {});
    // This world made again as another seed's (or with other decisions), in the memory it has:
    // a sweep over many worlds allocates nothing after its first few.
    void refaz(unsigned semente, int manchas, bool com_decisoes, limpo fixo, const ::regra &r = {});
    // Whether the engine has tables for rule `r`: boxes of 5 (the box and decision tables are the
    // program's) and any step they allow, 1 to 7 (each its heading table), aimed forward (x never
    // decreases, which the stamps of a column and the memory rely on), and slots turning by the
    // program's headings or toward their own boxes (the deviation's table, andante.h). Its arrival,
    // its reversal rules and whether it steers at all are the step's, for any value.
    static bool anda_pela(const ::regra &r) {
        const ::regra padrao;
        return r.caixa == padrao.caixa && r.passo >= 1 && r.passo <= 7 &&
               r.alvo == ::regra::mira::frente && (r.angulos_sao(false) || r.angulos_sao(true));
    }
    // Whether this world has them: anda_pela(regra()), kept, as every walk asks.
    bool tem_tabelas() const { return tem_tabelas_; }

    const limpo &fixo() const { return fixo_; }
    const ::regra &regra() const { return regra_; }
    unsigned semente() const { return semente_; }
    int manchas() const { return manchas_; }
    // The vegetation layer as generated, before any square is cleared.
    int vegetacao(int x, int y) const { return vegetacao_[indice(x, y)]; }
    // All of it, X * Y cells, x outermost.
    const std::uint8_t *vegetacoes() const { return vegetacao_.data(); }
    // The excess (the sum of vegetation - 1) of every 5 x 5 box by its first corner, x
    // outermost (X x Y entries; 0 for the corners past 595).
    const std::uint8_t *caixas() const { return caixa_.data(); }
    // The decision word (palavra::de) of the six boxes of every position, x outermost, for x
    // from 2 to 592 and y from 7 to 592 (where the robot still steps), with the square `fixo`
    // cleared, and beside it the vegetation of the position's own cell in that world. Only for a
    // world asked with `com_decisoes`, else empty.
    bool tem_decisoes() const { return !decisao_.empty(); }
    const std::uint16_t *decisoes() const { return decisao_.data(); }
    // Walks of one world from which its decision table pays for itself (at the default
    // stride's 3,600 its build costs about what it saves, so that sweep goes without).
    static constexpr std::size_t decisoes_valem = 4096;

    // The entry (x, y) of the summed-area table, for x and y in 0 to 600: the excess of the
    // cells below x and below y.
    std::int32_t soma(int x, int y) const {
        return soma_[static_cast<std::size_t>(x) * (Y + 1) + static_cast<std::size_t>(y)];
    }
    // Its column x: entries (x, 0) to (x, 600).
    const std::int32_t *somas_da_coluna(int x) const {
        return soma_.data() + static_cast<std::size_t>(x) * (Y + 1);
    }
    // The excess over a rectangle of the grid. Integers, so every box sum taken from it is exact.
    int excesso(const retangulo &r) const {
        return soma(r.x1(), r.y1()) - soma(r.x0, r.y1()) - soma(r.x1(), r.y0) + soma(r.x0, r.y0);
    }

  private:
    static std::size_t indice(int x, int y) {
        return static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y);
    }
    // The decision words around the fixed square, made again with it cleared.
    void limpa_o_fixo();

    unsigned semente_;
    int manchas_;
    limpo fixo_;
    ::regra regra_;
    bool tem_tabelas_ = false;
    std::vector<std::uint8_t> vegetacao_;
    // Every box's excess (0 to 150), taken once from the sums: a step reads six of them, close
    // together, where twelve table entries would lie far apart.
    std::vector<std::uint8_t> caixa_;
    // (X + 1) x (Y + 1) prefix sums of (vegetation - 1), x outermost.
    std::vector<std::int32_t> soma_;
    // One decision word per position; empty when not asked for.
    std::vector<std::uint16_t> decisao_;
};

} // namespace varredura

#endif
