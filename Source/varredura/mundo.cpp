// A seed's world for the sweep: its vegetation from the sweep's own generator, the summed-area
// table, the box table, and the decision table with the square every walk clears taken out.
#include "varredura/mundo.h"

#include "pintura.h"
#include "sorteio.h"
#include "varredura/decisao.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace varredura {

void gera_vegetacao(unsigned semente, int manchas, std::uint8_t *v) {
    std::memset(v, 1, static_cast<std::size_t>(X) * Y);
    sorteio s;
    sorteio_semeia(&s, semente);
    pintura::lanca_manchas(
        manchas, [&s] { return sorteio_proximo(&s); },
        [v](unsigned x, unsigned y, int lado, int densidade) {
            for (int a = 0; a < lado; a++)
                std::memset(v + static_cast<std::size_t>(x + a) * Y + y, densidade,
                            static_cast<std::size_t>(lado));
        });
}

std::vector<double> cobertura(unsigned semente, const std::vector<int> &contagens) {
    std::vector<double> r;
    r.reserve(contagens.size());
    if (contagens.empty()) return r;
    std::vector<std::uint8_t> v(static_cast<std::size_t>(X) * Y, 1);
    sorteio s;
    sorteio_semeia(&s, semente);
    // Cells denser than bare ground so far: a patch of density 1 thins what it lies over.
    std::uint64_t densas = 0;
    int postas = 0;
    std::size_t proxima = 0;
    const double celulas = static_cast<double>(X) * Y;
    const auto anota = [&] {
        while (proxima < contagens.size() && contagens[proxima] == postas) {
            r.push_back(static_cast<double>(densas) / celulas);
            proxima++;
        }
    };
    anota();
    pintura::lanca_manchas(
        contagens.back(), [&s] { return sorteio_proximo(&s); },
        [&](unsigned x, unsigned y, int lado, int densidade) {
            for (int a = 0; a < lado; a++) {
                std::uint8_t *c = v.data() + static_cast<std::size_t>(x + a) * Y + y;
                for (int b = 0; b < lado; b++) {
                    densas += static_cast<std::uint64_t>(c[b] == 1 && densidade > 1);
                    densas -= static_cast<std::uint64_t>(c[b] > 1 && densidade == 1);
                    c[b] = static_cast<std::uint8_t>(densidade);
                }
            }
            postas++;
            anota();
        });
    return r;
}

medidor_de_cobertura::medidor_de_cobertura() : v_(static_cast<std::size_t>(X) * Y, 1) {}

double medidor_de_cobertura::mede(unsigned semente, int manchas) {
    sorteio s;
    sorteio_semeia(&s, semente);
    std::uint64_t densas = 0;
    pintados_.clear();
    pintura::lanca_manchas(
        manchas, [&s] { return sorteio_proximo(&s); },
        [&](unsigned x, unsigned y, int lado, int densidade) {
            pintados_.push_back({x, y, lado});
            for (int a = 0; a < lado; a++) {
                std::uint8_t *c = v_.data() + static_cast<std::size_t>(x + a) * Y + y;
                for (int b = 0; b < lado; b++) {
                    densas += static_cast<std::uint64_t>(c[b] == 1 && densidade > 1);
                    densas -= static_cast<std::uint64_t>(c[b] > 1 && densidade == 1);
                    c[b] = static_cast<std::uint8_t>(densidade);
                }
            }
        });
    for (const quadrado &q : pintados_)
        for (int a = 0; a < q.lado; a++)
            std::memset(v_.data() + static_cast<std::size_t>(q.x + a) * Y + q.y, 1,
                        static_cast<std::size_t>(q.lado));
    return static_cast<double>(densas) / (static_cast<double>(X) * Y);
}

mundo::mundo(unsigned semente, int manchas, bool com_decisoes, limpo fixo, const ::regra &r)
    : semente_(semente), manchas_(manchas), fixo_(fixo),
      vegetacao_(static_cast<std::size_t>(X) * Y), caixa_(static_cast<std::size_t>(X) * Y, 0),
      soma_(static_cast<std::size_t>(X + 1) * (Y + 1), 0) {
    refaz(semente, manchas, com_decisoes, fixo, r);
}

void mundo::refaz(unsigned semente, int manchas, bool com_decisoes, limpo fixo, const ::regra &r) {
    // Every entry below is written again; those never written (the sums' first row and column,
    // the boxes past 595) are 0 from the first build.
    semente_ = semente;
    manchas_ = manchas;
    fixo_ = fixo;
    regra_ = r;
    decisao_.clear();
    gera_vegetacao(semente, manchas, vegetacao_.data());
    tem_tabelas_ = anda_pela(r);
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
    // A rule the box and decision tables are not made for walks by the summed areas alone
    // (por_regra.h).
    if (!tem_tabelas_) return;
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
        const std::uint8_t *__restrict v = &vegetacao_[indice(x, 0)];
        std::uint16_t *__restrict d = &decisao_[indice(x, 0)];
        // Column by column in 16-bit lanes, so that the compiler takes many rows at once.
        for (int y = 7; y <= static_cast<int>(Y) - 8; y++) {
            const std::uint16_t e0 = c0[y - 7], e1 = c0[y + 3], e2 = c1[y + 3];
            const std::uint16_t e3 = c0[y - 2], e4 = c1[y - 7], e5 = c1[y - 2];
            d[y] = static_cast<std::uint16_t>(palavra::de(e0, e1, e2, e3, e4, e5) |
                                              v[y] << palavra::vegetacao);
        }
    }
    if (fixo.qual != limpo::de::nada) limpa_o_fixo();
}

void mundo::limpa_o_fixo() {
    // A cleared cell holds 1: each box loses the excess of its part in the square.
    const par p{fixo_.x, fixo_.y, fixo_.x, fixo_.y};
    const retangulo q =
        fixo_.qual == limpo::de::partida ? quadrado_da_partida(p) : quadrado_do_alvo(p);
    if (q.vazio()) return;
    // The positions whose boxes, x from xi - 2 to xi + 8 and y from yi - 7 to yi + 8, reach into
    // the square, where the robot still steps.
    const int x0 = std::max(2, q.x0 - 7), x1 = std::min(static_cast<int>(X) - 8, q.x1() + 1);
    const int y0 = std::max(7, q.y0 - 7), y1 = std::min(static_cast<int>(Y) - 8, q.y1() + 6);
    const int lado = static_cast<int>(TAM_PASSO);
    for (int x = x0; x <= x1; x++)
        for (int y = y0; y <= y1; y++) {
            int cru[6];
            for (int a = 0; a < 2; a++)
                for (int b = 0; b < 3; b++) {
                    const int cx = x - 2 + lado * a, cy = y - 7 + lado * b;
                    const retangulo caixa = retangulo::entre(cx, cy, cx + lado, cy + lado);
                    cru[a * 3 + b] = caixa_[indice(cx, cy)] - excesso(caixa.intersecao(q));
                }
            // A cleared cell holds 1.
            const unsigned v = q.tem(x, y) ? 1u : vegetacao_[indice(x, y)];
            decisao_[indice(x, y)] = static_cast<std::uint16_t>(
                palavra::de(cru[cru_do_slot[0]], cru[cru_do_slot[1]], cru[cru_do_slot[2]],
                            cru[cru_do_slot[3]], cru[cru_do_slot[4]], cru[cru_do_slot[5]]) |
                v << palavra::vegetacao);
        }
}

} // namespace varredura
