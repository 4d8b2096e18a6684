// The sweep's engine: walks on a seed's world through a summed-area table of its vegetation, with
// the two cleared squares of each walk taken out of the box sums exactly, the target heading read
// from a table, and the ends of walks toward one target remembered for the walks that follow.
#include "varredura.h"

#include "generic.h"
#include "inicio.h"
#include "passo.h"
#include "sorteio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

using grade = int (*)[Y][IT];

// The step's arithmetic is the robot's own (passo.h), taken once per (dx, dy) into a table; only
// the box sums are taken another way. The sweep's tests hold every walk against the core's own
// walk, and every entry of the table against the arithmetic.

// A half-open rectangle [x0, x1) x [y0, y1); empty when either side is.
struct retangulo {
    long long x0, y0, x1, y1;
    bool vazio() const { return x0 >= x1 || y0 >= y1; }
};

retangulo intersecao(const retangulo &a, const retangulo &b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

retangulo quadrado_da_partida(const varredura::par &p) {
    return {static_cast<long long>(p.xi) - 15, static_cast<long long>(p.yi) - 15,
            static_cast<long long>(p.xi) + 15, static_cast<long long>(p.yi) + 15};
}

retangulo quadrado_do_alvo(const varredura::par &p) {
    return {static_cast<long long>(p.xf) - 30, static_cast<long long>(p.yf) - 30,
            static_cast<long long>(p.xf) + 30, static_cast<long long>(p.yf) + 30};
}

// The last deviation heading as a number: 0 for none yet (360), then -90, 45, 0, -45 and 90.
const float kRumos[varredura::memoria::C_RUMOS] = {360.0f, -90.0f, 45.0f, 0.0f, -45.0f, 90.0f};
// The heading number of each slot's fixed heading (passo::angulo_da_caixa).
constexpr int kRumoDaCaixa[C] = {1, 2, 3, 3, 4, 5};

// The offsets of each fixed heading, by the robot's own arithmetic.
struct deslocamentos {
    int ox[varredura::memoria::C_RUMOS] = {};
    int oy[varredura::memoria::C_RUMOS] = {};
    deslocamentos() {
        for (int r = 1; r < varredura::memoria::C_RUMOS; r++)
            passo::deslocamento(passo::em_radi(kRumos[r]), ox[r], oy[r]);
    }
};
const deslocamentos kDesvios;

// The heading number a deviation into each slot leaves, after each last heading number (the
// slot's own, but no straight reversal right after a vertical deviation), with that heading's
// offsets: the number in bits 0-3, ox + 8 and oy + 8 in the next four bits each, so that a
// deviation costs the step one read.
struct trocas {
    unsigned novo[varredura::memoria::C_RUMOS][C] = {};
    trocas() {
        for (int r = 0; r < varredura::memoria::C_RUMOS; r++)
            for (unsigned a = 0; a < C; a++) {
                int n = kRumoDaCaixa[a];
                if (r == 5 && n == 1) n = 5;
                if (r == 1 && n == 5) n = 1;
                novo[r][a] = static_cast<unsigned>(n) |
                             static_cast<unsigned>(kDesvios.ox[n] + 8) << 4 |
                             static_cast<unsigned>(kDesvios.oy[n] + 8) << 8;
            }
    }
};
const trocas kTrocas;

// Slot order from raw order: slot s is raw box kCru[s] (generic::troca_caixa).
const int kCru[C] = {0, 2, 5, 1, 3, 4};

// The decision word of six boxes in slot order (mundo::decisao_de): which slots hold more than
// the least, and the least dense slot found first from each end. Without branches, so that the
// table's build runs many positions at once.
template <class T> inline std::uint16_t decisao(T e0, T e1, T e2, T e3, T e4, T e5) {
    const T m = std::min(std::min(std::min(e0, e1), std::min(e2, e3)), std::min(e4, e5));
    // Everything in T, so that the build's loop keeps one lane width throughout.
    const T um = 1;
    const T w =
        static_cast<T>((e0 > m ? um : 0) | (e1 > m ? um << 1 : 0) | (e2 > m ? um << 2 : 0) |
                       (e3 > m ? um << 3 : 0) | (e4 > m ? um << 4 : 0) | (e5 > m ? um << 5 : 0));
    T primeira = 5;
    primeira = e4 == m ? 4 : primeira;
    primeira = e3 == m ? 3 : primeira;
    primeira = e2 == m ? 2 : primeira;
    primeira = e1 == m ? 1 : primeira;
    primeira = e0 == m ? 0 : primeira;
    T ultima = 0;
    ultima = e1 == m ? 1 : ultima;
    ultima = e2 == m ? 2 : ultima;
    ultima = e3 == m ? 3 : ultima;
    ultima = e4 == m ? 4 : ultima;
    ultima = e5 == m ? 5 : ultima;
    return static_cast<std::uint16_t>(w | primeira << 6 | ultima << 9);
}

// A rectangle of positions [x0, x0 + nx) x [y0, y0 + ny), kept as its first position and its
// sides so that one unsigned comparison a side tells whether a position lies in it.
struct faixa_de_posicoes {
    int x0 = 0, y0 = 0;
    unsigned nx = 0, ny = 0;
    // From (x0, y0) to (x1, y1), both included; only its part on the grid is kept, which is
    // where a walk stands.
    static faixa_de_posicoes de(long long x0, long long y0, long long x1, long long y1) {
        x0 = std::max(x0, 0LL);
        y0 = std::max(y0, 0LL);
        x1 = std::min(x1, static_cast<long long>(X) - 1);
        y1 = std::min(y1, static_cast<long long>(Y) - 1);
        if (x0 > x1 || y0 > y1) return {};
        return {static_cast<int>(x0), static_cast<int>(y0), static_cast<unsigned>(x1 - x0 + 1),
                static_cast<unsigned>(y1 - y0 + 1)};
    }
    bool tem(int x, int y) const {
        return static_cast<unsigned>(x - x0) < nx && static_cast<unsigned>(y - y0) < ny;
    }
};

// Where a walk's step needs none of the tests that end a walk and reads its word the fast way:
// positions whose boxes lie on the grid, away from the target (not arrived) and from any
// cleared square the fast word does not take into account. Elsewhere the step takes every test
// as the robot does. `perto` (or `outro`) may reach beyond what it must leave out: that costs
// only time.
struct zona_livre {
    // Only a walk toward a target on the grid has one: from a position on the grid, the
    // heading table then holds its (dx, dy).
    static bool no_terreno(const varredura::par &p) {
        return p.xf >= 0 && p.xf < static_cast<int>(X) && p.yf >= 0 && p.yf < static_cast<int>(Y);
    }
    faixa_de_posicoes grade = faixa_de_posicoes::de(2, 7, X - 8, Y - 8);
    faixa_de_posicoes perto;
    faixa_de_posicoes outro;
    bool tem(int x, int y) const { return grade.tem(x, y) && !perto.tem(x, y) && !outro.tem(x, y); }
};

// The six boxes' excess around (xi, yi), in slot order, from the world's box table, less what a
// cleared square takes where one lies.
class fonte_tabela {
  public:
    fonte_tabela() = default;
    fonte_tabela(const varredura::mundo &m, const varredura::par &p)
        : m_(&m), caixas_(m.caixas()),
          decisoes_(decisoes_para(m, p)), q_{no_terreno(quadrado_da_partida(p)),
                                             no_terreno(quadrado_do_alvo(p))},
          perto_(q_), fora_da_tabela_(q_, m.fixo().qual),
          vazio_(faixa_de_posicoes::de(q_[1].x0 + 2LL, q_[1].y0 + 7LL, q_[1].x1 - 8LL,
                                       q_[1].y1 - 8LL)) {}

    // The world's decision table if it holds this walk's fixed square (or none), else none.
    static const std::uint16_t *decisoes_para(const varredura::mundo &m, const varredura::par &p) {
        using de = varredura::mundo::limpo::de;
        const varredura::mundo::limpo &f = m.fixo();
        const bool serve = f.qual == de::nada ||
                           (f.qual == de::partida && f.x == p.xi && f.y == p.yi) ||
                           (f.qual == de::alvo && f.x == p.xf && f.y == p.yf);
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
            const quadro &q = q_[t0 ? 0 : 1];
            int cx[3], cy[4];
            for (int i = 0; i < 3; i++)
                cx[i] = std::clamp(xs[i], q.x0, q.x1);
            for (int j = 0; j < 4; j++)
                cy[j] = std::clamp(ys[j], q.y0, q.y1);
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
            e[s] = cru[kCru[s]];
    }

    // Where the word comes straight from the world's table (none without one): away from the
    // target, and from where a box reaches a cleared square the table does not hold cleared.
    zona_livre zona(const varredura::par &p) const {
        zona_livre z;
        if (decisoes_ == nullptr || !zona_livre::no_terreno(p)) {
            z.grade = {};
            return z;
        }
        const long long xf = p.xf, yf = p.yf;
        long long x0 = xf - lado_, y0 = yf - lado_, x1 = xf + lado_, y1 = yf + lado_;
        if (fora_da_tabela_.nx[1] != 0) {
            x0 = std::min<long long>(x0, fora_da_tabela_.x0[1]);
            y0 = std::min<long long>(y0, fora_da_tabela_.y0[1]);
            x1 = std::max<long long>(x1, fora_da_tabela_.x0[1] + fora_da_tabela_.nx[1] - 1LL);
            y1 = std::max<long long>(y1, fora_da_tabela_.y0[1] + fora_da_tabela_.ny[1] - 1LL);
        }
        z.perto = faixa_de_posicoes::de(x0, y0, x1, y1);
        if (fora_da_tabela_.nx[0] != 0)
            z.outro = faixa_de_posicoes::de(fora_da_tabela_.x0[0], fora_da_tabela_.y0[0],
                                            fora_da_tabela_.x0[0] + fora_da_tabela_.nx[0] - 1LL,
                                            fora_da_tabela_.y0[0] + fora_da_tabela_.ny[0] - 1LL);
        return z;
    }
    // The word at a position of zona(): the table's.
    unsigned palavra_livre(int xi, int yi) const {
        return decisoes_[static_cast<std::size_t>(xi) * Y + static_cast<std::size_t>(yi)];
    }

    // The decision word of the six boxes around (xi, yi) (mundo::decisao_de): read from the
    // world's table where no box reaches a cleared square, else made from the sums.
    unsigned palavra(int xi, int yi) const {
        // Boxes all inside the target's square hold nothing: none is less dense than another, so
        // no slot deviates. So it is for most steps near the target.
        if (vazio_.tem(xi, yi)) return 0;
        if (decisoes_ != nullptr && !fora_da_tabela_.toca(xi, yi))
            return decisoes_[static_cast<std::size_t>(xi) * Y + static_cast<std::size_t>(yi)];
        return palavra_somando(xi, yi);
    }
    // The same from the six sums: the few steps near a cleared square, kept out of the loop.
    __attribute__((noinline)) unsigned palavra_somando(int xi, int yi) const {
        // Boxes all inside one square hold nothing: none is less dense than another, so no slot
        // deviates. So it is for most steps near the target.
        for (const quadro &q : q_)
            if (xi - 2 >= q.x0 && xi + 8 <= q.x1 && yi - 7 >= q.y0 && yi + 8 <= q.y1) return 0;
        const bool t0 = perto_.toca(0, xi, yi), t1 = perto_.toca(1, xi, yi);
        if (t0 != t1) return palavra_perto_de(q_[t0 ? 0 : 1], xi, yi);
        int e[C];
        mede(xi, yi, e);
        return decisao(e[0], e[1], e[2], e[3], e[4], e[5]);
    }

  private:
    // A half-open rectangle of the grid: a cleared square as far as it lies on the grid, where
    // every box does. Empty (all 0) when none of it does.
    struct quadro {
        int x0, y0, x1, y1;
        bool vazio() const { return x0 >= x1 || y0 >= y1; }
    };
    // The same near one square q alone, as mede() takes it, in one go: each box less its part
    // in q, from one grid of 3 x 4 summed-area entries, the boxes' corners pulled into q.
    unsigned palavra_perto_de(const quadro &q, int xi, int yi) const {
        const std::int32_t *s0 = m_->somas_da_coluna(std::clamp(xi - 2, q.x0, q.x1));
        const std::int32_t *s1 = m_->somas_da_coluna(std::clamp(xi + 3, q.x0, q.x1));
        const std::int32_t *s2 = m_->somas_da_coluna(std::clamp(xi + 8, q.x0, q.x1));
        const int y0 = std::clamp(yi - 7, q.y0, q.y1), y1 = std::clamp(yi - 2, q.y0, q.y1);
        const int y2 = std::clamp(yi + 3, q.y0, q.y1), y3 = std::clamp(yi + 8, q.y0, q.y1);
        const std::uint8_t *c0 = caixas_ + static_cast<std::size_t>(xi - 2) * Y + (yi - 7);
        const std::uint8_t *c1 = c0 + static_cast<std::size_t>(5) * Y;
        const int r0 = c0[0] - (s1[y1] - s0[y1] - s1[y0] + s0[y0]);
        const int r1 = c0[5] - (s1[y2] - s0[y2] - s1[y1] + s0[y1]);
        const int r2 = c0[10] - (s1[y3] - s0[y3] - s1[y2] + s0[y2]);
        const int r3 = c1[0] - (s2[y1] - s1[y1] - s2[y0] + s1[y0]);
        const int r4 = c1[5] - (s2[y2] - s1[y2] - s2[y1] + s1[y1]);
        const int r5 = c1[10] - (s2[y3] - s1[y3] - s2[y2] + s1[y2]);
        // Slot order: raw boxes 0, 2, 5, 1, 3, 4 (kCru).
        return decisao(r0, r2, r5, r1, r3, r4);
    }
    static quadro no_terreno(const retangulo &q) {
        const retangulo r = intersecao(q, retangulo{0, 0, X, Y});
        if (r.vazio()) return {0, 0, 0, 0};
        return {static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1),
                static_cast<int>(r.y1)};
    }
    static quadro intersecao(const quadro &a, const quadro &b) {
        return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                std::min(a.y1, b.y1)};
    }
    static retangulo intersecao(const retangulo &a, const retangulo &b) {
        return ::intersecao(a, b);
    }
    // The positions whose boxes, x from xi - 2 to xi + 8 and y from yi - 7 to yi + 8, reach into
    // a cleared square: x from x0 - 7 to x1 + 1 and y from y0 - 7 to y1 + 6, worked out once
    // per walk, each range kept as its first position and its length so that one unsigned
    // comparison tells whether a coordinate lies in it.
    struct vizinhanca {
        int x0[2] = {}, y0[2] = {};
        unsigned nx[2] = {}, ny[2] = {};
        vizinhanca() = default;
        // Of both squares, or only of the one the world's table does not hold cleared.
        explicit vizinhanca(const quadro (&q)[2],
                            varredura::mundo::limpo::de fixo = varredura::mundo::limpo::de::nada) {
            for (int i = 0; i < 2; i++) {
                const bool na_tabela = (i == 0 && fixo == varredura::mundo::limpo::de::partida) ||
                                       (i == 1 && fixo == varredura::mundo::limpo::de::alvo);
                x0[i] = q[i].x0 - 7;
                y0[i] = q[i].y0 - 7;
                nx[i] = q[i].vazio() || na_tabela ? 0 : static_cast<unsigned>(q[i].x1 + 2 - x0[i]);
                ny[i] = q[i].vazio() || na_tabela ? 0 : static_cast<unsigned>(q[i].y1 + 7 - y0[i]);
            }
        }
        bool toca(int i, int xi, int yi) const {
            return static_cast<unsigned>(xi - x0[i]) < nx[i] &&
                   static_cast<unsigned>(yi - y0[i]) < ny[i];
        }
        bool toca(int xi, int yi) const { return toca(0, xi, yi) || toca(1, xi, yi); }
    };
    // The excess of the box whose first corner is (x0, y0) (`cru` as generated) once the squares
    // are cleared: a cleared cell holds 1, so the box loses the excess of its part in each
    // square, and gets back what lies in both (taken away twice). Integer sums, so exact.
    int corrigida(int x0, int y0, int cru) const {
        const quadro caixa{x0, y0, x0 + 5, y0 + 5};
        const quadro a = intersecao(caixa, q_[0]);
        const quadro b = intersecao(caixa, q_[1]);
        const bool em_a = !a.vazio(), em_b = !b.vazio();
        int s = cru;
        if (em_a) s -= excesso(a);
        if (em_b) s -= excesso(b);
        if (em_a && em_b) {
            const quadro c = intersecao(a, b);
            if (!c.vazio()) s += excesso(c);
        }
        return s;
    }
    // The excess over a rectangle of the grid, from the summed-area table.
    int excesso(const quadro &r) const {
        return m_->soma(r.x1, r.y1) - m_->soma(r.x0, r.y1) - m_->soma(r.x1, r.y0) +
               m_->soma(r.x0, r.y0);
    }
    // Within this of the target on both axes, a walk has arrived (passo::chegou).
    static constexpr long long lado_ = TAM_PASSO;
    const varredura::mundo *m_ = nullptr;
    const std::uint8_t *caixas_ = nullptr;
    const std::uint16_t *decisoes_ = nullptr;
    quadro q_[2] = {};
    // Where a box reaches a cleared square, and where one reaches a square the table does not
    // hold cleared.
    vizinhanca perto_;
    vizinhanca fora_da_tabela_;
    // The positions whose six boxes all lie inside the target's square.
    faixa_de_posicoes vazio_;
};

