// The sweep's step: a walk under way on any box source, its heading from the heading table, its
// deviation from one decision word, the states it reached stamped so that a cycle shows at once,
// and, toward one target, the memory of where earlier walks ended. Included by the engine's
// walking rooms only: everything here is inline, so the step's loop pays no call.
#ifndef QUELVANOS_VARREDURA_ANDANTE_H
#define QUELVANOS_VARREDURA_ANDANTE_H

#include "caminhada.h"
#include "constantes.h"
#include "passo.h"
#include "varredura/decisao.h"
#include "varredura/fontes.h"
#include "varredura/memoria.h"
#include "varredura/rumos.h"
#include "varredura/tipos.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>

namespace varredura {

// Whether the program's rule walks in loops of its own, its deviations and arrival held in them
// as constants: not in the explorer's page, whose size is bounded and whose walks the general
// loop gives alike. There, for the same reason, the step is not forced inline into every place
// that takes it, and walks go one at a time (caminha_varias).
#ifdef QUELVANOS_LACO_GERAL
inline constexpr bool lacos_do_programa = false;
#define QUELVANOS_PASSO_EM_LINHA
#else
inline constexpr bool lacos_do_programa = true;
#define QUELVANOS_PASSO_EM_LINHA __attribute__((always_inline))
#endif

// The last deviation heading by its number (tipos.h), and the number of each slot's fixed
// heading (passo::angulo_da_caixa).
inline constexpr float graus_do_rumo[rumos_de_desvio] = {360.0f, -90.0f, 45.0f,
                                                         0.0f,   -45.0f, 90.0f};
inline constexpr int rumo_do_slot[C] = {1, 2, 3, 3, 4, 5};

// The number of each heading a slot can turn to (a heading not among them has none).
inline int numero_do_rumo(float graus) {
    for (int n = 1; n < rumos_de_desvio; n++)
        if (graus_do_rumo[n] == graus) return n;
    return 0;
}

// The heading number a deviation into each slot leaves, after each last heading number (the
// slot's own, but, with the reversal rules, no straight reversal right after a vertical
// deviation), with that heading's offsets: the number in bits 0-3, ox + 8 and oy + 8 in the next
// four bits each, so that a deviation costs the step one read. By a rule that does not steer,
// every entry is `fica`: the step goes on as aimed. With them, the heading table of the rule's
// step.
struct trocas {
    static constexpr unsigned fica = 1u << 31;
    unsigned novo[rumos_de_desvio][C] = {};
    std::atomic<std::uint16_t> *rumos = tabela_de_rumos;
    int passo = static_cast<int>(TAM_PASSO);
    // By rule `r`, whose slots' headings have numbers (mundo::anda_pela).
    explicit trocas(const regra &r = {})
        : rumos(tabela_de_rumos_do_passo(r.passo)), passo(r.passo) {
        int ox[rumos_de_desvio] = {}, oy[rumos_de_desvio] = {};
        for (int k = 1; k < rumos_de_desvio; k++)
            passo::deslocamento(passo::em_radi(graus_do_rumo[k]), ox[k], oy[k], r.passo);
        for (int k = 0; k < rumos_de_desvio; k++)
            for (unsigned a = 0; a < C; a++) {
                int n = numero_do_rumo(r.angulo_do_slot[a]);
                if (r.sem_reversao && k == 5 && n == 1) n = 5;
                if (r.sem_reversao && k == 1 && n == 5) n = 1;
                novo[k][a] = r.desvia ? static_cast<unsigned>(n) |
                                            static_cast<unsigned>(ox[n] + 8) << 4 |
                                            static_cast<unsigned>(oy[n] + 8) << 8
                                      : fica;
            }
    }
    // The table of rule `r`: one for each step, each of the slots' two sets of headings, with
    // and without the reversal rules, steering or not, made at its first use.
    static const trocas &da(const regra &r);
};
inline const trocas tabela_de_trocas;
inline const trocas &trocas::da(const regra &r) {
    // Steps of 1 to 7 cells, by eight of the rest.
    static std::once_flag feitas[8];
    static std::array<trocas, 8> todas[8];
    std::call_once(feitas[r.passo], [&r] {
        for (unsigned k = 0; k < todas[r.passo].size(); k++) {
            regra q;
            q.passo = r.passo;
            if ((k & 1u) != 0)
                std::copy(std::begin(regra::angulos_das_caixas),
                          std::end(regra::angulos_das_caixas), std::begin(q.angulo_do_slot));
            q.sem_reversao = (k & 2u) == 0;
            q.desvia = (k & 4u) == 0;
            todas[r.passo][k] = trocas(q);
        }
    });
    const unsigned k =
        (r.angulos_sao(true) ? 1u : 0u) | (r.sem_reversao ? 0u : 2u) | (r.desvia ? 0u : 4u);
    return todas[r.passo][k];
}

// Each step's length (passo::comprimento) by its offsets, dx and dy from -8 to 7, indexed as the
// heading entry and the deviation's entry hold them side by side (dx + 8, then dy + 8 four bits
// up): a step's length costs the loop one read from a table of 2 KB and no arithmetic.
struct comprimentos {
    long long de[16 * 16] = {};
    comprimentos() {
        for (int dx = -8; dx < 8; dx++)
            for (int dy = -8; dy < 8; dy++)
                de[(dy + 8) << 4 | (dx + 8)] = passo::comprimento(dx, dy);
    }
};
inline const comprimentos tabela_de_comprimentos;

// When a state (row and last deviation heading) was last reached: in which column of which walk,
// numbered as the thread's walks enter columns, and after how many steps. x never decreases, so
// only a state reached since x last grew can come back; one table of every state of a column,
// stamped with the column's number, finds it in one read however long the walk stays.
struct visita {
    std::uint32_t coluna;
    std::uint32_t passos;
};

// Each thread's stamps of the states of a column, for as many walks at once as a thread walks
// side by side, kept from walk to walk so that a walk allocates nothing; plain arrays, so that a
// thread registers no destructor for them (which can fail for lack of memory). A walk takes fewer
// than 2^32 steps: at most Y x 6 states a column before one comes back, and x grows at most X
// times.
struct carimbos {
    visita vistos[Y * rumos_de_desvio];
    std::uint32_t coluna;
};
inline thread_local carimbos carimbos_da_thread[2];

// A walk under way: where it stands, its last deviation heading, its steps, the path's length and
// the vegetation stood on by then, and its column's number. The vegetation leaves out the cell
// the walk stands on: a step adds the cell it leaves, read from the word it reads anyway, and the
// end adds the last (desfecho()).
struct andante {
    // The offsets of no move, as deslocamento() holds them.
    static constexpr unsigned parado = 8u | 8u << 4;
    int xi = 0, yi = 0, xf = 0, yf = 0, rumo = 0;
    // Where the zone's steps find their heading entries (a zone's walk has its target on the
    // grid).
    bases_de_rumo bases;
    long passos = 0;
    long long comprimento = 0, vegetacao = 0;
    // The column's number, kept here while the walk is under way (see guarda()).
    std::uint32_t coluna = 0;
    visita *vistos = nullptr;
    carimbos *c = nullptr;
    std::size_t qual = 0;

