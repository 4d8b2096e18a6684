// The box sources: where a step of the sweep's engine gets the decision word of the six boxes
// around it, from the world's tables less what the walk's cleared squares take away, or summed
// cell by cell from a world of the walk's own. Included by the engine's walking rooms only.
#ifndef QUELVANOS_VARREDURA_FONTES_H
#define QUELVANOS_VARREDURA_FONTES_H

#include "constantes.h"
#include "regra.h"
#include "varredura/decisao.h"
#include "varredura/mundo.h"
#include "varredura/retangulo.h"
#include "varredura/tipos.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace varredura {

// Where a walk's step needs none of the tests that end a walk and reads its word the fast way:
// positions whose boxes lie on the grid, away from the target (not arrived) and from any
// cleared square the fast word does not take into account. Elsewhere the step takes every test
// as the robot does. `perto` (or `outro`) may reach beyond what it must leave out: that costs
// only time.
struct zona_livre {
    // Only a walk toward a target on the grid has one: from a position on the grid, the
    // heading table then holds its (dx, dy).
    static bool no_terreno(const par &p) {
        return p.xf >= 0 && p.xf < static_cast<int>(X) && p.yf >= 0 && p.yf < static_cast<int>(Y);
    }
    // The positions whose boxes lie on the grid, x from 2 to 592 and y from 7 to 592, bounds the
    // step's loop holds as constants.
    static bool na_grade(int x, int y) {
        return static_cast<unsigned>(x - 2) < X - 9 && static_cast<unsigned>(y - 7) < Y - 14;
    }
    // A walk with no zone at all leaves out the whole grid.
    static zona_livre nenhuma() {
        zona_livre z;
        z.perto = retangulo::entre(0, 0, X, Y);
        return z;
    }
    retangulo perto;
    retangulo outro;
    // `kOutro`: whether `outro` can hold anything (never when the world's table holds the start's
    // square, which the loop then need not test).
    template <bool kOutro = true> bool tem(int x, int y) const {
        return na_grade(x, y) && !perto.tem(x, y) && (!kOutro || !outro.tem(x, y));
    }
};

// The six boxes' excess around (xi, yi), in slot order, from the world's box table, less what a
// cleared square takes where one lies.
class fonte_tabela {
  public:
    fonte_tabela() = default;
    fonte_tabela(const mundo &m, const par &p)
        : m_(&m), caixas_(m.caixas()), vegetacao_(m.vegetacoes()),
          decisoes_(decisoes_para(m, p)), q_{quadrado_da_partida(p), quadrado_do_alvo(p)},
          perto_(q_), fora_da_tabela_(q_, m.fixo().qual),
          vazio_(retangulo::no_terreno(q_[1].x0 + 2LL, q_[1].y0 + 7LL, q_[1].x1() - 7LL,
                                       q_[1].y1() - 7LL)) {}

    // The world's decision table if it holds this walk's fixed square (or none), else none.
    static const std::uint16_t *decisoes_para(const mundo &m, const par &p) {
        const limpo &f = m.fixo();
        const bool serve = f.qual == limpo::de::nada ||
                           (f.qual == limpo::de::partida && f.x == p.xi && f.y == p.yi) ||
                           (f.qual == limpo::de::alvo && f.x == p.xf && f.y == p.yf);
        return m.tem_decisoes() && serve ? m.decisoes() : nullptr;
    }

