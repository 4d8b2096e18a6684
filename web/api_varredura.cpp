// What the explorer's sweep calls in the core: rows of a sweep walked by the sweep's own engine,
// their table written by the sweep's own row writer, a sweep.csv read back in pieces as --from
// reads it (plain, or out of zstd frames and gzip members), and the map as the sweep draws
// sweep.png.
#include "entrada_tabela.h"
#include "mapa.h"
#include "regra_texto.h"
#include "tabela_varredura.h"
#include "varredura/caminhos.h"
#include "varredura/mundo.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// The patch count qv_usa_manchas set, the rules qv_usa_regras set and the text of the last
// message (api.cpp).
extern int qv_manchas;
extern std::vector<regra> qv_regras;
extern std::string qv_mensagem;

namespace {

// A row's five whole numbers (end, steps, x, y, period), then its length and vegetation, each as
// its low and high 32 bits.
constexpr std::size_t kPorLinha = 9;
// Random pairs as qv_usa_pares set them: so many a world, at a distance from a to b.
int pares_n = 0, pares_a = 0, pares_b = 0;

varredura::plano plano_de(int o_que, int passo, unsigned semente, int xi, int yi, int xf, int yf) {
    varredura::plano p;
    p.o_que = o_que == 1 ? varredura::varia::partida : varredura::varia::alvo;
    p.passo = passo;
    p.semente_a = p.semente_b = semente;
    p.manchas_a = p.manchas_b = qv_manchas;
    p.xi = xi;
    p.yi = yi;
    p.xf = xf;
    p.yf = yf;
    p.regra = qv_regras.front();
    p.outras.assign(qv_regras.begin() + 1, qv_regras.end());
    // The pairs' drawing (a table of a few thousand rows) is made once for each distance.
    static std::shared_ptr<const varredura::pares_a_distancia> sorteio;
    static int sorteio_a = -1, sorteio_b = -1;
    if (o_que == 2) {
        if (!sorteio || sorteio_a != pares_a || sorteio_b != pares_b) {
            sorteio = std::make_shared<const varredura::pares_a_distancia>(pares_a, pares_b);
            sorteio_a = pares_a;
            sorteio_b = pares_b;
        }
        p.o_que = varredura::varia::pares;
        p.n_pares = static_cast<std::uint64_t>(pares_n);
        p.distancia_a = pares_a;
        p.distancia_b = pares_b;
        p.sorteio = sorteio;
        p.xi = p.yi = p.xf = p.yf = 0;
    }
    return p;
}

// The world of the sweep walked last, as the engine's strategy for that sweep has it (and the
// memory of its walks when it has one); a sweep's rows come in blocks, all of one world.
struct mundo_em_uso {
    varredura::estrategia e;
    std::unique_ptr<varredura::mundo> mundo;
    std::unique_ptr<varredura::memoria> memoria;
};
// One for each rule of the sweep: a worker's blocks may take the rules in turn.
std::vector<mundo_em_uso> em_uso_por_regra;
// The world of the plan of one rule, `p`, the j-th of its sweep.
mundo_em_uso &mundo_de(const varredura::plano &p, std::size_t j = 0) {
    if (em_uso_por_regra.size() <= j) em_uso_por_regra.resize(j + 1);
    mundo_em_uso &em_uso = em_uso_por_regra[j];
    const varredura::estrategia e = varredura::estrategia_de(p);
    if (!em_uso.mundo || em_uso.mundo->semente() != p.semente_a ||
        em_uso.mundo->manchas() != p.manchas_a || !(em_uso.e == e)) {
        em_uso.memoria.reset();
        em_uso.mundo.reset();
        em_uso.e = e;
        em_uso.mundo = std::make_unique<varredura::mundo>(p.semente_a, p.manchas_a, e.com_decisoes,
                                                          e.fixo, e.regra);
        if (e.com_memoria)
            em_uso.memoria = std::make_unique<varredura::memoria>(*em_uso.mundo, e.xf, e.yf);
    }
    return em_uso;
}

std::vector<caminhada::desfecho> desfechos(const int *r, int n) {
    const auto longo = [](const int *l) {
        return static_cast<long long>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(l[1])) << 32) |
            static_cast<std::uint32_t>(l[0]));
    };
    std::vector<caminhada::desfecho> d(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < d.size(); k++) {
        const int *l = r + k * kPorLinha;
        d[k].como = static_cast<caminhada::fim>(l[0]);
        d[k].passos = l[1];
        d[k].x = l[2];
        d[k].y = l[3];
        d[k].periodo = l[4];
        d[k].comprimento = longo(l + 5);
        d[k].vegetacao = longo(l + 7);
    }
    return d;
}