    // Starts the walk of `p` on the stamps `cs`.
    void comeca(const par &p, carimbos &cs) {
        xi = p.xi;
        yi = p.yi;
        xf = p.xf;
        yf = p.yf;
        bases = bases_de_rumo(p.xf, p.yf);
        rumo = 0;
        passos = 0;
        comprimento = 0;
        // The start stands in its own cleared square, whose cells hold 1: the first step adds it
        // back. (A start off the grid takes no step.)
        vegetacao = -1;
        c = &cs;
        vistos = cs.vistos;
        coluna = cs.coluna;
        // A new column's number; before the numbers could wrap within this walk (x grows at
        // most X times), the stamps start again, so that no stamp of before may match one of
        // after.
        if (coluna > 0xFFFFFFFFu - 2 * static_cast<std::uint32_t>(X)) {
            std::memset(cs.vistos, 0, sizeof cs.vistos);
            coluna = 0;
        }
        coluna++;
        // A start off the rows ends at the first step, before any state could come back.
        if (yi >= 0 && yi < static_cast<int>(Y))
            vistos[static_cast<std::size_t>(yi) * rumos_de_desvio] = {coluna, 0};
    }
    // The column's number back with the stamps, for the thread's next walk on them.
    void guarda() const { c->coluna = coluna; }