    void mede(int xi, int yi, int (&e)[C]) const {
        const int xs[3] = {xi - 2, xi + 3, xi + 8};
        const int ys[4] = {yi - 7, yi - 2, yi + 3, yi + 8};
        int cru[C];
        // Three boxes a column, 5 apart, two columns 5 x Y apart.
        const std::uint8_t *c0 = caixas_ + static_cast<std::size_t>(xs[0]) * Y + ys[0];
        const std::uint8_t *c1 = c0 + static_cast<std::size_t>(5) * Y;
        cru[0] = c0[0];
        cru[1] = c0[5];
        cru[2] = c0[10];
        cru[3] = c1[0];
        cru[4] = c1[5];
        cru[5] = c1[10];
        const bool t0 = perto_.toca(0, xi, yi), t1 = perto_.toca(1, xi, yi);
        if (t0 && t1) {
            for (int a = 0; a < 2; a++)
                for (int b = 0; b < 3; b++)
                    cru[a * 3 + b] = corrigida(xs[a], ys[b], cru[a * 3 + b]);
        } else if (t0 || t1) {
            // Most often only one square is near: each box loses its part in it. The boxes'
            // corners, pulled into the square, give every part from one grid of 3 x 4 sums (a
            // box beside the square gets a part of no width).
            const retangulo &q = q_[t0 ? 0 : 1];
            int cx[3], cy[4];
            for (int i = 0; i < 3; i++)
                cx[i] = std::clamp(xs[i], q.x0, q.x1());
            for (int j = 0; j < 4; j++)
                cy[j] = std::clamp(ys[j], q.y0, q.y1());
            int soma[3][4];
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 4; j++)
                    soma[i][j] = m_->soma(cx[i], cy[j]);
            for (int a = 0; a < 2; a++)
                for (int b = 0; b < 3; b++)
                    cru[a * 3 + b] -=
                        soma[a + 1][b + 1] - soma[a][b + 1] - soma[a + 1][b] + soma[a][b];
        }
        for (unsigned s = 0; s < C; s++)
            e[s] = cru[cru_do_slot[s]];
    }

    // Where the word comes straight from the world's table (none without one): away from the
    // target, and from where a box reaches a cleared square the table does not hold cleared.
    zona_livre zona(const par &p) const {
        if (decisoes_ == nullptr || !zona_livre::no_terreno(p)) return zona_livre::nenhuma();
        zona_livre z;
        // Within the rule's radius of the target on both axes, a walk has arrived.
        const long long xf = p.xf, yf = p.yf, raio = m_->regra().chegada;
        long long x0 = xf - raio, y0 = yf - raio;
        long long x1 = xf + raio + 1, y1 = yf + raio + 1;
        const retangulo &alvo = fora_da_tabela_.r[1];
        if (!alvo.vazio()) {
            x0 = std::min<long long>(x0, alvo.x0);
            y0 = std::min<long long>(y0, alvo.y0);
            x1 = std::max<long long>(x1, alvo.x1());
            y1 = std::max<long long>(y1, alvo.y1());
        }
        z.perto = retangulo::no_terreno(x0, y0, x1, y1);
        const retangulo &partida = fora_da_tabela_.r[0];
        if (!partida.vazio())
            z.outro = retangulo::no_terreno(partida.x0, partida.y0, partida.x1(), partida.y1());
        return z;
    }
    const ::regra &regra() const { return m_->regra(); }
    // The word at a position of zona(): the table's, the vegetation of the position's cell with
    // it (no square the table does not hold cleared reaches so near).
    unsigned palavra_livre(int xi, int yi) const {
        return decisoes_[static_cast<std::size_t>(xi) * Y + static_cast<std::size_t>(yi)];
    }

    // The decision word of the six boxes around (xi, yi), with the vegetation of its cell:
    // read from the world's table where no box reaches a cleared square, else made from the
    // sums.
    unsigned palavra(int xi, int yi) const {
        // Boxes all inside the target's square hold nothing: none is less dense than another, so
        // no slot deviates. So it is for most steps near the target, on a cleared cell.
        if (vazio_.tem(xi, yi)) return 1u << palavra::vegetacao;
        if (decisoes_ != nullptr && !fora_da_tabela_.toca(xi, yi))
            return decisoes_[static_cast<std::size_t>(xi) * Y + static_cast<std::size_t>(yi)];
        return palavra_somando(xi, yi) | static_cast<unsigned>(vegetacao(xi, yi))
                                             << palavra::vegetacao;
    }
    // The vegetation of cell (x, y) on the grid, its two squares cleared.
    int vegetacao(int x, int y) const {
        const int v = vegetacao_[static_cast<std::size_t>(x) * Y + static_cast<std::size_t>(y)];
        return q_[0].tem(x, y) || q_[1].tem(x, y) ? 1 : v;
    }

    // The decision bits alone from the six sums: the few steps near a cleared square, kept out
    // of the loop.
    __attribute__((noinline)) unsigned palavra_somando(int xi, int yi) const {
        // Boxes all inside one square hold nothing: none is less dense than another, so no slot
        // deviates.
        for (const retangulo &q : q_)
            if (xi - 2 >= q.x0 && xi + 8 <= q.x1() && yi - 7 >= q.y0 && yi + 8 <= q.y1()) return 0;
        const bool t0 = perto_.toca(0, xi, yi), t1 = perto_.toca(1, xi, yi);
        if (t0 != t1) return palavra_perto_de(q_[t0 ? 0 : 1], xi, yi);
        int e[C];
        mede(xi, yi, e);
        return palavra::de(e[0], e[1], e[2], e[3], e[4], e[5]);
    }

  private:
    // The same near one square q alone, as mede() takes it, in one go: each box less its part
    // in q, from one grid of 3 x 4 summed-area entries, the boxes' corners pulled into q.
    unsigned palavra_perto_de(const retangulo &q, int xi, int yi) const {
        const int qx1 = q.x1(), qy1 = q.y1();
        const std::int32_t *s0 = m_->somas_da_coluna(std::clamp(xi - 2, q.x0, qx1));
        const std::int32_t *s1 = m_->somas_da_coluna(std::clamp(xi + 3, q.x0, qx1));
        const std::int32_t *s2 = m_->somas_da_coluna(std::clamp(xi + 8, q.x0, qx1));
        const int y0 = std::clamp(yi - 7, q.y0, qy1), y1 = std::clamp(yi - 2, q.y0, qy1);
        const int y2 = std::clamp(yi + 3, q.y0, qy1), y3 = std::clamp(yi + 8, q.y0, qy1);
        const std::uint8_t *c0 = caixas_ + static_cast<std::size_t>(xi - 2) * Y + (yi - 7);
        const std::uint8_t *c1 = c0 + static_cast<std::size_t>(5) * Y;
        const int r0 = c0[0] - (s1[y1] - s0[y1] - s1[y0] + s0[y0]);
        const int r1 = c0[5] - (s1[y2] - s0[y2] - s1[y1] + s0[y1]);
        const int r2 = c0[10] - (s1[y3] - s0[y3] - s1[y2] + s0[y2]);
        const int r3 = c1[0] - (s2[y1] - s1[y1] - s2[y0] + s1[y0]);
        const int r4 = c1[5] - (s2[y2] - s1[y2] - s2[y1] + s1[y1]);
        const int r5 = c1[10] - (s2[y3] - s1[y3] - s2[y2] + s1[y2]);
        // Slot order: raw boxes 0, 2, 5, 1, 3, 4 (cru_do_slot).
        return palavra::de(r0, r2, r5, r1, r3, r4);
    }
    // The positions whose boxes, x from xi - 2 to xi + 8 and y from yi - 7 to yi + 8, reach into
    // a cleared square: x from x0 - 7 to x1 + 1 and y from y0 - 7 to y1 + 6, worked out once
    // per walk.
    struct vizinhanca {
        retangulo r[2];
        vizinhanca() = default;
        // Of both squares, or only of the one the world's table does not hold cleared.
        explicit vizinhanca(const retangulo (&q)[2], limpo::de fixo = limpo::de::nada) {
            for (int i = 0; i < 2; i++) {
                const bool na_tabela =
                    (i == 0 && fixo == limpo::de::partida) || (i == 1 && fixo == limpo::de::alvo);
                r[i] = q[i].vazio() || na_tabela ? retangulo{q[i].x0 - 7, q[i].y0 - 7, 0, 0}
                                                 : retangulo::entre(q[i].x0 - 7, q[i].y0 - 7,
                                                                    q[i].x1() + 2, q[i].y1() + 7);
            }
        }
        bool toca(int i, int xi, int yi) const { return r[i].tem(xi, yi); }
        bool toca(int xi, int yi) const { return toca(0, xi, yi) || toca(1, xi, yi); }
    };
    // The excess of the box whose first corner is (x0, y0) (`cru` as generated) once the squares
    // are cleared: a cleared cell holds 1, so the box loses the excess of its part in each
    // square, and gets back what lies in both (taken away twice). Integer sums, so exact.
    int corrigida(int x0, int y0, int cru) const {
        const retangulo caixa = retangulo::entre(x0, y0, x0 + 5, y0 + 5);
        const retangulo a = caixa.intersecao(q_[0]);
        const retangulo b = caixa.intersecao(q_[1]);
        const bool em_a = !a.vazio(), em_b = !b.vazio();
        int s = cru;
        if (em_a) s -= m_->excesso(a);
        if (em_b) s -= m_->excesso(b);
        if (em_a && em_b) {
            const retangulo c = a.intersecao(b);
            if (!c.vazio()) s += m_->excesso(c);
        }
        return s;
    }
    const mundo *m_ = nullptr;
    const std::uint8_t *caixas_ = nullptr;
    const std::uint8_t *vegetacao_ = nullptr;
    const std::uint16_t *decisoes_ = nullptr;
    retangulo q_[2] = {};
    // Where a box reaches a cleared square, and where one reaches a square the table does not
    // hold cleared.
    vizinhanca perto_;
    vizinhanca fora_da_tabela_;
    // The positions whose six boxes all lie inside the target's square.
    retangulo vazio_;
};