void empacota(const std::vector<caminhada::desfecho> &d, std::vector<int> &saida) {
    saida.clear();
    const auto metades = [](long long v) {
        const auto u = static_cast<std::uint64_t>(v);
        return std::pair<int, int>(static_cast<int>(static_cast<std::uint32_t>(u)),
                                   static_cast<int>(static_cast<std::uint32_t>(u >> 32)));
    };
    for (const caminhada::desfecho &x : d) {
        const auto c = metades(x.comprimento);
        const auto v = metades(x.vegetacao);
        saida.insert(saida.end(),
                     {static_cast<int>(x.como), static_cast<int>(x.passos), x.x, x.y,
                      static_cast<int>(x.periodo), c.first, c.second, v.first, v.second});
    }
}

std::vector<int> linhas;
std::string texto;
int lida[9];
std::vector<int> resultados_lidos;
std::vector<unsigned char> quadro_do_mapa;

// The most rows one world's sweep has (stride 1): the rows kept for the page, no more, so that a
// table of many worlds is read in memory bounded by one world.
constexpr std::uint64_t kLinhasDeUmMundo = 600ull * 600ull;

// Only the header and the rows of one seed on to the reader: what a table of many worlds gives
// when one of its worlds is chosen (a table read whole once already, so every row has its seed
// first). A line with no comma is passed, for the reader to say what it is.
class so_uma_semente {
  public:
    explicit so_uma_semente(const std::string &semente) : prefixo_(semente + ",") {}
    void filtra(const char *dados, std::size_t n, std::string &saida) {
        for (std::size_t i = 0; i < n; i++) {
            const char c = dados[i];
            if (cabecalho_) {
                saida.push_back(c);
                cabecalho_ = c != '\n';
            } else if (!decidida_) {
                inicio_.push_back(c);
                if (c == ',' || c == '\n' || inicio_.size() > prefixo_.size()) {
                    passa_ = c == '\n' || (c == ',' && inicio_ == prefixo_);
                    if (passa_) saida += inicio_;
                    inicio_.clear();
                    decidida_ = c != '\n';
                }
            } else {
                if (passa_) saida.push_back(c);
                decidida_ = c != '\n';
            }
        }
    }
    void termina(std::string &saida) {
        saida += inicio_;
        inicio_.clear();
    }

  private:
    std::string prefixo_;
    bool cabecalho_ = true;
    bool decidida_ = false;
    bool passa_ = false;
    std::string inicio_;
};

// A table on its way to the core's reader, a piece at a time as the page reads the file, through
// the very reading quelvanos-sweep --from does: plain, or out of zstd frames and gzip members as
// the standard tools read them, refused with its reasons.
class leitura_da_pagina {
  public:
    explicit leitura_da_pagina(std::unique_ptr<so_uma_semente> filtro)
        : filtro_(std::move(filtro)),
          l_(varredura::varia::alvo,
             [this](std::uint64_t k, const varredura::plano &, const caminhada::desfecho &d) {
                 if (k < kLinhasDeUmMundo) d_.push_back(d);
             }),
          entrada_([this](const char *dados, std::size_t n, std::string &erro) {
              return le(dados, n, erro);
          }) {}

    bool passa(const char *dados, std::size_t n) { return entrada_.passa(dados, n, texto); }
    // The end of the file: 1 for a whole sweep of one world, 2 for one of several worlds of one
    // patch count, else 0 with the reason in `texto`.
    int termina() {
        if (!entrada_.termina(texto)) return 0;
        if (filtro_) {
            std::string resto;
            filtro_->termina(resto);
            if (!resto.empty() && !l_.le(resto.data(), resto.size(), texto)) return 0;
        }
        varredura::plano p;
        if (!l_.fim(p, texto)) return 0;
        return descreve(p);
    }

