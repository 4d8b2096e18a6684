// The walk by any rule on a world's summed areas, in the robot's own order of tests.
#include "varredura/por_regra.h"

#include "generic.h"
#include "passo.h"
#include "varredura/retangulo.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace varredura {

namespace {

// A state reached, and the walk's steps and measures by then.
struct estado {
    int y;
    float ang;
    long passos;
    long long comprimento, vegetacao;
};

// Each thread's states of the walk under way, kept from walk to walk so that a walk allocates
// little: of the column it stands in (aimed forward, x never decreases), or of every position
// (aimed both ways).
struct vistos_da_thread {
    std::vector<estado> coluna;
    std::unordered_map<std::uint64_t, estado> todos;
};
thread_local vistos_da_thread vistos;

// The target heading's arithmetic for steps of one length, by (dx, dy) with dx from 0 to 599 and
// dy from -599 to 599 (a negative dx folded onto (-dx, -dy), as the one-argument arctangent
// folds it), each entry filled at its first use: bit 0 set once filled, bit 1 when the step
// lands (passo::deslocamento), bit 2 when the heading is above zero, ox + 32 and oy + 32 in six
// bits each from bit 3. Worked out as the robot's step works it out, so the same on every
// thread; entries written twice are written with the same value.
class rumos_do_passo {
  public:
    explicit rumos_do_passo(int passo)
        : passo_(passo),
          e_(new std::atomic<std::uint32_t>[static_cast<std::size_t>(lado) * (2 * lado - 1)]()) {}
    std::uint32_t de(long long dx, long long dy) const {
        if (dx < 0) {
            dx = -dx;
            dy = -dy;
        }
        if (dx >= lado || dy <= -lado || dy >= lado) return calcula(dx, dy);
        std::atomic<std::uint32_t> &e =
            e_[static_cast<std::size_t>(dy + lado - 1) * lado + static_cast<std::size_t>(dx)];
        std::uint32_t v = e.load(std::memory_order_relaxed);
        if (v == 0) {
            v = calcula(dx, dy);
            e.store(v, std::memory_order_relaxed);
        }
        return v;
    }
    static int ox(std::uint32_t v) { return static_cast<int>((v >> 3) & 63) - 32; }
    static int oy(std::uint32_t v) { return static_cast<int>((v >> 9) & 63) - 32; }

  private:
    static constexpr int lado = static_cast<int>(X);
    std::uint32_t calcula(long long dx, long long dy) const {
        const float radi = passo::rumo_radi_de(dx, dy);
        int ox = 0, oy = 0;
        if (!passo::deslocamento(radi, ox, oy, passo_)) return 1u;
        const bool positivo = passo::em_graus(radi) > 0;
        return 3u | (positivo ? 4u : 0u) | static_cast<std::uint32_t>(ox + 32) << 3 |
               static_cast<std::uint32_t>(oy + 32) << 9;
    }
    int passo_;
    std::unique_ptr<std::atomic<std::uint32_t>[]> e_;
};

// One table for each step length a rule can have, made when a walk first needs it.
const rumos_do_passo &rumos_de(int passo) {
    static std::once_flag feitas[32];
    static std::unique_ptr<rumos_do_passo> tabelas[32];
    std::call_once(feitas[passo],
                   [&] { tabelas[passo] = std::make_unique<rumos_do_passo>(passo); });
    return *tabelas[passo];
}

std::uint64_t chave(int x, int y, float ang) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &ang, sizeof bits);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 42) ^
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32) ^ bits;
}

} // namespace

