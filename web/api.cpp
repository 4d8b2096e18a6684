// What the explorer page calls in the core: a world for any seed, the rules its walks go by,
// walks to their end with the trace and the table, and the start-up frame in the window's colours.
#include "caminhada.h"
#include "inicio.h"
#include "pintura.h"
#include "regra.h"
#include "regra_texto.h"
#include "tabela.h"
#include "terreno.h"
#include "visivel.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The patches of the worlds this module generates (the page's walks and the sweep's), set by
// qv_usa_manchas before a call that needs a world; 300, the program's, until then.
int qv_manchas = terreno::MANCHAS_PADRAO;
// The rules set by qv_usa_regras: the page's walks go by the first, a sweep by all of them in
// order (the first its baseline); the program's alone until then.
std::vector<regra> qv_regras(1);
// What the last call that reads text says: the rules' spellings, or why they were refused.
std::string qv_mensagem;

namespace {

// One world per module instance: the page has one, each sweep worker its own.
int mundo[X][Y][IT];
bool tem_mundo = false;
unsigned semente_atual = 0;
int manchas_atuais = 0;

// The world of `semente` with qv_manchas patches as generated, before any square is cleared.
// Generated again only when either changes; a walk clears its squares on top and puts them back
// afterwards.
void usa_semente(unsigned semente) {
    if (!tem_mundo || semente != semente_atual || qv_manchas != manchas_atuais) {
        inicio::gera_mundo(mundo, semente, qv_manchas);
        tem_mundo = true;
        semente_atual = semente;
        manchas_atuais = qv_manchas;
    }
}

// Layer 1 keeps layer 0 as generated, so it gives back what the two squares took away.
void repoe(int cx, int cy, int recuo, int lado) {
    const long long x0 = static_cast<long long>(cx) - recuo;
    const long long y0 = static_cast<long long>(cy) - recuo;
    for (long long x = x0 < 0 ? 0 : x0; x < x0 + lado && x < static_cast<long long>(X); x++)
        for (long long y = y0 < 0 ? 0 : y0; y < y0 + lado && y < static_cast<long long>(Y); y++)
            mundo[x][y][0] = mundo[x][y][1];
}

void repoe_quadrados(int xi, int yi, int xf, int yf) {
    repoe(xi, yi, 15, 30);
    repoe(xf, yf, 30, 60);
}

// RGBA of a cell as the window paints it (pintura::paleta); a cell that no test matches stays
// black.
void cor_da_celula(int camada0, int camada2, unsigned char *rgba) {
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = 255;
    pintura::pinta_celula(camada0, camada2,
                          [rgba](unsigned char r, unsigned char g, unsigned char b) {
                              rgba[0] = r;
                              rgba[1] = g;
                              rgba[2] = b;
                          });
}

// The last walk: how it ended, its trace, its table, and per step the cell it marked.
int resultado[9];
std::string traco;
std::string tabela_csv;
// Per step: x, y, next x, next y, wanted slot, slot turned to (-1), and the marked cell's colour
// as 0xRRGGBB.
std::vector<int> passos;
// The start-up frame of the last walk's world, row after row, RGBA.
std::vector<unsigned char> quadro(static_cast<std::size_t>(X) * Y * 4);

void guarda(const caminhada::desfecho &d) {
    resultado[0] = static_cast<int>(d.como);
    resultado[1] = static_cast<int>(d.passos);
    resultado[2] = d.x;
    resultado[3] = d.y;
    resultado[4] = static_cast<int>(d.periodo);
    // The measures as their low and high 32 bits.
    const auto metades = [](long long v, int *saida) {
        const auto u = static_cast<std::uint64_t>(v);
        saida[0] = static_cast<int>(static_cast<std::uint32_t>(u));
        saida[1] = static_cast<int>(static_cast<std::uint32_t>(u >> 32));
    };
    metades(d.comprimento, resultado + 5);
    metades(d.vegetacao, resultado + 7);
}

} // namespace