  private:
    bool le(const char *dados, std::size_t n, std::string &erro) {
        if (!filtro_) return l_.le(dados, n, erro);
        filtrado_.clear();
        filtro_->filtra(dados, n, filtrado_);
        return filtrado_.empty() || l_.le(filtrado_.data(), filtrado_.size(), erro);
    }
    int descreve(const varredura::plano &p) {
        if (p.o_que == varredura::varia::nenhum) {
            texto = "the explorer shows a sweep of one world over targets or starts";
            return 0;
        }
        if (p.contagens() != 1) {
            texto = "a table of " + std::to_string(p.mundos()) + " worlds across " +
                    std::to_string(p.contagens()) +
                    " patch counts: the explorer shows one world at a time (quelvanos-sweep "
                    "--from draws them all)";
            return 0;
        }
        if (p.sementes() != 1) {
            // A whole sweep of several worlds: the page offers one of them, by its first and
            // last seed in qv_varredura_lida's third and fourth places.
            texto = "a table of " + std::to_string(p.sementes()) + " worlds";
            lida[2] = static_cast<int>(p.semente_a);
            lida[3] = static_cast<int>(p.semente_b);
            lida[8] = p.manchas_a;
            return 2;
        }
        lida[0] = p.o_que == varredura::varia::partida ? 1 : 0;
        lida[1] = p.passo;
        lida[2] = static_cast<int>(p.semente_a);
        lida[3] = p.xi;
        lida[4] = p.yi;
        lida[5] = p.xf;
        lida[6] = p.yf;
        lida[7] = static_cast<int>(d_.size());
        lida[8] = p.manchas_a;
        if (p.regras() != 1) {
            texto = "a table of " + std::to_string(p.regras()) +
                    " rules: the explorer shows one rule's walks at a time (quelvanos-sweep "
                    "--from draws them all)";
            return 0;
        }
        empacota(d_, resultados_lidos);
        qv_mensagem = regra_texto::nome(p.regra);
        return 1;
    }

    std::unique_ptr<so_uma_semente> filtro_;
    tabela_varredura::leitura l_;
    std::vector<caminhada::desfecho> d_;
    std::string filtrado_;
    entrada_tabela entrada_;
};

std::unique_ptr<leitura_da_pagina> lendo;

} // namespace

extern "C" {

// The random pairs of the sweeps that follow (o_que 2): n a world at a distance from a to b. 0
// when no two cells where a walk can start lie so far apart, else 1.
EMSCRIPTEN_KEEPALIVE int qv_usa_pares(int n, int a, int b) {
    pares_n = n;
    pares_a = a;
    pares_b = b;
    return varredura::pares_a_distancia(a, b).quantos() > 0 ? 1 : 0;
}

// Rows [de, ate) of the sweep of one world by every rule set (o_que 0: targets from the start,
// 1: starts toward the target, 2: the random pairs set), the rules' rows one rule after another:
// for each, the row's kPorLinha numbers.
EMSCRIPTEN_KEEPALIVE const int *qv_varre_linhas(int o_que, int passo, unsigned semente, int xi,
                                                int yi, int xf, int yf, int de, int ate) {
    const varredura::plano todas = plano_de(o_que, passo, semente, xi, yi, xf, yf);
    const std::uint64_t n = todas.pontos();
    std::vector<caminhada::desfecho> fins;
    for (auto k = static_cast<std::uint64_t>(de); k < static_cast<std::uint64_t>(ate);) {
        // The rows of one rule at a time, by that rule's own plan.
        const std::size_t j = todas.regra_da_linha(k);
        const varredura::plano p = todas.so_a_regra(j);
        const std::uint64_t ate_a_regra =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(ate), (j + 1) * n);
        std::vector<varredura::par> pares;
        for (; k < ate_a_regra; k++)
            pares.push_back(p.par(k % n));
        std::vector<caminhada::desfecho> estes(pares.size());
        const mundo_em_uso &m = mundo_de(p, j);
        if (m.e.mundo_por_caminhada) {
            std::vector<std::uint8_t> lugar;
            for (std::size_t i = 0; i < pares.size(); i++)
                estes[i] = varredura::caminha_so(semente, pares[i], lugar, qv_manchas, p.regra);
        } else {
            varredura::caminha_varias(*m.mundo, m.memoria.get(), pares.data(), pares.size(),
                                      estes.data());
        }
        fins.insert(fins.end(), estes.begin(), estes.end());
    }
    empacota(fins, linhas);
    return linhas.data();
}

