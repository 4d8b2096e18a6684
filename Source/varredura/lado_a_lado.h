// The side-by-side walker: two walks of one world stepped in turn, so that one's step fills the
// time the other waits on its table reads.
#ifndef QUELVANOS_VARREDURA_LADO_A_LADO_H
#define QUELVANOS_VARREDURA_LADO_A_LADO_H

#include "caminhada.h"
#include "varredura/andante.h"
#include "varredura/fontes.h"
#include "varredura/mundo.h"
#include "varredura/tipos.h"

#include <cassert>
#include <cstddef>

namespace varredura {

// Two walks of one world side by side, a step of each in turn. A walk's step waits on the table
// reads of the step before, so one walk alone leaves the core partly idle; a second walk beside
// it fills some of that time. Each walk is the very walk anda() takes, test for test (the suite
// holds both against the core's own walk).
class duas_a_duas {
  public:
    duas_a_duas(const mundo &m, const par *pares, std::size_t n, caminhada::desfecho *saida)
        : m_(m), pares_(pares), n_(n), saida_(saida), desvios_(trocas::da(m.regra())) {}

    void anda() {
        // Where the world's table holds the start's square, no walk's zone leaves out another
        // square (zona_livre::outro), and the loop tests one rectangle less a step; the program's
        // rule holds its deviations and arrival as constants (andante::passo). Any other rule
        // takes the general loop.
        if constexpr (lacos_do_programa) {
            if (m_.regra().do_programa()) {
                if (m_.fixo().qual == limpo::de::partida)
                    anda_as_duas<false, false>();
                else
                    anda_as_duas<true, false>();
                return;
            }
        }
        anda_as_duas<true, true>();
    }

  private:
    template <bool kOutro, bool kRegra> void anda_as_duas() {
        pista a, b;
        bool tem_a = comeca(a, carimbos_da_thread[0]);
        bool tem_b = tem_a && comeca(b, carimbos_da_thread[1]);
        // Each lane's walk on a copy of its own while both walk (see andante::ate_o_fim).
        andante wa = a.w, wb = b.w;
        const trocas &tr = kRegra ? desvios_ : tabela_de_trocas;
        while (tem_a && tem_b) {
            const int fim_a =
                a.z.template tem<kOutro>(wa.xi, wa.yi)
                    ? wa.template passo<true, true, kRegra>(a.f.palavra_livre(wa.xi, wa.yi), a.como,
                                                            a.periodo, nada, tr)
                    : wa.template passo_de_fora<true, kRegra>(a.f, a.como, a.periodo, nada, tr);
            const int fim_b =
                b.z.template tem<kOutro>(wb.xi, wb.yi)
                    ? wb.template passo<true, true, kRegra>(b.f.palavra_livre(wb.xi, wb.yi), b.como,
                                                            b.periodo, nada, tr)
                    : wb.template passo_de_fora<true, kRegra>(b.f, b.como, b.periodo, nada, tr);
            if (fim_a != 0) {
                a.w = wa;
                tem_a = termina_e_comeca(a);
                wa = a.w;
            }
            if (fim_b != 0) {
                b.w = wb;
                tem_b = termina_e_comeca(b);
                wb = b.w;
            }
        }
        a.w = wa;
        b.w = wb;
        // The last walk goes on alone.
        for (pista *l : {&a, &b}) {
            if (!(l == &a ? tem_a : tem_b)) continue;
            l->w.template ate_o_fim<true, kRegra>(l->f, l->z, l->como, l->periodo, nada, tr);
            termina(*l);
        }
    }

    // A lane: its walk, that walk's source of words and zone, and how it ended.
    struct pista {
        andante w;
        fonte_tabela f;
        zona_livre z;
        caminhada::fim como = caminhada::fim::parou;
        long periodo = 0;
        carimbos *c = nullptr;
    };
    static constexpr auto nada = [](const andante &, bool) { return false; };

    // The next walk into a lane; false when there is none left.
    bool comeca(pista &l, carimbos &c) {
        l.c = &c;
        if (proxima_ >= n_) return false;
        const par &p = pares_[proxima_];
        l.f = fonte_tabela(m_, p);
        l.z = l.f.zona(p);
        assert(m_.fixo().qual != limpo::de::partida || l.z.outro.vazio());
        l.w.comeca(p, c);
        l.w.qual = proxima_++;
        l.periodo = 0;
        return true;
    }

    // The lane's walk written out, and the next one into it.
    bool termina_e_comeca(pista &l) {
        termina(l);
        return comeca(l, *l.c);
    }
    void termina(pista &l) {
        if (l.como == caminhada::fim::ciclo) l.w.mede_o_ciclo<true>(l.f, l.z, l.periodo, desvios_);
        saida_[l.w.qual] = l.w.desfecho(l.f, l.como, l.periodo);
        l.w.guarda();
    }

    const mundo &m_;
    const par *pares_;
    std::size_t n_;
    caminhada::desfecho *saida_;
    std::size_t proxima_ = 0;
    const trocas &desvios_;
};

} // namespace varredura

#endif