extern "C" {

// The rules of the walks and sweeps from now on, one call a rule: `n` bytes of a rule's text, as
// --rule takes it, the first of a new list when `mais` is 0, else added to the list of the calls
// before. Returns how many the list has now, the rule's canonical spelling in qv_mensagem; or 0,
// the list dropped, with the reason in qv_mensagem in the command line's words.
EMSCRIPTEN_KEEPALIVE int qv_usa_regras(const char *texto, int n, int mais) {
    static std::vector<regra> lista;
    if (mais == 0) lista.clear();
    const std::string uma(texto, static_cast<std::size_t>(n));
    regra r;
    std::string erro;
    if (!regra_texto::le(uma, r, erro)) {
        qv_mensagem = visivel("rule '" + uma + "': " + erro);
        lista.clear();
        return 0;
    }
    for (const regra &antes : lista)
        if (antes == r) {
            qv_mensagem = "rule: the rule " + regra_texto::nome(r) +
                          " is given twice: each rule is walked once";
            lista.clear();
            return 0;
        }
    lista.push_back(r);
    qv_regras = lista;
    qv_mensagem = regra_texto::nome(r);
    return static_cast<int>(lista.size());
}
EMSCRIPTEN_KEEPALIVE const char *qv_mensagem_texto() {
    return qv_mensagem.data();
}
EMSCRIPTEN_KEEPALIVE int qv_mensagem_tamanho() {
    return static_cast<int>(qv_mensagem.size());
}

// The patch count of the worlds generated from now on, held to 0 to terreno::MAX_MANCHAS.
EMSCRIPTEN_KEEPALIVE void qv_usa_manchas(int manchas) {
    qv_manchas = manchas < 0 ? 0 : manchas > terreno::MAX_MANCHAS ? terreno::MAX_MANCHAS : manchas;
}

// Walks from (xi, yi) toward (xf, yf) in the world of `semente` by the first rule to its end,
// keeping the trace as the program writes it, the table, the steps and the start-up frame, every
// step the recorder records. Returns the number of steps recorded: for a cycle, the steps before
// the state that comes back plus one period. The start-up frame only when `com_quadro` is not 0.
EMSCRIPTEN_KEEPALIVE int qv_caminha(unsigned semente, int xi, int yi, int xf, int yf,
                                    int com_quadro) {
    usa_semente(semente);
    inicio::limpa_quadrados(mundo, xi, yi, xf, yf);
    // The frame only for the page's view; a script asking for walks does not pay for it.
    if (com_quadro != 0) {
        for (std::size_t x = 0; x < X; x++)
            for (std::size_t y = 0; y < Y; y++)
                cor_da_celula(mundo[x][y][0], 0, &quadro[(y * X + x) * 4]);
    }

    caminhada c(mundo, xi, yi, xf, yf, qv_regras.front());
    tabela t;
    traco.clear();
    passos.clear();
    std::ostringstream saida;
    caminhada::fim como = caminhada::fim::andando;
    while (como == caminhada::fim::andando) {
        const int x0 = c.robo().xi;
        const int y0 = c.robo().yi;
        quelvano::escolha e;
        saida.str("");
        como = c.passo(&saida, &e);
        const std::string texto = saida.str();
        traco += texto;
        const int nx = c.robo().xi;
        const int ny = c.robo().yi;
        // The arriving call and the one that stands still write their line but take no step (by
        // some rules a step that lands where it stood, turned, goes on).
        if ((como == caminhada::fim::andando || como == caminhada::fim::ciclo) &&
            t.adiciona(x0, y0, texto, e.quero_ir_pra_onde, e.area_de_menor_densidade, nx, ny)) {
            unsigned char rgba[4];
            cor_da_celula(mundo[nx][ny][0], mundo[nx][ny][2], rgba);
            passos.insert(passos.end(),
                          {x0, y0, nx, ny, e.quero_ir_pra_onde, e.area_de_menor_densidade,
                           (rgba[0] << 16) | (rgba[1] << 8) | rgba[2]});
        }
    }
    guarda(c.resultado());
    tabela_csv = t.csv();
    // The trail goes with the walk: the next one starts on a clean robot layer, as the program's.
    for (std::size_t k = 0; k < passos.size(); k += 7)
        mundo[passos[k + 2]][passos[k + 3]][2] = 0;
    repoe_quadrados(xi, yi, xf, yf);
    return static_cast<int>(passos.size() / 7);
}

// Only how the walk ends, with no trace formatted: what a sweep needs.
EMSCRIPTEN_KEEPALIVE const int *qv_desfecho(unsigned semente, int xi, int yi, int xf, int yf) {
    usa_semente(semente);
    inicio::limpa_quadrados(mundo, xi, yi, xf, yf);
    guarda(caminhada::ate_o_fim(mundo, xi, yi, xf, yf, nullptr, qv_regras.front()));
    repoe_quadrados(xi, yi, xf, yf);
    return resultado;
}

// End of the last walk: end (1 arrived, 2 stopped, 3 cycles), steps, x, y, period, then its
// length in billionths of a cell and its vegetation, each as low and high 32 bits.
EMSCRIPTEN_KEEPALIVE const int *qv_resultado() {
    return resultado;
}
EMSCRIPTEN_KEEPALIVE const char *qv_traco() {
    return traco.data();
}
EMSCRIPTEN_KEEPALIVE int qv_traco_tamanho() {
    return static_cast<int>(traco.size());
}
EMSCRIPTEN_KEEPALIVE const char *qv_tabela() {
    return tabela_csv.data();
}
EMSCRIPTEN_KEEPALIVE int qv_tabela_tamanho() {
    return static_cast<int>(tabela_csv.size());
}
EMSCRIPTEN_KEEPALIVE const int *qv_passos() {
    return passos.data();
}
EMSCRIPTEN_KEEPALIVE const unsigned char *qv_quadro() {
    return quadro.data();
}
// Layer 0 of the current seed's world as generated (no squares cleared), x outermost, for the
// faint world under a sweep's map.
EMSCRIPTEN_KEEPALIVE const int *qv_mundo(unsigned semente) {
    usa_semente(semente);
    return &mundo[0][0][0];
}
}
