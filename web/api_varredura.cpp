// What the explorer's sweep calls in the core: rows of a sweep walked by the sweep's own engine,
// their table written by the sweep's own row writer, a sweep.csv read back, and the map as the
// sweep draws sweep.png.
#include "mapa.h"
#include "tabela_varredura.h"
#include "varredura/caminhos.h"
#include "varredura/mundo.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

// The patch count qv_usa_manchas set (api.cpp).
extern int qv_manchas;

namespace {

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
    return p;
}

// The world of the sweep walked last, as the engine's strategy for that sweep has it (and the
// memory of its walks when it has one); a sweep's rows come in blocks, all of one world.
struct mundo_em_uso {
    varredura::estrategia e;
    std::unique_ptr<varredura::mundo> mundo;
    std::unique_ptr<varredura::memoria> memoria;
};
mundo_em_uso em_uso;
mundo_em_uso &mundo_de(const varredura::plano &p) {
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
    std::vector<caminhada::desfecho> d(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < d.size(); k++) {
        const int *l = r + k * 5;
        d[k] = caminhada::desfecho{static_cast<caminhada::fim>(l[0]), l[1], l[2], l[3], l[4]};
    }
    return d;
}

void empacota(const std::vector<caminhada::desfecho> &d, std::vector<int> &saida) {
    saida.clear();
    for (const caminhada::desfecho &x : d)
        saida.insert(saida.end(), {static_cast<int>(x.como), static_cast<int>(x.passos), x.x, x.y,
                                   static_cast<int>(x.periodo)});
}

std::vector<int> linhas;
std::string texto;
int lida[9];
std::vector<int> resultados_lidos;
std::vector<unsigned char> quadro_do_mapa;

} // namespace

extern "C" {

// Rows [de, ate) of the sweep of one world (o_que 0: targets from the start, 1: starts toward
// the target): end, steps, x, y, period for each.
EMSCRIPTEN_KEEPALIVE const int *qv_varre_linhas(int o_que, int passo, unsigned semente, int xi,
                                                int yi, int xf, int yf, int de, int ate) {
    const varredura::plano p = plano_de(o_que, passo, semente, xi, yi, xf, yf);
    std::vector<varredura::par> pares;
    for (int k = de; k < ate; k++)
        pares.push_back(p.par(static_cast<std::uint64_t>(k)));
    std::vector<caminhada::desfecho> fins(pares.size());
    const mundo_em_uso &m = mundo_de(p);
    if (m.e.mundo_por_caminhada) {
        std::vector<std::uint8_t> lugar;
        for (std::size_t i = 0; i < pares.size(); i++)
            fins[i] = varredura::caminha_so(semente, pares[i], lugar, qv_manchas, p.regra);
    } else {
        varredura::caminha_varias(*m.mundo, m.memoria.get(), pares.data(), pares.size(),
                                  fins.data());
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

// Reads a sweep.csv of one world; 1 when it is a whole sweep, 2 when it is a whole sweep of several
// worlds of one patch count (their seeds in qv_varredura_lida), else 0 with the reason in the text.
// What it holds: qv_varredura_lida (what varies, stride, seed, start, target, rows, patches) and
// qv_resultados_lidos.
EMSCRIPTEN_KEEPALIVE int qv_le_varredura(const char *dados, int n) {
    varredura::plano p;
    std::vector<caminhada::desfecho> d;
    std::string erro;
    if (!tabela_varredura::le(std::string(dados, static_cast<std::size_t>(n)),
                              varredura::varia::alvo, p, d, erro)) {
        texto = erro;
        return 0;
    }
    if (p.o_que == varredura::varia::nenhum) {
        texto = "the explorer shows a sweep of one world over targets or starts";
        return 0;
    }
    if (p.contagens() != 1) {
        texto = "a table of " + std::to_string(p.mundos()) + " worlds across " +
                std::to_string(p.contagens()) +
                " patch counts: the explorer shows one world at a time (quelvanos-sweep --from "
                "draws them all)";
        return 0;
    }
    if (p.sementes() != 1) {
        // A whole sweep of several worlds: the page offers one of them, by its first and last
        // seed in qv_varredura_lida's third and fourth places.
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
    lida[7] = static_cast<int>(d.size());
    lida[8] = p.manchas_a;
    empacota(d, resultados_lidos);
    return 1;
}
EMSCRIPTEN_KEEPALIVE const int *qv_varredura_lida() {
    return lida;
}
EMSCRIPTEN_KEEPALIVE const int *qv_resultados_lidos() {
    return resultados_lidos.data();
}

// The sweep's map exactly as sweep.png has it, RGBA rows from the top.
EMSCRIPTEN_KEEPALIVE const unsigned char *qv_mapa(int o_que, int passo, unsigned semente, int xi,
                                                  int yi, int xf, int yf, const int *resultados,
                                                  int n) {
    const varredura::plano p = plano_de(o_que, passo, semente, xi, yi, xf, yf);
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