    // One step once the word w of the boxes here is known (the tests that end a walk before
    // its step already taken). `depois(a, cresceu)` sees the walk a moved (x grown or not)
    // before its state is stamped, and may end it (true). 0 when the walk goes on; 1 when it has
    // ended in `como` (a cycle's period in `periodo`, its steps back at the first reach); 2
    // when `depois` ended it.
    //
    // `kTabela`: the heading from its table, else worked out (the yardstick of what the table
    // saves). `kLivre`: a step in a zona_livre, whose target lies on the grid.
    //
    // `kRegra`: by the rule whose deviations are `tr` (trocas::da); without it, by the
    // program's, whose deviations and arrival the loop then holds as constants. (Kept out of
    // the walk itself, whose fields the loop holds in registers while it is this small.)
    template <bool kTabela, bool kLivre = false, bool kRegra = true, class Depois>
    QUELVANOS_PASSO_EM_LINHA int passo(unsigned w, caminhada::fim &como, long &periodo,
                                       Depois &&depois, const trocas &tr = tabela_de_trocas) {
        // The heading's entry, packed as its table keeps it; its step always lands, so only
        // whether there is one at all is left to test.
        unsigned r = 0;
        if (kTabela && kLivre) {
            r = (kRegra ? tr.rumos : tabela_de_rumos)[bases.indice(xi, yi, xf)].load(
                std::memory_order_relaxed);
            if (r == 0)
                r = kRegra ? rumo_da_tabela<true>(xf - xi, yf - yi, tr.rumos, tr.passo)
                           : rumo_da_tabela<true>(xf - xi, yf - yi);
        } else if (kTabela) {
            r = kRegra ? rumo_da_tabela(xf - xi, yf - yi, tr.rumos, tr.passo)
                       : rumo_da_tabela(xf - xi, yf - yi);
        } else {
            r = entrada_de_rumo::empacota(
                rumo_calculado(xf - xi, yf - yi, kRegra ? tr.passo : static_cast<int>(TAM_PASSO)));
        }
        if ((r & entrada_de_rumo::anda) == 0) {
            como = caminhada::fim::parou;
            return 1;
        }
        // The offsets, as the heading entry holds them and the deviation's entry too.
        unsigned d = entrada_de_rumo::deslocamento(r);
        const int rumo_antes = rumo;
        // Whether the boxes deviate the step aimed into this slot (a point in no box picks bit
        // 15, always clear) and, if so, into which slot for this heading's sign. A branch: the
        // step goes on as aimed while the word is read, and most steps do.
        if (((w >> entrada_de_rumo::bit_do_slot(r)) & 1u) != 0) {
            const unsigned t =
                (kRegra ? tr : tabela_de_trocas)
                    .novo[rumo][palavra::menor(w, (r & entrada_de_rumo::positivo) != 0)];
            if (!kRegra || (t & trocas::fica) == 0) {
                rumo = static_cast<int>(t & 15);
                d = t >> 4;
            }
        }
        // A short step can truncate to no offset at all: where the state stays as it was, the
        // walk stands still for good, and that step is not counted.
        if (kRegra && d == parado && rumo == rumo_antes) {
            como = caminhada::fim::parou;
            return 1;
        }
        // The cell left, which the step before stood on (after the word's last use, so that it
        // takes no copy of it).
        vegetacao += w >> palavra::vegetacao;
        passos++;
        comprimento += tabela_de_comprimentos.de[d];
        const int nxi = xi + static_cast<int>(d & 15) - 8;
        const int nyi = yi + static_cast<int>(d >> 4) - 8;
        const bool cresceu = nxi != xi;
        xi = nxi;
        yi = nyi;
        if (depois(*this, cresceu)) return 2;
        // A new column has a number no stamp holds yet; in the same column a stamp of its
        // number is a state already reached.
        coluna += cresceu ? 1u : 0u;
        visita &v =
            vistos[static_cast<std::size_t>(yi) * rumos_de_desvio + static_cast<std::size_t>(rumo)];
        if (v.coluna == coluna) {
            // Back in a state of this column: the cycle starts where it was first reached.
            como = caminhada::fim::ciclo;
            periodo = passos - v.passos;
            passos = v.passos;
            return 1;
        }
        v = {coluna, static_cast<std::uint32_t>(passos)};
        return 0;
    }