caminhada::desfecho caminha_por_regra(const mundo &m, const par &p) {
    const regra &r = m.regra();
    const retangulo q[2] = {quadrado_da_partida(p), quadrado_do_alvo(p)};
    // The excess of a rectangle on the grid once the squares are cleared: a cleared cell holds 1,
    // so the rectangle loses the excess of its part in each square and gets back what lies in
    // both. Integer sums, so exact.
    const auto excesso = [&](const retangulo &c) {
        const retangulo a = c.intersecao(q[0]);
        const retangulo b = c.intersecao(q[1]);
        int s = m.excesso(c);
        if (!a.vazio()) s -= m.excesso(a);
        if (!b.vazio()) s -= m.excesso(b);
        if (!a.vazio() && !b.vazio()) {
            const retangulo ab = a.intersecao(b);
            if (!ab.vazio()) s += m.excesso(ab);
        }
        return s;
    };
    const rumos_do_passo &rumos = rumos_de(r.passo);
    const bool para_frente = r.alvo == regra::mira::frente;
    const int lado = r.caixa;
    const int h = passo::meia_caixa(lado);
    vistos_da_thread &v = vistos;
    v.coluna.clear();
    v.todos.clear();
    int x = p.xi, y = p.yi;
    float ang = 360.0f;
    caminhada::desfecho d;
    const auto visto = [&](const estado &agora, estado &antes) {
        if (para_frente) {
            for (const estado &e : v.coluna)
                if (e.y == agora.y && e.ang == agora.ang) {
                    antes = e;
                    return true;
                }
            v.coluna.push_back(agora);
            return false;
        }
        const auto [onde, novo] = v.todos.emplace(chave(x, agora.y, agora.ang), agora);
        if (novo) return false;
        antes = onde->second;
        return true;
    };
    estado inicio{y, ang, 0, 0, 0};
    visto(inicio, inicio);
    int caixa[C][IC];
    for (;;) {
        d.x = x;
        d.y = y;
        if (passo::chegou(x, y, p.xf, p.yf, r.chegada)) {
            d.como = caminhada::fim::chegou;
            return d;
        }
        d.como = caminhada::fim::parou;
        const bool espelho = !para_frente && p.xf < x;
        if (!passo::caixas_no_terreno(x, y, lado, espelho)) return d;
        const long long dx =
            espelho ? static_cast<long long>(x) - p.xf : static_cast<long long>(p.xf) - x;
        const std::uint32_t rumo = rumos.de(dx, static_cast<long long>(p.yf) - y);
        if ((rumo & 2u) == 0) return d;
        int ox = rumos_do_passo::ox(rumo), oy = rumos_do_passo::oy(rumo);
        // The deviation reads the target heading's sign alone (the least dense slot's scan
        // order).
        const float grau = (rumo & 4u) != 0 ? 1.0f : -1.0f;
        if (!passo::destino_valido(x, y, x + ox, y + oy, lado, espelho)) return d;
        // The six boxes as generic::varre_caixa lays them out, in the step's own frame; their
        // cells are the grid's (at 2x - x' when mirrored), all on it by the edge rule.
        // Most steps' boxes reach no cleared square: their sums then need no correction.
        const retangulo area =
            espelho
                ? retangulo::entre(x + h - 2 * lado + 1, y - lado - h, x + h + 1, y + 2 * lado - h)
                : retangulo::entre(x - h, y - lado - h, x + 2 * lado - h, y + 2 * lado - h);
        const bool limpa = !area.intersecao(q[0]).vazio() || !area.intersecao(q[1]).vazio();
        int k = 0;
        for (int a = 0; a < 2; a++)
            for (int b = 0; b < 3; b++) {
                const int x1 = x + lado * a - h, y1 = y + lado * b - lado - h;
                caixa[k][1] = x1;
                caixa[k][2] = y1;
                caixa[k][3] = x1 + lado;
                caixa[k][4] = y1 + lado;
                const retangulo celulas =
                    espelho ? retangulo::entre(2 * x - x1 - lado + 1, y1, 2 * x - x1 + 1, y1 + lado)
                            : retangulo::entre(x1, y1, x1 + lado, y1 + lado);
                caixa[k][0] = lado * lado + (limpa ? excesso(celulas) : m.excesso(celulas));
                k++;
            }
        generic::troca_caixa(caixa);
        const float ang0 = ang;
        passo::desvia(caixa, x + ox, y + oy, grau, &ang, ox, oy, r);
        const int nx = espelho ? x - ox : x + ox;
        const int ny = y + oy;
        // A standstill: nothing of it is counted.
        if (nx == x && ny == y && ang == ang0) return d;
        d.passos++;
        d.comprimento += passo::comprimento(nx - x, ny - y);
        d.vegetacao += q[0].tem(nx, ny) || q[1].tem(nx, ny) ? 1 : m.vegetacao(nx, ny);
        if (para_frente && nx != x) v.coluna.clear();
        x = nx;
        y = ny;
        const estado agora{y, ang, d.passos, d.comprimento, d.vegetacao};
        estado antes = agora;
        if (visto(agora, antes)) {
            // The cycle starts where that state was first reached.
            d.como = caminhada::fim::ciclo;
            d.x = x;
            d.y = y;
            d.periodo = d.passos - antes.passos;
            d.passos = antes.passos;
            d.comprimento = antes.comprimento;
            d.vegetacao = antes.vegetacao;
            return d;
        }
    }
}

} // namespace varredura