// The six boxes summed cell by cell from a world of the walk's own, its squares cleared: for a
// world that serves one walk, where building tables would cost more than the walk.
class fonte_direta {
  public:
    explicit fonte_direta(const std::uint8_t *v) : v_(v) {}
    void mede(int xi, int yi, int (&e)[C]) const {
        int cru[C];
        for (int a = 0; a < 2; a++)
            for (int b = 0; b < 3; b++)
                cru[a * 3 + b] = soma(xi - 2 + 5 * a, yi - 7 + 5 * b);
        for (unsigned s = 0; s < C; s++)
            e[s] = cru[kCru[s]];
    }
    unsigned palavra(int xi, int yi) const {
        int e[C];
        mede(xi, yi, e);
        return decisao(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
    // Away from the target the word is the same sums'.
    static zona_livre zona(const varredura::par &p) {
        const long long lado = TAM_PASSO;
        zona_livre z;
        if (!zona_livre::no_terreno(p)) {
            z.grade = {};
            return z;
        }
        z.perto = faixa_de_posicoes::de(p.xf - lado, p.yf - lado, p.xf + lado, p.yf + lado);
        return z;
    }
    unsigned palavra_livre(int xi, int yi) const { return palavra(xi, yi); }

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
};

// When a state (row and last deviation heading) was last reached: in which column of which walk,
// numbered as the thread's walks enter columns, and after how many steps. x never decreases, so
// only a state reached since x last grew can come back; one table of every state of a column,
// stamped with the column's number, finds it in one read however long the walk stays.
struct visita {
    std::uint32_t coluna;
    std::uint32_t passos;
};

// A state the walk reached as x grew, clear of its start square, and the steps taken by then.
struct marca {
    int x, y, rumo;
    long passos;
};

// A remembered end, packed: bit 0 set, the end in bits 1-2, end x and y in 10 bits each, the
// period in 12 and the steps still to go in the top 29. Every walk on the grid fits (a period
// repeats states of one column, at most 600 x 6 of them); an end that did not would not be kept.
std::uint64_t empacota(const caminhada::desfecho &d, long passos_ja) {
    const long resta = d.passos - passos_ja;
    if (resta < 0 || resta >= (1L << 29) || d.x < 0 || d.x >= 1024 || d.y < 0 || d.y >= 1024 ||
        d.periodo < 0 || d.periodo >= 4096)
        return 0;
    const std::uint64_t como = d.como == caminhada::fim::chegou  ? 1
                               : d.como == caminhada::fim::parou ? 2
                                                                 : 3;
    return 1u | como << 1 | static_cast<std::uint64_t>(d.x) << 3 |
           static_cast<std::uint64_t>(d.y) << 13 | static_cast<std::uint64_t>(d.periodo) << 23 |
           static_cast<std::uint64_t>(resta) << 35;
}

caminhada::desfecho desempacota(std::uint64_t v, long passos_ja) {
    caminhada::desfecho d;
    const unsigned como = (v >> 1) & 3;
    d.como = como == 1   ? caminhada::fim::chegou
             : como == 2 ? caminhada::fim::parou
                         : caminhada::fim::ciclo;
    d.x = static_cast<int>((v >> 3) & 1023);
    d.y = static_cast<int>((v >> 13) & 1023);
    d.periodo = static_cast<long>((v >> 23) & 4095);
    d.passos = static_cast<long>(v >> 35) + passos_ja;
    return d;
}

// The slot of the point (ox, oy) in the boxes laid out around the origin as the step lays them
// around the robot (9 for a point in none), for every offset a step can have (-8 to 7 each way,
// what a packed entry holds).
struct slots {
    int slot[16][16] = {};
    slots() {
        int caixa[C][IC] = {};
        int i = 0;
        for (int a = 0; a < 2; a++) {
            for (int b = 0; b < 3; b++) {
                caixa[i][1] = 5 * a - 2;
                caixa[i][2] = 5 * b - 7;
                caixa[i][3] = 5 * a + 3;
                caixa[i][4] = 5 * b - 2;
                i++;
            }
        }
        generic::troca_caixa(caixa);
        for (int ox = -8; ox < 8; ox++)
            for (int oy = -8; oy < 8; oy++)
                slot[ox + 8][oy + 8] = generic::pega_indice(caixa, ox, oy);
    }
    int de(int ox, int oy) const { return slot[ox + 8][oy + 8]; }
};
const slots kSlots;

// The heading table: (dx, dy) with dx from 0 to 599 and dy from -599 to 599 (a negative dx is
// folded onto (-dx, -dy), which gives the very same quotient), each entry 0 until its row is
// filled (enche_fileira). Rows of dy, dx along them: the next walk of a sweep varies the point's
// x first, so its steps read the entries beside the last walk's. (Folding dy as well, by the
// heading's mirror, halves the table and its filling, but the mirror's own reads cost every step
// more than that saves.)
const int kLado = static_cast<int>(X);
std::atomic<std::uint16_t> tabela_de_rumos[static_cast<std::size_t>(kLado) * (2 * kLado - 1)];

// Its pages written once before any thread walks: left to the walks' first writes, every page
// faults twice (mapped as zeros, then copied to be written), and threads filling it at once queue
// on the kernel's lock for them.
const bool rumos_mapeados = [] {
    for (std::atomic<std::uint16_t> &e : tabela_de_rumos)
        e.store(0, std::memory_order_relaxed);
    return true;
}();

// Whether a step by these offsets lands, from every position whose boxes lie on the grid (x 2 to
// 592, y 7 to 592), on the grid and inside its boxes (passo::destino_valido): then a walk needs
// no test of its own for it. Every heading's offsets do (ox 0 to 5, oy -4 to 4); one that did
// not would be marked unable to step, which ends the walk there just as that test does.
constexpr bool sempre_cabe(int ox, int oy) {
    return ox >= -2 && ox <= 7 && oy >= -7 && oy <= 7;
}

// Bit 0 set, then whether the walk steps at all (valido, and the offsets always land), positivo,
// and four bits each for ox + 8, oy + 8 and the slot (15 for a point in no box, so that it picks
// a bit of a decision word that is always clear): two bytes an entry, so that the whole table
// (1.4 MB) stays in the cache.
std::uint16_t empacota(const varredura::rumo &r) {
    const bool anda = r.valido && sempre_cabe(r.ox, r.oy);
    return static_cast<std::uint16_t>(1u | (anda ? 2u : 0u) | (r.positivo ? 4u : 0u) |
                                      static_cast<unsigned>(r.ox + 8) << 3 |
                                      static_cast<unsigned>(r.oy + 8) << 7 |
                                      static_cast<unsigned>(r.slot < 6 ? r.slot : 15) << 11);
}

varredura::rumo desempacota(unsigned v) {
    return {(v & 2u) != 0, (v & 4u) != 0, static_cast<int>((v >> 3) & 15) - 8,
            static_cast<int>((v >> 7) & 15) - 8, (v >> 11) == 15 ? 9 : static_cast<int>(v >> 11)};
}

// The row of dy, dx from 0 to 599, filled at the first use of any of its entries. Along it the
// quotient dy / dx runs one way, and so do the heading and each of its truncated offsets: an
// offset that has changed never comes back, so an entry lies between two equal ones only if it
// equals them. The row is split in halves until the ends of each part agree, and each part whose
// ends agree takes their value: the arithmetic runs some 70 times a row instead of 600, each
// entry it gives still its own (the suite holds every pair against the arithmetic). Entries are
// written whole and always with the same value, so threads may fill one row at once.
__attribute__((noinline)) void enche_fileira(int dy) {
    std::atomic<std::uint16_t> *f =
        &tabela_de_rumos[static_cast<std::size_t>(dy + kLado - 1) * kLado];
    const auto calcula = [f, dy](int dx) {
        const std::uint16_t v = empacota(varredura::rumo_calculado(dx, dy));
        f[dx].store(v, std::memory_order_relaxed);
        return v;
    };
    // dx = 0, straight up or down (or no heading at all), stands apart from the quotients.
    calcula(0);
    struct parte {
        int a, b;
        std::uint16_t va, vb;
    };
    // Parts still to split: at most one a halving, about 10 of them down to single entries.
    parte pilha[32];
    int n = 0;
    pilha[n++] = {1, kLado - 1, calcula(1), calcula(kLado - 1)};
    while (n > 0) {
        const parte p = pilha[--n];
        if (p.b - p.a < 2) continue;
        if (p.va == p.vb) {
            for (int dx = p.a + 1; dx < p.b; dx++)
                f[dx].store(p.va, std::memory_order_relaxed);
            continue;
        }
        const int m = p.a + (p.b - p.a) / 2;
        const std::uint16_t vm = calcula(m);
        pilha[n++] = {m, p.b, vm, p.vb};
        pilha[n++] = {p.a, m, p.va, vm};
    }
}

// The packed entry of (dx, dy), its row filled at first use. `kNaTabela`: the caller knows both
// lie within 599 either way (a position on the grid toward a target on it).
template <bool kNaTabela = false> inline unsigned rumo_da_tabela(int dx, int dy) {
    if (dx < 0) {
        dx = -dx;
        dy = -dy;
    }
    if (!kNaTabela && (dx >= kLado || dy <= -kLado || dy >= kLado))
        return empacota(varredura::rumo_calculado(dx, dy));
    std::atomic<std::uint16_t> &e =
        tabela_de_rumos[static_cast<std::size_t>(dy + kLado - 1) * kLado +
                        static_cast<std::size_t>(dx)];
    unsigned v = e.load(std::memory_order_relaxed);
    if (v == 0) {
        enche_fileira(dy);
        v = e.load(std::memory_order_relaxed);
    }
    return v;
}

// Each thread's stamps of the states of a column (see visita), for as many walks at once as a
// thread walks side by side, kept from walk to walk so that a walk allocates nothing; plain
// arrays, so that a thread registers no destructor for them (which can fail for lack of memory).
// A walk takes fewer than 2^32 steps: at most Y x 6 states a column before one comes back, and
// x grows at most X times.
struct carimbos {
    visita vistos[Y * varredura::memoria::C_RUMOS];
    std::uint32_t coluna;
};
thread_local carimbos carimbos_da_thread[2];

// A walk under way: where it stands, its last deviation heading, its steps and its column's
// number.
struct andante {
    int xi = 0, yi = 0, xf = 0, yf = 0, rumo = 0;
    long passos = 0;
    // The column's number, kept here while the walk is under way (see guarda()).
    std::uint32_t coluna = 0;
    visita *vistos = nullptr;
    carimbos *c = nullptr;
    std::size_t qual = 0;

    // Starts the walk of `p` on the stamps `cs`.
    void comeca(const varredura::par &p, carimbos &cs) {
        xi = p.xi;
        yi = p.yi;
        xf = p.xf;
        yf = p.yf;
        rumo = 0;
        passos = 0;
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
            vistos[static_cast<std::size_t>(yi) * varredura::memoria::C_RUMOS] = {coluna, 0};
    }
    // The column's number back with the stamps, for the thread's next walk on them.
    void guarda() const { c->coluna = coluna; }

    // One step once the word w of the boxes here is known (the tests that end a walk before
    // its step already taken). `depois(a, cresceu)` sees the walk a moved (x grown or not)
    // before its state is stamped, and may end it (true). 0 when the walk goes on; 1 when it has
    // ended in `como` (a cycle's period in `periodo`, its steps back at the first reach); 2
    // when `depois` ended it.
    //
    // `kLivre`: a step in a zona_livre, whose target lies on the grid.
    template <bool kTabela, bool kLivre = false, class Depois>
    __attribute__((always_inline)) int passo(unsigned w, caminhada::fim &como, long &periodo,
                                             Depois &&depois) {
        // The heading's entry, packed as its table keeps it; its step always lands
        // (sempre_cabe), so only whether there is one at all is left to test.
        const unsigned r = kTabela ? rumo_da_tabela<kLivre>(xf - xi, yf - yi)
                                   : empacota(varredura::rumo_calculado(xf - xi, yf - yi));
        if ((r & 2u) == 0) {
            como = caminhada::fim::parou;
            return 1;
        }
        int nxi = xi + static_cast<int>((r >> 3) & 15) - 8;
        int nyi = yi + static_cast<int>((r >> 7) & 15) - 8;
        // Whether the boxes deviate the step aimed into this slot (a point in no box picks bit
        // 15, always clear) and, if so, into which slot for this heading's sign. A branch: the
        // step goes on as aimed while the word is read, and most steps do.
        if (((w >> (r >> 11)) & 1u) != 0) {
            const unsigned t = kTrocas.novo[rumo][(w >> (6 + 3 * ((r >> 2) & 1u))) & 7u];
            rumo = static_cast<int>(t & 15);
            nxi = xi + static_cast<int>((t >> 4) & 15) - 8;
            nyi = yi + static_cast<int>((t >> 8) & 15) - 8;
        }
        passos++;
        const bool cresceu = nxi != xi;
        xi = nxi;
        yi = nyi;
        if (depois(*this, cresceu)) return 2;
        // A new column has a number no stamp holds yet; in the same column a stamp of its
        // number is a state already reached.
        coluna += cresceu ? 1u : 0u;
        visita &v = vistos[static_cast<std::size_t>(yi) * varredura::memoria::C_RUMOS +
                           static_cast<std::size_t>(rumo)];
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
    template <bool kTabela, class Fonte, class Depois>
    int passo_de_fora(const Fonte &f, caminhada::fim &como, long &periodo, Depois &&depois) {
        if (passo::chegou(xi, yi, xf, yf)) {
            como = caminhada::fim::chegou;
            return 1;
        }
        if (!passo::caixas_no_terreno(xi, yi)) {
            como = caminhada::fim::parou;
            return 1;
        }
        return passo<kTabela>(f.palavra(xi, yi), como, periodo, depois);
    }

    // Steps until the walk ends: without the end tests where the zone vouches for the step.
    template <bool kTabela, class Fonte, class Depois>
    int ate_o_fim(const Fonte &f, const zona_livre &z, caminhada::fim &como, long &periodo,
                  Depois &&depois) {
        // On a copy of its own, which nothing else can reach: the stamps written at every step
        // could otherwise be this walk's own fields, to be read again after each.
        andante e = *this;
        int fim = 0;
        while (fim == 0)
            fim = z.tem(e.xi, e.yi)
                      ? e.passo<kTabela, true>(f.palavra_livre(e.xi, e.yi), como, periodo, depois)
                      : e.passo_de_fora<kTabela>(f, como, periodo, depois);
        *this = e;
        return fim;
    }

    caminhada::desfecho desfecho(caminhada::fim como, long periodo) const {
        caminhada::desfecho d;
        d.como = como;
        d.x = xi;
        d.y = yi;
        d.passos = passos;
        d.periodo = periodo;
        return d;
    }
};

// The walk itself, on any source of box sums, with or without a memory.
template <class Fonte, bool kTabela, bool kMemoria>
caminhada::desfecho anda(const Fonte &f, const varredura::par &p, varredura::memoria *memo) {
    // The states a walk reached as x grew, clear of its start square (x grows at most X times).
    static thread_local marca marcas[X];
    std::size_t n_marcas = 0;
    // A state at or beyond this x has every box of its own, and of every later state, right of
    // the start square: its end is the one any walk toward this target has from it.
    const long long livre = static_cast<long long>(p.xi) + 17;
    andante a;
    a.comeca(p, carimbos_da_thread[0]);
    caminhada::desfecho d;
    caminhada::fim como = caminhada::fim::parou;
    long periodo = 0;
    // A state whose end is remembered ends the walk there; the others are kept, to be taught
    // this walk's end.
    auto lembra = [&](const andante &w, bool cresceu) __attribute__((always_inline)) {
        if (!kMemoria || !cresceu || w.xi < livre || w.xi >= static_cast<int>(X) || w.yi < 0 ||
            w.yi >= static_cast<int>(Y))
            return false;
        const std::uint64_t e = memo->entrada(w.xi, w.yi, w.rumo).load(std::memory_order_relaxed);
        if (e == 0) {
            marcas[n_marcas++] = {w.xi, w.yi, w.rumo, w.passos};
            return false;
        }
        d = desempacota(e, w.passos);
        return true;
    };
    if (a.ate_o_fim<kTabela>(f, f.zona(p), como, periodo, lembra) == 1)
        d = a.desfecho(como, periodo);
    a.guarda();
    if (kMemoria)
        for (std::size_t i = 0; i < n_marcas; i++) {
            const marca &k = marcas[i];
            memo->entrada(k.x, k.y, k.rumo).store(empacota(d, k.passos), std::memory_order_relaxed);
        }
    return d;
}

// Two walks of one world side by side, a step of each in turn. A walk's step waits on the table
// reads of the step before, so one walk alone leaves the core partly idle; a second walk beside
// it fills some of that time. Each walk is the very walk anda() takes, test for test (the suite
// holds both against the core's own walk).
class duas_a_duas {
  public:
    duas_a_duas(const varredura::mundo &m, const varredura::par *pares, std::size_t n,
                caminhada::desfecho *saida)
        : m_(m), pares_(pares), n_(n), saida_(saida) {}

    void anda() {
        pista a, b;
        bool tem_a = comeca(a, carimbos_da_thread[0]);
        bool tem_b = tem_a && comeca(b, carimbos_da_thread[1]);
        // Each lane's walk on a copy of its own while both walk (see andante::ate_o_fim).
        andante wa = a.w, wb = b.w;
        while (tem_a && tem_b) {
            const int fim_a =
                a.z.tem(wa.xi, wa.yi)
                    ? wa.passo<true, true>(a.f.palavra_livre(wa.xi, wa.yi), a.como, a.periodo, nada)
                    : wa.passo_de_fora<true>(a.f, a.como, a.periodo, nada);
            const int fim_b =
                b.z.tem(wb.xi, wb.yi)
                    ? wb.passo<true, true>(b.f.palavra_livre(wb.xi, wb.yi), b.como, b.periodo, nada)
                    : wb.passo_de_fora<true>(b.f, b.como, b.periodo, nada);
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
            l->w.ate_o_fim<true>(l->f, l->z, l->como, l->periodo, nada);
            saida_[l->w.qual] = l->w.desfecho(l->como, l->periodo);
            l->w.guarda();
        }
    }

  private:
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
        const varredura::par &p = pares_[proxima_];
        l.f = fonte_tabela(m_, p);
        l.z = l.f.zona(p);
        l.w.comeca(p, c);
        l.w.qual = proxima_++;
        l.periodo = 0;
        return true;
    }

    // The lane's walk written out, and the next one into it.
    bool termina_e_comeca(pista &l) {
        saida_[l.w.qual] = l.w.desfecho(l.como, l.periodo);
        l.w.guarda();
        return comeca(l, *l.c);
    }

    const varredura::mundo &m_;
    const varredura::par *pares_;
    std::size_t n_;
    caminhada::desfecho *saida_;
    std::size_t proxima_ = 0;
};

} // namespace

varredura::rumo varredura::rumo_calculado(int dx, int dy) {
    rumo r{};
    const float angulo_radi = passo::rumo_radi(0, 0, dx, dy);
    r.positivo = passo::em_graus(angulo_radi) > 0;
    r.valido = passo::deslocamento(angulo_radi, r.ox, r.oy);
    if (!r.valido) {
        r.ox = r.oy = 0;
        r.slot = 9;
        return r;
    }
    r.slot = kSlots.de(r.ox, r.oy);
    return r;
}

varredura::rumo varredura::rumo_de(int dx, int dy) {
    return desempacota(rumo_da_tabela(dx, dy));
}

void varredura::gera_vegetacao(unsigned semente, int manchas, std::uint8_t *v) {
    std::memset(v, 1, static_cast<std::size_t>(X) * Y);
    sorteio s;
    sorteio_semeia(&s, semente);
    for (int i = 0; i < manchas; i++) {
        // The four draws of a patch happen in this order; the world depends on it.
        const auto posicaox = static_cast<unsigned>(sorteio_proximo(&s)) % 570u;
        const auto posicaoy = static_cast<unsigned>(sorteio_proximo(&s)) % 570u;
        const int tamanho = sorteio_proximo(&s) % 28;
        const int densidade_vegetacao = sorteio_proximo(&s) % 7 + 1;
        for (int a = 0; a < tamanho; a++)
            std::memset(v + static_cast<std::size_t>(posicaox + a) * Y + posicaoy,
                        densidade_vegetacao, static_cast<std::size_t>(tamanho));
    }
}

std::uint16_t varredura::mundo::decisao_de(const int (&e)[C]) {
    return decisao(e[0], e[1], e[2], e[3], e[4], e[5]);
}

varredura::mundo::mundo(unsigned semente, int manchas, bool com_decisoes)
    : mundo(semente, manchas, com_decisoes, limpo{}) {}

varredura::mundo::mundo(unsigned semente, int manchas, bool com_decisoes, limpo fixo)
    : semente_(semente), manchas_(manchas), fixo_(fixo),
      vegetacao_(static_cast<std::size_t>(X) * Y), caixa_(static_cast<std::size_t>(X) * Y, 0),
      soma_(static_cast<std::size_t>(X + 1) * (Y + 1), 0) {
    refaz(semente, manchas, com_decisoes, fixo);
}

void varredura::mundo::refaz(unsigned semente, int manchas, bool com_decisoes, limpo fixo) {
    // Every entry below is written again; those never written (the sums' first row and column,
    // the boxes past 595) are 0 from the first build.
    semente_ = semente;
    manchas_ = manchas;
    fixo_ = fixo;
    decisao_.clear();
    gera_vegetacao(semente, manchas, vegetacao_.data());
    for (int x = 0; x < static_cast<int>(X); x++) {
        std::int32_t coluna = 0;
        const std::int32_t *antes = &soma_[static_cast<std::size_t>(x) * (Y + 1)];
        std::int32_t *agora = &soma_[static_cast<std::size_t>(x + 1) * (Y + 1)];
        const std::uint8_t *v = &vegetacao_[indice(x, 0)];
        for (int y = 0; y < static_cast<int>(Y); y++) {
            coluna += v[y] - 1;
            agora[y + 1] = antes[y + 1] + coluna;
        }
    }
    const int lado = static_cast<int>(TAM_PASSO);
    for (int x = 0; x + lado <= static_cast<int>(X); x++)
        for (int y = 0; y + lado <= static_cast<int>(Y); y++)
            caixa_[indice(x, y)] = static_cast<std::uint8_t>(
                soma(x + lado, y + lado) - soma(x, y + lado) - soma(x + lado, y) + soma(x, y));
    if (!com_decisoes) return;
    try {
        decisao_.assign(static_cast<std::size_t>(X) * Y, 0);
    } catch (const std::bad_alloc &) {
        // The table only saves time: short of memory for it, the walks take the sums, which
        // give the very same walks.
        std::vector<std::uint16_t>().swap(decisao_);
        return;
    }
    // Position (x, y) reads the boxes of columns x - 2 and x + 3 at rows y - 7, y - 2 and y + 3
    // (raw order 0 to 5); slot order takes them as raw 0, 2, 5, 1, 3, 4.
    for (int x = 2; x <= static_cast<int>(X) - 8; x++) {
        const std::uint8_t *__restrict c0 = &caixa_[indice(x - 2, 0)];
        const std::uint8_t *__restrict c1 = &caixa_[indice(x + 3, 0)];
        std::uint16_t *__restrict d = &decisao_[indice(x, 0)];
        // Column by column in 16-bit lanes, so that the compiler takes many rows at once.
        for (int y = 7; y <= static_cast<int>(Y) - 8; y++) {
            const std::uint16_t e0 = c0[y - 7], e1 = c0[y + 3], e2 = c1[y + 3];
            const std::uint16_t e3 = c0[y - 2], e4 = c1[y - 7], e5 = c1[y - 2];
            d[y] = decisao(e0, e1, e2, e3, e4, e5);
        }
    }
    if (fixo.qual == limpo::de::nada) return;
    // Around the fixed square, the boxes of a walk that clears it (and a square far off the
    // grid for the other one, which the walks correct for themselves).
    const varredura::par longe = fixo.qual == limpo::de::partida
                                     ? varredura::par{fixo.x, fixo.y, -1000, -1000}
                                     : varredura::par{-1000, -1000, fixo.x, fixo.y};
    const fonte_tabela so_o_fixo(*this, longe);
    const retangulo q =
        fixo.qual == limpo::de::partida ? quadrado_da_partida(longe) : quadrado_do_alvo(longe);
    const long long x0 = std::max<long long>(2, q.x0 - 7),
                    x1 = std::min<long long>(X - 8, q.x1 + 1);
    const long long y0 = std::max<long long>(7, q.y0 - 7),
                    y1 = std::min<long long>(Y - 8, q.y1 + 6);
    for (long long x = x0; x <= x1; x++)
        for (long long y = y0; y <= y1; y++) {
            int e[C];
            so_o_fixo.mede(static_cast<int>(x), static_cast<int>(y), e);
            decisao_[indice(static_cast<int>(x), static_cast<int>(y))] =
                decisao(e[0], e[1], e[2], e[3], e[4], e[5]);
        }
}

int varredura::mundo::excesso(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, static_cast<int>(X));
    x1 = std::clamp(x1, 0, static_cast<int>(X));
    y0 = std::clamp(y0, 0, static_cast<int>(Y));
    y1 = std::clamp(y1, 0, static_cast<int>(Y));
    if (x0 >= x1 || y0 >= y1) return 0;
    return soma(x1, y1) - soma(x0, y1) - soma(x1, y0) + soma(x0, y0);
}