    // A step where the zone does not vouch for it: the robot's tests in its order first.
    template <bool kTabela, bool kRegra = true, class Fonte, class Depois>
    int passo_de_fora(const Fonte &f, caminhada::fim &como, long &periodo, Depois &&depois,
                      const trocas &tr = tabela_de_trocas) {
        const long long chegada = kRegra ? f.regra().chegada : TAM_PASSO;
        if (passo::chegou(xi, yi, xf, yf, chegada)) {
            como = caminhada::fim::chegou;
            return 1;
        }
        if (!passo::caixas_no_terreno(xi, yi)) {
            como = caminhada::fim::parou;
            return 1;
        }
        return passo<kTabela, false, kRegra>(f.palavra(xi, yi), como, periodo, depois, tr);
    }

    // Steps until the walk ends: without the end tests where the zone vouches for the step.
    template <bool kTabela, bool kRegra = true, class Fonte, class Depois>
    int ate_o_fim(const Fonte &f, const zona_livre &z, caminhada::fim &como, long &periodo,
                  Depois &&depois, const trocas &tr = tabela_de_trocas) {
        // On a copy of its own, which nothing else can reach: the stamps written at every step
        // could otherwise be this walk's own fields, to be read again after each.
        andante e = *this;
        int fim = 0;
        while (fim == 0)
            fim = z.tem(e.xi, e.yi)
                      ? e.passo<kTabela, true, kRegra>(f.palavra_livre(e.xi, e.yi), como, periodo,
                                                       depois, tr)
                      : e.passo_de_fora<kTabela, kRegra>(f, como, periodo, depois, tr);
        *this = e;
        return fim;
    }

    // A cycle found, its measures taken back to where it began: from the state that came back
    // the walk goes round once more (on stamps of a new column's number, so that nothing stops
    // it), and what that round measures is what the walk measured since the first reach (the
    // cells it leaves are the cells it lands on, once round).
    template <bool kTabela, class Fonte>
    void mede_o_ciclo(const Fonte &f, const zona_livre &z, long periodo, const trocas &tr) {
        andante e = *this;
        e.coluna++;
        e.comprimento = 0;
        e.vegetacao = 0;
        caminhada::fim como = caminhada::fim::ciclo;
        long p = 0;
        const auto nada = [](const andante &, bool) { return false; };
        for (long i = 0; i < periodo; i++)
            if (z.tem(e.xi, e.yi))
                e.passo<kTabela, true, true>(f.palavra_livre(e.xi, e.yi), como, p, nada, tr);
            else
                e.passo_de_fora<kTabela, true>(f, como, p, nada, tr);
        comprimento -= e.comprimento;
        vegetacao -= e.vegetacao;
        coluna = e.coluna;
    }