// sweep.csv for the whole sweep from its `n` rows of results; its length, the text from
// qv_varre_csv_texto.
EMSCRIPTEN_KEEPALIVE int qv_varre_csv(int o_que, int passo, unsigned semente, int xi, int yi,
                                      int xf, int yf, const int *resultados, int n) {
    texto = tabela_varredura::csv(plano_de(o_que, passo, semente, xi, yi, xf, yf), 0,
                                  desfechos(resultados, n));
    return static_cast<int>(texto.size());
}
EMSCRIPTEN_KEEPALIVE const char *qv_varre_csv_texto() {
    return texto.data();
}
EMSCRIPTEN_KEEPALIVE int qv_varre_csv_tamanho() {
    return static_cast<int>(texto.size());
}

// Begins reading a table whose pieces qv_leitura_pedaco takes: of every seed it holds (`uma` 0),
// or of the seed `semente` alone (the header and that world's rows).
EMSCRIPTEN_KEEPALIVE void qv_leitura_comeca(int uma, unsigned semente) {
    lendo.reset();
    lendo = std::make_unique<leitura_da_pagina>(
        uma != 0 ? std::make_unique<so_uma_semente>(std::to_string(semente)) : nullptr);
}
// The next `n` bytes of the file: 1, or 0 at its first fault with the reason in the text.
EMSCRIPTEN_KEEPALIVE int qv_leitura_pedaco(const char *dados, int n) {
    if (lendo->passa(dados, static_cast<std::size_t>(n))) return 1;
    lendo.reset();
    return 0;
}
// The end of the file: 1 when it is a whole sweep of one world, 2 when it is a whole sweep of
// several worlds of one patch count (their seeds in qv_varredura_lida), else 0 with the reason in
// the text. What it holds: qv_varredura_lida (what varies, stride, seed, start, target, rows,
// patches) and qv_resultados_lidos.
EMSCRIPTEN_KEEPALIVE int qv_leitura_fim() {
    const int r = lendo->termina();
    lendo.reset();
    return r;
}
EMSCRIPTEN_KEEPALIVE const int *qv_varredura_lida() {
    return lida;
}
EMSCRIPTEN_KEEPALIVE const int *qv_resultados_lidos() {
    return resultados_lidos.data();
}

// The sweep's map exactly as sweep.png has it, RGBA rows from the top: of the first rule's walks.
EMSCRIPTEN_KEEPALIVE const unsigned char *qv_mapa(int o_que, int passo, unsigned semente, int xi,
                                                  int yi, int xf, int yf, const int *resultados,
                                                  int n) {
    const varredura::plano p = plano_de(o_que, passo, semente, xi, yi, xf, yf).so_a_regra(0);
    const std::vector<std::uint8_t> rgb =
        mapa::desenha(p, desfechos(resultados, n), mundo_de(p).mundo.get());
    quadro_do_mapa.resize(rgb.size() / 3 * 4);
    for (std::size_t i = 0, j = 0; i < rgb.size(); i += 3, j += 4) {
        quadro_do_mapa[j] = rgb[i];
        quadro_do_mapa[j + 1] = rgb[i + 1];
        quadro_do_mapa[j + 2] = rgb[i + 2];
        quadro_do_mapa[j + 3] = 255;
    }
    return quadro_do_mapa.data();
}

// The legend's colours as the map shows them over bare ground (the explorer's map always has its
// world under it): viridis' 256 entries, then stopped, then cycles, RGB.
EMSCRIPTEN_KEEPALIVE const unsigned char *qv_cores_do_mapa() {
    static unsigned char cores[258 * 3];
    for (int i = 0; i < 256; i++)
        mapa::sobre_chao(mapa::viridis[i], &cores[i * 3]);
    mapa::sobre_chao(mapa::cor_parou, &cores[256 * 3]);
    mapa::sobre_chao(mapa::cor_ciclo, &cores[257 * 3]);
    return cores;
}
}
