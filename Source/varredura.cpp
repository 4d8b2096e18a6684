// The sweep's engine: walks on a seed's world through a summed-area table of its vegetation, with
// the two cleared squares of each walk taken out of the box sums exactly.
#include "varredura.h"

#include "generic.h"
#include "inicio.h"
#include "passo.h"

#include <algorithm>
#include <cmath>

namespace {

using grade = int (*)[Y][IT];

// The step's arithmetic is the robot's own (passo.h); only the box sums are taken another way.
// The sweep's tests hold every walk against the core's own walk.

// A half-open rectangle [x0, x1) x [y0, y1); empty when either side is.
struct retangulo {
    long long x0, y0, x1, y1;
    bool vazio() const { return x0 >= x1 || y0 >= y1; }
};

retangulo intersecao(const retangulo &a, const retangulo &b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// What the walk's two cleared squares take from the summed vegetation, and where they lie.
class quadrados {
  public:
    quadrados(const varredura::mundo &m, const varredura::par &p)
        : m_(m), q1_{static_cast<long long>(p.xi) - 15, static_cast<long long>(p.yi) - 15,
                     static_cast<long long>(p.xi) + 15, static_cast<long long>(p.yi) + 15},
          q2_{static_cast<long long>(p.xf) - 30, static_cast<long long>(p.yf) - 30,
              static_cast<long long>(p.xf) + 30, static_cast<long long>(p.yf) + 30},
          q12_(intersecao(q1_, q2_)) {}

    // Whether any cell of `r` lies in a cleared square.
    bool toca(const retangulo &r) const {
        return !intersecao(r, q1_).vazio() || !intersecao(r, q2_).vazio();
    }
    // The excess vegetation of the cells of `r` (inside the grid) that the squares cleared.
    int retirado(const retangulo &r) const {
        return excesso(intersecao(r, q1_)) + excesso(intersecao(r, q2_)) -
               excesso(intersecao(r, q12_));
    }

  private:
    int excesso(const retangulo &r) const {
        if (r.vazio()) return 0;
        return m_.excesso(static_cast<int>(std::clamp<long long>(r.x0, 0, X)),
                          static_cast<int>(std::clamp<long long>(r.y0, 0, Y)),
                          static_cast<int>(std::clamp<long long>(r.x1, 0, X)),
                          static_cast<int>(std::clamp<long long>(r.y1, 0, Y)));
    }
    const varredura::mundo &m_;
    retangulo q1_, q2_, q12_;
};

// The six boxes around (xi, yi), in raw order and then in slot order, as generic lays them out,
// their sums from the world's box table, less what a cleared square takes where one lies.
void mede_caixas(const varredura::mundo &m, const quadrados &q, int xi, int yi, int (*caixa)[IC]) {
    const int xs[3] = {xi - 2, xi + 3, xi + 8};
    const int ys[4] = {yi - 7, yi - 2, yi + 3, yi + 8};
    const bool corrige = q.toca({xs[0], ys[0], xs[2], ys[3]});
    int i = 0;
    for (int a = 0; a < 2; a++) {
        for (int b = 0; b < 3; b++) {
            int excesso = m.caixa(xs[a], ys[b]);
            if (corrige) excesso -= q.retirado({xs[a], ys[b], xs[a + 1], ys[b + 1]});
            caixa[i][0] = static_cast<int>(TAM_PASSO * TAM_PASSO) + excesso;
            caixa[i][1] = xs[a];
            caixa[i][2] = ys[b];
            caixa[i][3] = xs[a + 1];
            caixa[i][4] = ys[b + 1];
            i++;
        }
    }
    generic::troca_caixa(caixa);
}

// The states of a walk since its x last grew: x never decreases, so no earlier state can come
// back. A state is the position and the last deviation heading, all that a step reads besides
// the world.
struct estado {
    int y;
    float ang;
    long passos;
};

} // namespace

varredura::mundo::mundo(unsigned semente, int manchas)
    : semente_(semente), manchas_(manchas), vegetacao_(static_cast<std::size_t>(X) * Y),
      caixa_(static_cast<std::size_t>(X) * Y, 0),
      soma_(static_cast<std::size_t>(X + 1) * (Y + 1), 0) {
    std::vector<int> g(static_cast<std::size_t>(X) * Y * IT);
    const grade t = reinterpret_cast<grade>(g.data());
    inicio::gera_mundo(t, semente, manchas);
    for (int x = 0; x < static_cast<int>(X); x++) {
        std::int32_t coluna = 0;
        for (int y = 0; y < static_cast<int>(Y); y++) {
            vegetacao_[indice(x, y)] = static_cast<std::uint8_t>(t[x][y][0]);
            coluna += t[x][y][0] - 1;
            soma_[static_cast<std::size_t>(x + 1) * (Y + 1) + static_cast<std::size_t>(y + 1)] =
                soma(x, y + 1) + coluna;
        }
    }
    const int lado = static_cast<int>(TAM_PASSO);
    for (int x = 0; x + lado <= static_cast<int>(X); x++)
        for (int y = 0; y + lado <= static_cast<int>(Y); y++)
            caixa_[indice(x, y)] = static_cast<std::uint8_t>(excesso(x, y, x + lado, y + lado));
}

int varredura::mundo::excesso(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, static_cast<int>(X));
    x1 = std::clamp(x1, 0, static_cast<int>(X));
    y0 = std::clamp(y0, 0, static_cast<int>(Y));
    y1 = std::clamp(y1, 0, static_cast<int>(Y));
    if (x0 >= x1 || y0 >= y1) return 0;
    return soma(x1, y1) - soma(x0, y1) - soma(x1, y0) + soma(x0, y0);
}