    // The walk's end, its vegetation with the cell it ends on (none for a walk of no steps).
    template <class Fonte>
    caminhada::desfecho desfecho(const Fonte &f, caminhada::fim como, long periodo) const {
        caminhada::desfecho d;
        d.como = como;
        d.x = xi;
        d.y = yi;
        d.passos = passos;
        d.periodo = periodo;
        d.comprimento = comprimento;
        d.vegetacao = passos == 0 ? 0 : vegetacao + f.vegetacao(xi, yi);
        return d;
    }
};

// A state the walk reached as x grew, clear of its start square, and the steps taken and the
// measures by then (the vegetation without the state's own cell, as andante keeps it).
struct marca {
    int x, y, rumo;
    long passos;
    long long comprimento, vegetacao;
};

// One walk on any source of box sums, with or without a memory (`memo`, toward the walk's
// target).
template <class Fonte, bool kTabela, bool kMemoria>
caminhada::desfecho anda(const Fonte &f, const par &p, memoria *memo) {
    // The states a walk reached as x grew, clear of its start square (x grows at most X times).
    static thread_local marca marcas[X];
    std::size_t n_marcas = 0;
    // A state at or beyond this x has every box of its own, and of every later state, right of
    // the start square: its end is the one any walk toward this target has from it.
    const long long livre = static_cast<long long>(p.xi) + 17;
    andante a;
    a.comeca(p, carimbos_da_thread[0]);
    const trocas &tr = trocas::da(f.regra());
    caminhada::desfecho d;
    caminhada::fim como = caminhada::fim::parou;
    long periodo = 0;
    // A state whose end is remembered ends the walk there; the others are kept, to be taught
    // this walk's end.
    auto lembra = [&](const andante &w, bool cresceu) __attribute__((always_inline)) {
        if (!kMemoria || !cresceu || w.xi < livre || w.xi >= static_cast<int>(X) || w.yi < 0 ||
            w.yi >= static_cast<int>(Y))
            return false;
        const std::uint64_t e = memo->entrada(w.xi, w.yi, w.rumo).load(std::memory_order_acquire);
        if (e == 0) {
            marcas[n_marcas++] = {w.xi, w.yi, w.rumo, w.passos, w.comprimento, w.vegetacao};
            return false;
        }
        d = fim_lembrado::desempacota(e, w.passos);
        const std::uint64_t m = memo->medidas(w.xi, w.yi, w.rumo).load(std::memory_order_relaxed);
        d.comprimento = w.comprimento + fim_lembrado::comprimento(m);
        d.vegetacao = w.vegetacao + fim_lembrado::vegetacao(m);
        return true;
    };
    const zona_livre z = f.zona(p);
    // The program's rule with its constants in a loop of its own (lacos_do_programa).
    int fim = 0;
    if constexpr (lacos_do_programa) {
        fim = f.regra().do_programa() ? a.ate_o_fim<kTabela, false>(f, z, como, periodo, lembra)
                                      : a.ate_o_fim<kTabela, true>(f, z, como, periodo, lembra, tr);
    } else {
        fim = a.ate_o_fim<kTabela, true>(f, z, como, periodo, lembra, tr);
    }
    if (fim == 1) {
        if (como == caminhada::fim::ciclo) a.mede_o_ciclo<kTabela>(f, z, periodo, tr);
        d = a.desfecho(f, como, periodo);
    }
    a.guarda();
    if (kMemoria)
        for (std::size_t i = 0; i < n_marcas; i++) {
            const marca &k = marcas[i];
            const std::uint64_t e = fim_lembrado::empacota(d, k.passos);
            std::uint64_t m = 0;
            if (e == 0 ||
                !fim_lembrado::medidas(d.comprimento - k.comprimento, d.vegetacao - k.vegetacao, m))
                continue;
            // The measures first: whoever reads the entry finds them written.
            memo->medidas(k.x, k.y, k.rumo).store(m, std::memory_order_relaxed);
            memo->entrada(k.x, k.y, k.rumo).store(e, std::memory_order_release);
        }
    return d;
}

} // namespace varredura

#endif