varredura::memoria::memoria(const mundo &m, int xf, int yf)
    : m_(m), xf_(xf), yf_(yf),
      entradas_(new std::atomic<std::uint64_t>[static_cast<std::size_t>(X) * Y * C_RUMOS]) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(X) * Y * C_RUMOS; i++)
        entradas_[i].store(0, std::memory_order_relaxed);
}

caminhada::desfecho varredura::caminha(const mundo &m, const par &p) {
    return anda<fonte_tabela, true, false>(fonte_tabela(m, p), p, nullptr);
}

caminhada::desfecho varredura::caminha_calculando(const mundo &m, const par &p) {
    return anda<fonte_tabela, false, false>(fonte_tabela(m, p), p, nullptr);
}

caminhada::desfecho varredura::caminha(memoria &memo, const par &p) {
    if (p.xf != memo.xf() || p.yf != memo.yf()) return caminha(memo.de(), p);
    return anda<fonte_tabela, true, true>(fonte_tabela(memo.de(), p), p, &memo);
}

caminhada::desfecho varredura::caminha_so(unsigned semente, const par &p, int manchas) {
    std::vector<std::uint8_t> v;
    return caminha_so(semente, p, v, manchas);
}

caminhada::desfecho varredura::caminha_so(unsigned semente, const par &p,
                                          std::vector<std::uint8_t> &v, int manchas) {
    v.resize(static_cast<std::size_t>(X) * Y);
    gera_vegetacao(semente, manchas, v.data());
    const retangulo grade_toda{0, 0, X, Y};
    for (const retangulo &q : {quadrado_da_partida(p), quadrado_do_alvo(p)}) {
        const retangulo r = intersecao(q, grade_toda);
        for (long long x = r.x0; x < r.x1; x++)
            std::memset(v.data() + x * Y + r.y0, 1,
                        static_cast<std::size_t>(std::max(0LL, r.y1 - r.y0)));
    }
    return anda<fonte_direta, true, false>(fonte_direta(v.data()), p, nullptr);
}