caminhada::desfecho varredura::caminha(const mundo &m, const par &p) {
    const quadrados q(m, p);
    int caixa[C][IC];
    int xi = p.xi;
    int yi = p.yi;
    float ang_grau_anterior = 360.0f;
    long passos = 0;
    std::vector<estado> vistos;
    vistos.push_back({yi, ang_grau_anterior, 0});
    caminhada::desfecho d;
    for (;;) {
        d.x = xi;
        d.y = yi;
        d.passos = passos;
        if (passo::chegou(xi, yi, p.xf, p.yf)) {
            d.como = caminhada::fim::chegou;
            return d;
        }
        d.como = caminhada::fim::parou;
        if (!passo::caixas_no_terreno(xi, yi)) return d;
        const float angulo_radi = passo::rumo_radi(xi, yi, p.xf, p.yf);
        const float angulo_grau = passo::em_graus(angulo_radi);
        int ox = 0;
        int oy = 0;
        if (!passo::deslocamento(angulo_radi, ox, oy)) return d;
        int nxi = xi + ox;
        int nyi = yi + oy;
        if (!passo::destino_valido(xi, yi, nxi, nyi)) return d;

        mede_caixas(m, q, xi, yi, caixa);
        if (passo::desvia(caixa, nxi, nyi, angulo_grau, &ang_grau_anterior, ox, oy)
                .area_de_menor_densidade >= 0) {
            nxi = xi + ox;
            nyi = yi + oy;
        }

        passos++;
        if (nxi != xi) vistos.clear();
        xi = nxi;
        yi = nyi;
        for (const estado &e : vistos) {
            if (e.y == yi && e.ang == ang_grau_anterior) {
                d.como = caminhada::fim::ciclo;
                d.passos = e.passos;
                d.x = xi;
                d.y = yi;
                d.periodo = passos - e.passos;
                return d;
            }
        }
        // Field by field: a whole record built aside and copied in stalls on its own stores.
        estado &novo = vistos.emplace_back();
        novo.y = yi;
        novo.ang = ang_grau_anterior;
        novo.passos = passos;
    }
}

std::vector<caminhada::desfecho> varredura::caminha_todos(const mundo &m,
                                                          const std::vector<par> &pares) {
    std::vector<caminhada::desfecho> saida;
    saida.reserve(pares.size());
    for (const par &p : pares)
        saida.push_back(caminha(m, p));
    return saida;
}

varredura::copia::copia(unsigned semente, int manchas)
    : grade_(static_cast<std::size_t>(X) * Y * IT) {
    inicio::gera_mundo(reinterpret_cast<grade>(grade_.data()), semente, manchas);
}

caminhada::desfecho varredura::copia::caminha(const par &p) {
    const grade t = reinterpret_cast<grade>(grade_.data());
    // The cells the two squares cover (clipped to the grid), kept to be put back.
    const retangulo quadros[2] = {
        {static_cast<long long>(p.xi) - 15, static_cast<long long>(p.yi) - 15,
         static_cast<long long>(p.xi) + 15, static_cast<long long>(p.yi) + 15},
        {static_cast<long long>(p.xf) - 30, static_cast<long long>(p.yf) - 30,
         static_cast<long long>(p.xf) + 30, static_cast<long long>(p.yf) + 30}};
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