// The six boxes summed cell by cell from a world of the walk's own, its squares cleared: for a
// world that serves one walk, where building tables would cost more than the walk.
class fonte_direta {
  public:
    // On the vegetation `v` of the walk's own world, by rule `r`.
    fonte_direta(const std::uint8_t *v, const ::regra &r) : v_(v), regra_(r) {}
    const ::regra &regra() const { return regra_; }
    void mede(int xi, int yi, int (&e)[C]) const {
        int cru[C];
        for (int a = 0; a < 2; a++)
            for (int b = 0; b < 3; b++)
                cru[a * 3 + b] = soma(xi - 2 + 5 * a, yi - 7 + 5 * b);
        for (unsigned s = 0; s < C; s++)
            e[s] = cru[cru_do_slot[s]];
    }
    unsigned palavra(int xi, int yi) const {
        int e[C];
        mede(xi, yi, e);
        return palavra::de(e[0], e[1], e[2], e[3], e[4], e[5]) |
               static_cast<unsigned>(vegetacao(xi, yi)) << palavra::vegetacao;
    }
    // Away from the target the word is the same sums'.
    zona_livre zona(const par &p) const {
        if (!zona_livre::no_terreno(p)) return zona_livre::nenhuma();
        zona_livre z;
        const long long raio = regra_.chegada;
        z.perto = retangulo::no_terreno(p.xf - raio, p.yf - raio, p.xf + raio + 1, p.yf + raio + 1);
        return z;
    }
    unsigned palavra_livre(int xi, int yi) const { return palavra(xi, yi); }
    // The vegetation of cell (x, y) on the grid, as the walk's own world has it.
    int vegetacao(int x, int y) const { return v_[static_cast<std::size_t>(x) * Y + y]; }

  private:
    // The boxes lie on the grid wherever the robot still steps (passo::caixas_no_terreno).
    int soma(int x0, int y0) const {
        int s = 0;
        for (int x = x0; x < x0 + 5; x++) {
            const std::uint8_t *c = v_ + static_cast<std::size_t>(x) * Y + y0;
            s += c[0] + c[1] + c[2] + c[3] + c[4];
        }
        return s;
    }
    const std::uint8_t *v_;
    ::regra regra_;
};

} // namespace varredura

#endif