void varredura::caminha_varias(const mundo &m, const par *pares, std::size_t n,
                               caminhada::desfecho *saida) {
    duas_a_duas(m, pares, n, saida).anda();
}

std::vector<caminhada::desfecho> varredura::caminha_todos(const mundo &m,
                                                          const std::vector<par> &pares) {
    if (pares.size() >= mundo::decisoes_valem && !m.tem_decisoes()) {
        // Enough walks to pay for the decision table, with the square they all clear (if any).
        const auto todos = [&](auto igual) {
            return std::all_of(pares.begin(), pares.end(), igual);
        };
        mundo::limpo fixo;
        if (todos([&](const par &p) { return p.xi == pares[0].xi && p.yi == pares[0].yi; }))
            fixo = {mundo::limpo::de::partida, pares[0].xi, pares[0].yi};
        else if (todos([&](const par &p) { return p.xf == pares[0].xf && p.yf == pares[0].yf; }))
            fixo = {mundo::limpo::de::alvo, pares[0].xf, pares[0].yf};
        return caminha_todos(mundo(m.semente(), m.manchas(), true, fixo), pares);
    }
    std::vector<caminhada::desfecho> saida;
    saida.reserve(pares.size());
    const bool um_alvo = pares.size() >= memoria::vale_a_pena &&
                         std::all_of(pares.begin(), pares.end(), [&](const par &p) {
                             return p.xf == pares[0].xf && p.yf == pares[0].yf;
                         });
    if (um_alvo) {
        memoria memo(m, pares[0].xf, pares[0].yf);
        for (const par &p : pares)
            saida.push_back(caminha(memo, p));
        return saida;
    }
    saida.resize(pares.size());
    caminha_varias(m, pares.data(), pares.size(), saida.data());
    return saida;
}

varredura::copia::copia(unsigned semente, int manchas)
    : grade_(static_cast<std::size_t>(X) * Y * IT) {
    inicio::gera_mundo(reinterpret_cast<grade>(grade_.data()), semente, manchas);
}

caminhada::desfecho varredura::copia::caminha(const par &p) {
    const grade t = reinterpret_cast<grade>(grade_.data());
    // The cells the two squares cover (clipped to the grid), kept to be put back.
    const retangulo quadros[2] = {quadrado_da_partida(p), quadrado_do_alvo(p)};
    const retangulo grade_toda{0, 0, X, Y};
    guardado_.clear();
    for (const retangulo &q : quadros) {
        const retangulo r = intersecao(q, grade_toda);
        for (long long x = r.x0; x < r.x1; x++)
            for (long long y = r.y0; y < r.y1; y++)
                guardado_.push_back(t[x][y][0]);
    }
    inicio::limpa_quadrados(t, p.xi, p.yi, p.xf, p.yf);
    const caminhada::desfecho d = caminhada::ate_o_fim(t, p.xi, p.yi, p.xf, p.yf);
    std::size_t k = 0;
    for (const retangulo &q : quadros) {
        const retangulo r = intersecao(q, grade_toda);
        for (long long x = r.x0; x < r.x1; x++)
            for (long long y = r.y0; y < r.y1; y++)
                t[x][y][0] = guardado_[k++];
    }
    return d;
}
