// Drawing sweep.svg: the shares of the ends and the median steps against the patch count.
#include "grafico_manchas.h"

#include "mapa.h"
#include "varredura/mundo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#ifdef QUELVANOS_VERSION
#define QUELVANOS_VERSION_DO_GRAFICO QUELVANOS_VERSION
#else
#define QUELVANOS_VERSION_DO_GRAFICO "(a build without its version)"
#endif

namespace {

// The page's geometry, in SVG units (pixels at 100 %).
const double kLargura = 800;
const double kAltura = 740;
const double kEsquerda = 78;
const double kDireita = 770;
const double kTopo1 = 132; // the shares of arrivals and stops
const double kBase1 = 362;
const double kTopoC = 398; // the cycles', on a scale of their own: a few per cent at most
const double kBaseC = 478;
const double kTopo2 = 524; // the medians'
const double kBase2 = 654;
// A vertical panel's title sits in the gap above it, where no line of the panel crosses it.
const double kAcimaDoPainel = 10;

// Arrivals in the map are viridis; its teal stays apart from the stopped (maroon) and cycles
// (violet) colours for colour-blind readers and in grey (the lightest of the three), and keeps
// 3.4 : 1 against the white ground.
const int kEntradaChegou = 140;

// The spread's band is light, the mean's interval inside it darker.
const char *const kBandaClara = "0.22";
const char *const kBandaEscura = "0.5";

// `formato` has to take exactly one double. The result is cut at 63 characters, ample for page
// coordinates, whose default of two decimals is a hundredth of a unit.
std::string num(double v, const char *formato = "%.2f") {
    char b[64];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

// Exactly, for the page and the tests: enough digits to give the double back.
std::string exato(double v) {
    return num(v, "%.17g");
}

// "#rrggbb" is seven characters, which with the closing null fill the buffer exactly: {128, 0, 0}
// gives "#800000".
std::string cor(const std::uint8_t c[3]) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", c[0], c[1], c[2]);
    return b;
}

// Takes a share from 0 to 1, not a percentage: 0.1234 gives "12.3%".
std::string por_cento(double v) {
    return num(v * 100.0, "%.1f") + "%";
}

// 12 gives "12" and 12.5 gives "12.5". The hover titles also pass interpolated percentiles through
// here, and those are rounded to one decimal.
std::string inteiro(double v) {
    // Medians are whole or halves.
    return std::floor(v) == v ? num(v, "%.0f") : num(v, "%.1f");
}

// About `quantas` round divisions of [a, b]: steps of 1, 2 or 5 times a power of ten.
double passo_redondo(double a, double b, int quantas) {
    // The step is rounded up from this raw width, so the range takes no more than about `quantas`
    // steps. From 0 to 130 in 4 the raw width is 32.5, the power of ten 10, and the first multiple
    // to reach it is 50.
    const double bruto = (b - a) / quantas;
    // An empty range has no logarithm to take; the negated test turns away a NaN as well.
    if (!(bruto > 0)) return 1;
    const double dez = std::pow(10.0, std::floor(std::log10(bruto)));
    // The raw width lies between one and ten times `dez`, so the 10 catches what is above 5. The
    // floor of 1 keeps marks on whole numbers, since both patch counts and steps are counted in
    // units.
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * dez >= bruto) return std::max(1.0, m * dez);
    // Only rounding in the logarithm or the power could lead here.
    return 10 * dez;
}

// About `quantas` round divisions of [0, b], as fine as b asks: 1, 2 or 5 times a power of ten.
double passo_fino(double b, int quantas) {
    const double bruto = b / quantas;
    const double dez = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * dez >= bruto * (1 - 1e-12)) return m * dez;
    return 10 * dez;
}

// A grid value in per cent as a reader writes it: 0.5%, 1%, 2.5%.
std::string por_cento_da_grade(double v) {
    return num(std::round(v * 1e6) / 1e6, "%g") + "%";
}

struct escala {
    double de, ate, px_de, px_ate;
    // On a log scale, equal ratios lie equally apart (de and ate then above 0).
    bool log = false;
    double operator()(double v) const {
        if (log)
            return px_de + (std::log10(v) - std::log10(de)) / (std::log10(ate) - std::log10(de)) *
                               (px_ate - px_de);
        return px_de + (v - de) / (ate - de) * (px_ate - px_de);
    }
};

// The line's look per end: colour, dash, marker.
struct serie {
    // Does double duty: it is written out as the class of the SVG elements, and marcador()
    // compares it to choose the shape.
    const char *classe;
    const char *nome;
    // Held as a string of its own, because cor() returns a temporary that a bare pointer would
    // outlive.
    std::string cor;
    const char *traco; // stroke-dasharray, or "" for solid
};

// One SVG element: its attributes in the order given, then closed at once or around its content.
class elemento {
  public:
    explicit elemento(const char *nome) : nome_(nome), s_("<" + std::string(nome)) {}
    elemento &a(const char *atributo, const std::string &valor) {
        s_ += std::string(" ") + atributo + "=\"" + valor + "\"";
        return *this;
    }
    // A length or a coordinate, to two decimals.
    elemento &a(const char *atributo, double valor) { return a(atributo, num(valor)); }
    // Attributes as they are written (a look several elements share).
    elemento &mais(const std::string &atributos) {
        s_ += atributos;
        return *this;
    }
    std::string vazio() const { return s_ + "/>"; }
    std::string abre() const { return s_ + ">"; }
    std::string com(const std::string &conteudo) const {
        return abre() + conteudo + "</" + nome_ + ">";
    }

  private:
    std::string nome_;
    std::string s_;
};

// A line's dash, or nothing for a solid one.
std::string tracejado(const char *traco) {
    return *traco != '\0' ? " stroke-dasharray=\"" + std::string(traco) + "\"" : "";
}

std::string marcador(const char *classe, double x, double y, int manchas, const std::string &c) {
    // The legend's markers carry no count, so that a reader of the data finds only the chart's.
    elemento g("g");
    if (manchas < 0)
        g.a("class", "amostra " + std::string(classe));
    else
        g.a("class", "marker " + std::string(classe)).a("data-patches", std::to_string(manchas));
    g.a("transform", "translate(" + num(x) + " " + num(y) + ")");
    const std::string pinta = " fill=\"" + c + "\" stroke=\"#ffffff\" stroke-width=\"1\"";
    const std::string forma =
        std::string(classe) == "parou" ? elemento("rect")
                                             .a("x", "-4")
                                             .a("y", "-4")
                                             .a("width", "8")
                                             .a("height", "8")
                                             .mais(pinta)
                                             .vazio()
        : std::string(classe) == "ciclo"
            ? elemento("path").a("d", "M0 -5.5L5 3.5L-5 3.5Z").mais(pinta).vazio()
            : elemento("circle").a("r", "4.5").mais(pinta).vazio();
    return g.com(forma) + "\n";
}

std::string texto(double x, double y, const std::string &t, const std::string &extra = "") {
    return elemento("text").a("x", x).a("y", y).mais(extra).com(t) + "\n";
}

// A line from (x1, y1) to (x2, y2), its look as written.
std::string linha_reta(double x1, double y1, double x2, double y2, const std::string &aspecto,
                       const std::string &antes = "") {
    return elemento("line")
        .mais(antes)
        .a("x1", x1)
        .a("y1", y1)
        .a("x2", x2)
        .a("y2", y2)
        .mais(aspecto)
        .vazio();
}

// Where the chart's figures go: the columns' scale, both panels' and their grid's step.
struct escalas {
    double menor, maior; // the counts swept
    escala ex, ey1, eyc, ey2;
    double passoc, topoc; // the cycles' grid step and top share (0 to 1)
    bool coberto;         // the x axis is the covered share (per cent), not the patch count
    bool log;             // the patch counts on a log axis
    double x300;          // where the program's count lies on it, or NAN
    double teto;          // the highest median of the lower panel (0 when no walk arrived)
    double passo2;        // the lower panel's grid step
    double topo2;         // and its top value
};

// Whether the patch counts go on a log axis: counts not evenly spaced (a geometric series, or a
// list), from 1 up, the last at least ten times the first, where a linear axis would crowd the
// small counts together at its left.
bool logaritmico(const std::vector<grafico_manchas::contagem> &cs, bool coberto) {
    if (coberto || cs.size() < 3 || cs.front().manchas < 1 ||
        cs.back().manchas < 10 * cs.front().manchas)
        return false;
    for (std::size_t i = 2; i < cs.size(); i++)
        if (cs[i].manchas - cs[i - 1].manchas != cs[1].manchas - cs[0].manchas) return true;
    return false;
}

escalas escalas_de(const std::vector<grafico_manchas::contagem> &cs, bool coberto) {
    escalas e{};
    e.coberto = coberto;
    e.log = logaritmico(cs, coberto);
    e.x300 = NAN;
    for (const grafico_manchas::contagem &c : cs)
        if (coberto ? c.manchas <= 300 && 300 <= c.manchas_ate
                    : c.manchas <= 300 && cs.back().manchas_ate >= 300)
            e.x300 = coberto ? c.x : 300;
    // The x axis: the counts swept, a little room either side.
    e.menor = cs.empty() ? 0 : cs.front().x;
    e.maior = cs.empty() ? 1 : cs.back().x;
    for (const grafico_manchas::contagem &c : cs) {
        e.menor = std::min(e.menor, c.x);
        e.maior = std::max(e.maior, c.x);
    }
    if (e.log) {
        const double folga = (std::log10(e.maior) - std::log10(e.menor)) * 0.02;
        e.ex = escala{e.menor / std::pow(10.0, folga), e.maior * std::pow(10.0, folga), kEsquerda,
                      kDireita, true};
    } else {
        const double folga = std::max(1.0, (e.maior - e.menor) * 0.02);
        e.ex = escala{e.menor - folga, e.maior + folga, kEsquerda, kDireita};
    }
    e.ey1 = escala{0, 1, kBase1, kTopo1};
    double ciclos = 0;
    for (const grafico_manchas::contagem &c : cs)
        ciclos = std::max({ciclos, c.ciclaram.alto, c.ciclaram.com_ic ? c.ciclaram.ic_alto : 0.0});
    // In per cent, so that the grid reads 0.5%, 1%, 2%; at least 1% when nothing cycles.
    e.passoc = passo_fino(std::max(ciclos * 100, 1.0), 4) / 100;
    e.topoc = std::ceil(std::max(ciclos, 0.01) / e.passoc - 1e-9) * e.passoc;
    e.eyc = escala{0, e.topoc, kBaseC, kTopoC};
    e.teto = 0;
    for (const grafico_manchas::contagem &c : cs)
        if (c.chegadas > 0) e.teto = std::max({e.teto, c.mediana, c.medianas.alto});
    e.passo2 = passo_redondo(0, std::max(e.teto, 1.0), 4);
    e.topo2 = std::max(e.passo2, std::ceil(e.teto / e.passo2) * e.passo2);
    e.ey2 = escala{0, e.topo2, kBase2, kTopo2};
    return e;
}

// The three ends, each with its line's look.
struct series {
    serie fins[3];
    series()
        : fins{
              {"chegou", "arrived at the target", cor(mapa::viridis[kEntradaChegou]), ""},
              {"parou", "stopped for good", cor(mapa::cor_parou), "7 4"},
              {"ciclo", "cycles (walks for ever)", cor(mapa::cor_ciclo), "2 3"},
          } {}
};

const grafico_manchas::faixa &figura(const grafico_manchas::contagem &c, int i) {
    return i == 0 ? c.chegaram : i == 1 ? c.pararam : c.ciclaram;
}

// Where a point stands on the patch counts: its count, or the middle of the counts it joins.
double onde(const grafico_manchas::contagem &c) {
    return (c.manchas + c.manchas_ate) / 2.0;
}

// Whether the points join several counts each (past MAXIMO_DE_PONTOS counts).
bool juntas(const std::vector<grafico_manchas::contagem> &cs) {
    return !cs.empty() && cs.front().manchas_ate != cs.front().manchas;
}

// The document's opening: its size, fonts, which spread it shows, its title and description,
// and the white ground.
std::string abertura(bool percentis, const std::string &espalha) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += elemento("svg")
             .a("xmlns", "http://www.w3.org/2000/svg")
             .a("width", num(kLargura, "%.0f"))
             .a("height", num(kAltura, "%.0f"))
             .a("viewBox", "0 0 " + num(kLargura, "%.0f") + " " + num(kAltura, "%.0f"))
             .a("font-family", "DejaVu Sans, Liberation Sans, Arial, sans-serif")
             .a("font-size", "12")
             .a("data-spread", percentis ? "percentiles" : "range")
             .abre() +
         "\n";
    s += elemento("title").com("How the robot's walks end as the vegetation thickens") + "\n";
    s += elemento("desc").com(
             "For each number of vegetation patches in the world: the share of walks that "
             "arrived, stopped for good or cycle, as the mean over the worlds with their " +
             espalha +
             " as a band, and the median steps of the arrivals. Hover a count for its figures.") +
         "\n";
    s +=
        elemento("rect").a("width", "100%").a("height", "100%").a("fill", "#ffffff").vazio() + "\n";
    return s;
}

// A whole number with thousands apart: 3,600.
std::string milhares(std::uint64_t n) {
    std::string d = std::to_string(n), s;
    for (std::size_t i = 0; i < d.size(); i++) {
        if (i > 0 && (d.size() - i) % 3 == 0) s += ',';
        s += d[i];
    }
    return s;
}

// The counts swept, as a reader would say them: "0, 300 and 600", "0 to 1,500 by 50".
std::string contagens_ditas(const std::vector<grafico_manchas::contagem> &cs) {
    if (cs.empty()) return "";
    const auto m = [&](std::size_t i) {
        return milhares(static_cast<std::uint64_t>(cs[i].manchas));
    };
    if (cs.size() <= 6) {
        std::string s;
        for (std::size_t i = 0; i < cs.size(); i++)
            s += (i == 0 ? "" : i + 1 == cs.size() ? " and " : ", ") + m(i);
        return s;
    }
    const int passo = cs[1].manchas - cs[0].manchas;
    bool igual = true;
    for (std::size_t i = 1; i < cs.size(); i++)
        igual = igual && cs[i].manchas - cs[i - 1].manchas == passo;
    return m(0) + " to " + m(cs.size() - 1) +
           (igual ? " by " + milhares(static_cast<std::uint64_t>(passo)) : "");
}

// What was swept, from the plan: what varied over which grid, and from or toward what.
std::string o_que_variou(const varredura::plano &p) {
    const std::string partida = "(" + std::to_string(p.xi) + ", " + std::to_string(p.yi) + ")";
    const std::string alvo = "(" + std::to_string(p.xf) + ", " + std::to_string(p.yf) + ")";
    const std::string grade =
        " at stride " + std::to_string(p.passo) + " (" + milhares(p.pontos()) + " a world)";
    switch (p.o_que) {
    case varredura::varia::alvo:
        return "Every target" + grade + " from the start " + partida;
    case varredura::varia::partida:
        return "Every start" + grade + " toward the target " + alvo;
    case varredura::varia::pares:
        return milhares(p.n_pares) + " random start\u2013target pairs a world, " +
               std::to_string(p.distancia_a) + " to " + std::to_string(p.distancia_b) +
               " cells apart";
    case varredura::varia::nenhum:
        break;
    }
    return "One walk from " + partida + " to " + alvo + " in each world";
}

// The heading, the caption (what was swept, the worlds, the counts, the version), and the legend
// of the ends, the bands and the program's count.
std::string legenda(unsigned s_menor, unsigned s_maior,
                    const std::vector<grafico_manchas::contagem> &cs, const series &se,
                    const std::string &espalha, bool com_300, bool com_ic,
                    const varredura::plano *plano) {
    std::uint64_t mundos_por = 0, caminhadas_por = 0;
    // Where counts are joined, a point's worlds are those of several counts, each of every seed.
    const bool juntos = juntas(cs);
    std::uint64_t por_ponto = 1;
    if (!cs.empty()) {
        mundos_por = juntos ? static_cast<std::uint64_t>(s_maior) - s_menor + 1 : cs.front().mundos;
        caminhadas_por = cs.front().caminhadas / std::max<std::uint64_t>(1, cs.front().mundos);
        por_ponto = cs.front().mundos / std::max<std::uint64_t>(1, mundos_por);
    }
    std::string s =
        texto(kEsquerda, 24, "How the robot\u2019s walks end as the vegetation thickens",
              " font-size=\"17\" font-weight=\"bold\"");
    std::string sementes =
        s_menor == s_maior ? "seed " + std::to_string(s_menor)
                           : "seeds " + std::to_string(s_menor) + " to " + std::to_string(s_maior);
    // Some of a sweep's seeds, as a table of them holds them.
    if (plano != nullptr && plano->sementes_lista) {
        const std::vector<unsigned> &l = *plano->sementes_lista;
        sementes = "seeds ";
        if (l.size() <= 6) {
            for (std::size_t i = 0; i < l.size(); i++)
                sementes += (i == 0              ? ""
                             : i + 1 == l.size() ? " and "
                                                 : ", ") +
                            std::to_string(l[i]);
        } else {
            sementes += std::to_string(l.size()) + " from " + std::to_string(l.front()) + " to " +
                        std::to_string(l.back());
        }
    }
    const std::string nota = " font-size=\"12\" fill=\"#333333\" class=\"legenda-do-grafico\"";
    s += texto(kEsquerda, 42,
               (plano != nullptr ? o_que_variou(*plano) + "; " : std::string()) +
                   milhares(caminhadas_por) + (caminhadas_por == 1 ? " walk" : " walks") +
                   " in each of " + milhares(mundos_por) +
                   (mundos_por == 1 ? " world" : " worlds") + " (" + sementes + ")",
               nota);
    s += texto(kEsquerda, 58,
               (juntos
                    ? "at every patch count, " + std::to_string(cs.size()) + " points of " +
                          std::to_string(por_ponto) + " counts each" +
                          (cs.back().mundos < cs.front().mundos ? ", the last of fewer" : "") +
                          " (" + milhares(static_cast<std::uint64_t>(cs.front().manchas)) + " to " +
                          milhares(static_cast<std::uint64_t>(cs.back().manchas_ate)) + ")"
                    : "at each of " + std::to_string(cs.size()) + " patch counts (" +
                          contagens_ditas(cs) + ")") +
                   ", " + milhares(caminhadas_por * mundos_por) +
                   (caminhadas_por * mundos_por == 1 ? " walk" : " walks") +
                   " a count; drawn by quelvanos-sweep " QUELVANOS_VERSION_DO_GRAFICO,
               nota);
    double lx = kEsquerda;
    for (const serie &e : se.fins) {
        s += elemento("g").a("class", "legenda " + std::string(e.classe)).abre();
        s += elemento("line")
                 .a("x1", lx)
                 .a("y1", "80")
                 .a("x2", lx + 34)
                 .a("y2", "80")
                 .a("stroke", e.cor)
                 .a("stroke-width", "2.5")
                 .mais(tracejado(e.traco))
                 .vazio();
        s += marcador(e.classe, lx + 17, 80, -1, e.cor);
        s += texto(lx + 40, 84, e.nome);
        s += "</g>\n";
        lx += 46 + 7.2 * static_cast<double>(std::string(e.nome).size());
    }
    // The bands' swatches in grey: each end's bands are in its own colour.
    s += elemento("g").a("class", "legenda banda").abre();
    s += elemento("rect")
             .a("x", kEsquerda)
             .a("y", "92")
             .a("width", "34")
             .a("height", "12")
             .a("fill", "#444444")
             .a("fill-opacity", kBandaClara)
             .vazio();
    s += texto(kEsquerda + 40, 102, "light band: " + espalha + " across the worlds");
    s += "</g>\n";
    if (com_ic) {
        s += elemento("g").a("class", "legenda intervalo").abre();
        s += elemento("rect")
                 .a("x", kEsquerda)
                 .a("y", "108")
                 .a("width", "34")
                 .a("height", "8")
                 .a("fill", "#444444")
                 .a("fill-opacity", kBandaEscura)
                 .vazio();
        s += texto(kEsquerda + 40, 116,
                   "dark band: 95 % confidence interval of the mean (Student\u2019s t over the "
                   "worlds); line: the mean");
        s += "</g>\n";
    }
    if (com_300) {
        s += elemento("line")
                 .a("x1", kEsquerda + 462)
                 .a("y1", "90")
                 .a("x2", kEsquerda + 462)
                 .a("y2", "106")
                 .mais(" stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"")
                 .vazio();
        s += texto(kEsquerda + 470, 102, "dashed: 300 patches, the default");
    }
    return s;
}

// The x axis's marks: every count swept when they are few, else round values with the first and
// the last count among them (and no round mark crowding either).
std::vector<double> marcas_x(const std::vector<grafico_manchas::contagem> &cs, const escalas &e) {
    std::vector<double> v;
    if (cs.size() <= 12) {
        for (const grafico_manchas::contagem &c : cs)
            v.push_back(c.x);
        return v;
    }
    if (e.log) {
        // 1, 2 and 5 times each power of ten between, none crowding the first or the last.
        const double perto = (std::log10(e.maior) - std::log10(e.menor)) * 0.07;
        v.push_back(e.menor);
        for (int potencia = 0; std::pow(10.0, potencia) <= e.maior; potencia++)
            for (const double m : {1.0, 2.0, 5.0}) {
                const double x = m * std::pow(10.0, potencia);
                if (std::log10(x) - std::log10(e.menor) > perto &&
                    std::log10(e.maior) - std::log10(x) > perto)
                    v.push_back(x);
            }
        v.push_back(e.maior);
        return v;
    }
    const double passo = passo_redondo(e.menor, e.maior, 8);
    const double perto = (e.maior - e.menor) * 0.07;
    v.push_back(e.menor);
    // Whole multiples of the step, so that no mark reads "-0" or drifts by adding.
    for (long k = static_cast<long>(std::ceil(e.menor / passo));
         static_cast<double>(k) * passo <= e.maior; k++) {
        const double x = static_cast<double>(k) * passo + 0.0;
        if (x - e.menor > perto && e.maior - x > perto) v.push_back(x);
    }
    v.push_back(e.maior);
    return v;
}

// A horizontal grid line with its value at the left.
std::string grade(const char *classe, double y, const std::string &valor,
                  const std::string &rotulo) {
    return linha_reta(kEsquerda, y, kDireita, y, " stroke=\"#e4e4e4\" stroke-width=\"1\"",
                      std::string(" class=\"") + classe + "\" data-value=\"" + valor + "\"") +
           "\n" + texto(kEsquerda - 6, y + 4, rotulo, " text-anchor=\"end\"");
}

// A panel's name along its left side.
std::string nome_do_painel(const char *nome, double topo, double base) {
    return texto(0, 0, nome,
                 " text-anchor=\"middle\" font-size=\"13\" transform=\"translate(22 " +
                     num((topo + base) / 2) + ") rotate(-90)\"");
}

// The three panels' frames, grids and axes, their titles, and the program's count marked.
std::string eixos(const std::vector<grafico_manchas::contagem> &cs, const escalas &e,
                  const std::string &espalha, bool com_300) {
    const std::pair<double, double> paineis[3] = {
        {kTopo1, kBase1}, {kTopoC, kBaseC}, {kTopo2, kBase2}};
    std::string s;
    for (const auto &[topo, base] : paineis)
        s += elemento("rect")
                 .a("x", kEsquerda)
                 .a("y", topo)
                 .a("width", kDireita - kEsquerda)
                 .a("height", base - topo)
                 .mais(" fill=\"none\" stroke=\"#888888\" stroke-width=\"1\"")
                 .vazio() +
             "\n";
    for (int v = 0; v <= 100; v += 20)
        s += grade("grid-y1", e.ey1(v / 100.0), std::to_string(v), std::to_string(v) + "%");
    const int linhasc = static_cast<int>(std::lround(e.topoc / e.passoc));
    for (int k = 0; k <= linhasc; k++) {
        const double v = k * e.passoc * 100;
        s += grade("grid-yc", e.eyc(k * e.passoc), num(std::round(v * 1e6) / 1e6, "%g"),
                   por_cento_da_grade(v));
    }
    const int linhas2 = static_cast<int>(std::lround(e.topo2 / e.passo2));
    for (int k = 0; k <= linhas2; k++) {
        const double v = k * e.passo2;
        s += grade("grid-y2", e.ey2(v), num(v, "%.0f"), num(v, "%.0f"));
    }
    for (const double v : marcas_x(cs, e)) {
        const double x = e.ex(v);
        const std::string valor = e.coberto ? num(v, "%.4f") : num(v, "%.0f");
        for (const auto &[topo, base] : paineis)
            s += linha_reta(x, base, x, base + 5, " stroke=\"#888888\" stroke-width=\"1\"",
                            " class=\"tick-x\" data-value=\"" + valor + "\"") +
                 "\n";
        const std::string rotulo =
            !e.coberto ? num(v, "%.0f")
                       : (std::floor(v) == v ? num(v, "%.0f") : num(v, "%.1f")) + "%";
        s += texto(x, kBase2 + 19, rotulo, " text-anchor=\"middle\"");
    }
    s += texto((kEsquerda + kDireita) / 2, kBase2 + 44,
               e.coberto ? "ground covered: the share of the 600 \u00d7 600 cells denser than bare "
                           "ground, the mean over each count\u2019s worlds"
                         : std::string("vegetation patches in the 600 \u00d7 600 world "
                                       "(squares of up to 27 \u00d7 27 cells, density 1 to 7)") +
                               (e.log ? ", on a log scale" : ""),
               " text-anchor=\"middle\" font-size=\"13\"");
    s += nome_do_painel("share of the walks", kTopo1, kBase1);
    s += nome_do_painel("cycles", kTopoC, kBaseC);
    s += nome_do_painel("median steps", kTopo2, kBase2);
    const std::string nota = " font-size=\"11\" fill=\"#333333\" class=\"titulo-do-painel\"";
    s += texto(kEsquerda, kTopoC - kAcimaDoPainel,
               "walks that cycle for ever, on a scale of their own (the same share of the walks "
               "as above)",
               nota);
    s += texto(kEsquerda, kTopo2 - kAcimaDoPainel - 13,
               "median steps of the walks that arrive (the others are not counted, so targets "
               "that stop reaching drop out)",
               nota);
    s += texto(kEsquerda, kTopo2 - kAcimaDoPainel,
               "a step is 5 cells across, 4 up or down, or 3 and 3 on a diagonal; band: the "
               "worlds\u2019 own medians, " +
                   espalha,
               nota);
    if (com_300) {
        const double x = e.ex(e.x300);
        for (const auto &[topo, base] : paineis)
            s += linha_reta(x, topo, x, base,
                            " stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"",
                            " class=\"programa\"") +
                 "\n";
    }
    return s;
}

// The points of the counts i to j - 1, each at its column and the figure's height.
template <class Valor>
std::string pontos_de(const std::vector<grafico_manchas::contagem> &cs, std::size_t i,
                      std::size_t j, const escala &ex, const escala &ey, const Valor &valor,
                      bool de_volta = false) {
    std::string pontos;
    if (de_volta)
        for (std::size_t k = j; k-- > i;)
            pontos += num(ex(cs[k].x)) + "," + num(ey(valor(cs[k]))) + " ";
    else
        for (std::size_t k = i; k < j; k++)
            pontos += num(ex(cs[k].x)) + "," + num(ey(valor(cs[k]))) + " ";
    return pontos;
}

// Each run of counts that have the figure, as [i, j).
template <class Tem, class Faz>
void cada_trecho(const std::vector<grafico_manchas::contagem> &cs, const Tem &tem, const Faz &faz) {
    std::size_t i = 0;
    while (i < cs.size()) {
        if (!tem(cs[i])) {
            i++;
            continue;
        }
        std::size_t j = i;
        while (j < cs.size() && tem(cs[j]))
            j++;
        faz(i, j);
        i = j;
    }
}

// A figure's spread as bands, one polygon per run of counts that have it.
template <class Baixo, class Alto, class Tem>
std::string banda(const std::vector<grafico_manchas::contagem> &cs, const std::string &classe,
                  const std::string &c, const escala &ex, const escala &ey, const Baixo &baixo,
                  const Alto &alto, const Tem &tem, const char *opacidade = kBandaClara) {
    std::string s;
    cada_trecho(cs, tem, [&](std::size_t i, std::size_t j) {
        std::string pontos =
            pontos_de(cs, i, j, ex, ey, alto) + pontos_de(cs, i, j, ex, ey, baixo, true);
        pontos.pop_back();
        s += elemento("polygon")
                 .a("class", "banda " + classe)
                 .a("points", pontos)
                 .a("fill", c)
                 .a("fill-opacity", opacidade)
                 .a("stroke", "none")
                 .vazio() +
             "\n";
    });
    return s;
}

// A figure's mean as lines, one per run of counts that have it.
template <class Valor, class Tem>
std::string linha(const std::vector<grafico_manchas::contagem> &cs, const serie &e,
                  const escala &ex, const escala &ey, const Valor &valor, const Tem &tem) {
    std::string s;
    cada_trecho(cs, tem, [&](std::size_t i, std::size_t j) {
        std::string pontos = pontos_de(cs, i, j, ex, ey, valor);
        pontos.pop_back();
        s += elemento("polyline")
                 .a("class", "linha " + std::string(e.classe))
                 .a("points", pontos)
                 .a("fill", "none")
                 .a("stroke", e.cor)
                 .a("stroke-width", "2.5")
                 .mais(tracejado(e.traco))
                 .a("stroke-linejoin", "round")
                 .vazio() +
             "\n";
    });
    return s;
}

// Bands, then lines, then markers, so that no band hides a line.
std::string figuras(const std::vector<grafico_manchas::contagem> &cs, const series &se,
                    const escalas &e) {
    const auto sempre = [](const grafico_manchas::contagem &) { return true; };
    const auto com_chegada = [](const grafico_manchas::contagem &c) { return c.chegadas > 0; };
    std::string s;
    for (int i = 0; i < 3; i++)
        s += banda(
            cs, se.fins[i].classe, se.fins[i].cor, e.ex, i == 2 ? e.eyc : e.ey1,
            [&](const grafico_manchas::contagem &c) { return figura(c, i).baixo; },
            [&](const grafico_manchas::contagem &c) { return figura(c, i).alto; }, sempre);
    const auto com_ic = [](const grafico_manchas::contagem &c) { return c.chegaram.com_ic; };
    for (int i = 0; i < 3; i++)
        s += banda(
            cs, "intervalo " + std::string(se.fins[i].classe), se.fins[i].cor, e.ex,
            i == 2 ? e.eyc : e.ey1,
            [&](const grafico_manchas::contagem &c) { return figura(c, i).ic_baixo; },
            [&](const grafico_manchas::contagem &c) { return figura(c, i).ic_alto; }, com_ic,
            kBandaEscura);
    s += banda(
        cs, "mediana", se.fins[0].cor, e.ex, e.ey2,
        [](const grafico_manchas::contagem &c) { return c.medianas.baixo; },
        [](const grafico_manchas::contagem &c) { return c.medianas.alto; }, com_chegada);
    for (int i = 0; i < 3; i++)
        s += linha(
            cs, se.fins[i], e.ex, i == 2 ? e.eyc : e.ey1,
            [&](const grafico_manchas::contagem &c) { return figura(c, i).media; }, sempre);
    serie mediana_serie = se.fins[0];
    mediana_serie.classe = "mediana";
    s += linha(
        cs, mediana_serie, e.ex, e.ey2,
        [](const grafico_manchas::contagem &c) { return c.mediana; }, com_chegada);
    for (const grafico_manchas::contagem &c : cs) {
        for (int i = 0; i < 3; i++)
            s += marcador(se.fins[i].classe, e.ex(c.x),
                          (i == 2 ? e.eyc : e.ey1)(figura(c, i).media), c.manchas, se.fins[i].cor);
        if (c.chegadas > 0)
            s += marcador("mediana", e.ex(c.x), e.ey2(c.mediana), c.manchas, se.fins[0].cor);
    }
    if (e.teto == 0)
        s += texto((kEsquerda + kDireita) / 2, (kTopo2 + kBase2) / 2 + 4,
                   "no walk arrived at any count", " text-anchor=\"middle\" fill=\"#333333\"");
    return s;
}

// Each count's column: its figures as a title (shown on hover) and as data for the page.
std::string colunas(const std::vector<grafico_manchas::contagem> &cs, const escala &ex) {
    std::string s;
    for (std::size_t i = 0; i < cs.size(); i++) {
        const grafico_manchas::contagem &c = cs[i];
        const double x = ex(c.x);
        const double antes = i == 0 ? kEsquerda : (ex(cs[i - 1].x) + x) / 2;
        const double depois = i + 1 == cs.size() ? kDireita : (ex(cs[i + 1].x) + x) / 2;
        std::string titulo =
            (c.manchas_ate == c.manchas
                 ? std::to_string(c.manchas)
                 : std::to_string(c.manchas) + " to " + std::to_string(c.manchas_ate)) +
            " patches (" + por_cento(c.coberto.media) + " of the ground covered), " +
            std::to_string(c.mundos) + (c.mundos == 1 ? " world, " : " worlds, ") +
            std::to_string(c.caminhadas) + (c.caminhadas == 1 ? " walk" : " walks");
        const char *nomes[3] = {"arrived", "stopped", "cycles"};
        for (int k = 0; k < 3; k++) {
            const grafico_manchas::faixa &f = figura(c, k);
            titulo += std::string("\n") + nomes[k] + " " + por_cento(f.media) +
                      (f.com_ic ? " (95 % interval " + por_cento(f.ic_baixo) + " to " +
                                      por_cento(f.ic_alto) + ";"
                                : " (") +
                      " worlds " + por_cento(f.baixo) + " to " + por_cento(f.alto) + ")";
        }
        titulo += c.chegadas > 0 ? "\nmedian steps of the arrivals " + inteiro(c.mediana) +
                                       " (worlds' medians " + inteiro(c.medianas.baixo) + " to " +
                                       inteiro(c.medianas.alto) + ")"
                                 : std::string("\nno arrival");
        elemento g("g");
        g.a("class", "count").a("data-patches", std::to_string(c.manchas));
        if (juntas(cs)) g.a("data-patches-to", std::to_string(c.manchas_ate));
        g.a("data-worlds", std::to_string(c.mundos)).a("data-walks", std::to_string(c.caminhadas));
        const char *chaves[3] = {"arrived", "stopped", "cycles"};
        for (int k = 0; k < 3; k++) {
            const grafico_manchas::faixa &f = figura(c, k);
            const std::string chave = std::string("data-") + chaves[k];
            g.a(chave.c_str(), exato(f.media))
                .a((chave + "-spread-low").c_str(), exato(f.baixo))
                .a((chave + "-spread-high").c_str(), exato(f.alto));
            if (f.com_ic)
                g.a((chave + "-ci-low").c_str(), exato(f.ic_baixo))
                    .a((chave + "-ci-high").c_str(), exato(f.ic_alto));
        }
        g.a("data-arrivals", std::to_string(c.chegadas)).a("data-covered", exato(c.coberto.media));
        if (c.chegadas > 0)
            g.a("data-median-steps", exato(c.mediana))
                .a("data-median-steps-spread-low", exato(c.medianas.baixo))
                .a("data-median-steps-spread-high", exato(c.medianas.alto));
        s += g.com(elemento("title").com(titulo) + elemento("rect")
                                                       .a("x", antes)
                                                       .a("y", kTopo1)
                                                       .a("width", depois - antes)
                                                       .a("height", kBase2 - kTopo1)
                                                       .a("fill", "#ffffff")
                                                       .a("fill-opacity", "0")
                                                       .vazio()) +
             "\n";
    }
    return s;
}

} // namespace

// Keeps the sum of the counts in `passos` equal to `chegaram`, which the medians rely on.
void grafico_manchas::mundo::conta(const caminhada::desfecho &d) {
    caminhadas++;
    switch (d.como) {
    case caminhada::fim::chegou:
        chegaram++;
        passos[d.passos]++;
        break;
    case caminhada::fim::parou:
        pararam++;
        break;
    case caminhada::fim::ciclo:
        ciclaram++;
        break;
    // A walk still under way adds to `caminhadas` alone, so the three ends can sum to less than
    // the walks and their shares to less than 1.
    case caminhada::fim::andando:
        break;
    }
}

std::vector<grafico_manchas::mundo> grafico_manchas::vazios(const varredura::plano &p) {
    std::vector<mundo> v(static_cast<std::size_t>(p.mundos()));
    const std::uint64_t pontos = p.pontos();
    for (std::size_t w = 0; w < v.size(); w++) {
        v[w].manchas = p.manchas(w * pontos);
        v[w].semente = p.semente(w * pontos);
    }
    const std::vector<int> contagens = p.todas_as_contagens();
    std::map<unsigned, std::vector<double>> por_semente;
    for (mundo &m : v) {
        auto [onde, nova] = por_semente.try_emplace(m.semente);
        if (nova) onde->second = varredura::cobertura(m.semente, contagens);
        const auto k = std::lower_bound(contagens.begin(), contagens.end(), m.manchas);
        m.coberto = onde->second[static_cast<std::size_t>(k - contagens.begin())];
    }
    return v;
}

tabela_varredura::resumo grafico_manchas::resumo_de(const std::vector<mundo> &mundos, int manchas) {
    tabela_varredura::resumo r;
    std::map<long, std::uint64_t> todos;
    for (const mundo &m : mundos) {
        if (m.manchas != manchas) continue;
        r.caminhadas += m.caminhadas;
        r.chegaram += m.chegaram;
        r.pararam += m.pararam;
        r.ciclaram += m.ciclaram;
        for (const auto &[passos, quantos] : m.passos)
            todos[passos] += quantos;
    }
    std::vector<mundo> estes;
    for (const mundo &m : mundos)
        if (m.manchas == manchas) estes.push_back(m);
    bool percentis = false;
    const std::vector<contagem> cs = resume(estes, percentis);
    if (!cs.empty()) r.intervalos = intervalos(cs.front());
    if (r.chegaram == 0) {
        r.mediana = "none";
        return r;
    }
    // Whole or a half: the mean of two whole numbers.
    const double m = mediana(todos);
    r.mediana = std::floor(m) == m ? num(m, "%.0f") : num(std::floor(m), "%.0f") + ".5";
    return r;
}

namespace {

// P(|T| < t) for Student's t with whole degrees `v`, in closed form (a finite sum over powers of
// cos(atan(t / sqrt(v)))).
double t_dentro(double t, std::uint64_t v) {
    const double th = std::atan(t / std::sqrt(static_cast<double>(v)));
    const double c2 = std::cos(th) * std::cos(th);
    double termo = 1, soma = 1;
    if (v % 2 == 0) {
        for (std::uint64_t k = 2; k < v; k += 2) {
            termo *= c2 * static_cast<double>(k - 1) / static_cast<double>(k);
            soma += termo;
        }
        return std::sin(th) * soma;
    }
    if (v == 1) return 2 / std::acos(-1.0) * th;
    for (std::uint64_t k = 3; k < v; k += 2) {
        termo *= c2 * static_cast<double>(k - 1) / static_cast<double>(k);
        soma += termo;
    }
    return 2 / std::acos(-1.0) * (th + std::sin(th) * std::cos(th) * soma);
}

} // namespace

double grafico_manchas::t_95(std::uint64_t graus) {
    if (graus == 0) return 0;
    // Beyond this the sum grows long and t is the normal's 1.95996 to within a millionth.
    if (graus > 1000000) return 1.959963984540054;
    double a = 0, b = 64;
    for (int i = 0; i < 200 && b - a > 1e-13; i++) {
        const double m = (a + b) / 2;
        (t_dentro(m, graus) < 0.95 ? a : b) = m;
    }
    return (a + b) / 2;
}

void grafico_manchas::intervalo(const std::vector<double> &v, faixa &f, double menor,
                                double maior) {
    f.com_ic = v.size() >= 2;
    if (!f.com_ic) return;
    const double n = static_cast<double>(v.size());
    double quadrados = 0;
    for (const double x : v)
        quadrados += (x - f.media) * (x - f.media);
    const double meia = t_95(v.size() - 1) * std::sqrt(quadrados / (n - 1)) / std::sqrt(n);
    f.ic_baixo = std::clamp(f.media - meia, menor, maior);
    f.ic_alto = std::clamp(f.media + meia, menor, maior);
}

// Precondition: `v` is sorted in increasing order. For 10, 20, 30, 40 and p = 0.1 the position is
// 3 * 0.1 = 0.3, so the result is 10 + 0.3 * (20 - 10) = 13.
double grafico_manchas::quantil(const std::vector<double> &v, double p) {
    if (v.empty()) return 0;
    const double h = (static_cast<double>(v.size()) - 1) * p;
    const std::size_t i = static_cast<std::size_t>(std::floor(h));
    // Reached for p = 1 and for a single value, where there is no next value to interpolate
    // towards.
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (h - static_cast<double>(i)) * (v[i + 1] - v[i]);
}

// Walks the entries in increasing value, `antes` being how many items lie before the current one.
// For {3: 2, 7: 2} the ranks are 1 and 2: the first entry covers ranks 0 and 1 and sets `baixo` to
// 3, the second covers 2 and 3, and the result is (3 + 7) / 2 = 5.
double grafico_manchas::mediana(const std::map<long, std::uint64_t> &h) {
    std::uint64_t n = 0;
    for (const auto &[valor, quantos] : h)
        n += quantos;
    // Also keeps the unsigned n - 1 below from wrapping round.
    if (n == 0) return 0;
    // The values at ranks n / 2 and (n - 1) / 2 (from 0): the same one when n is odd.
    const std::uint64_t r_alto = n / 2, r_baixo = (n - 1) / 2;
    std::uint64_t antes = 0;
    double baixo = 0;
    for (const auto &[valor, quantos] : h) {
        // The low rank is tested before the high one because both may fall in the same entry, and
        // the return needs `baixo` already set.
        if (r_baixo >= antes && r_baixo < antes + quantos) baixo = static_cast<double>(valor);
        if (r_alto >= antes && r_alto < antes + quantos)
            return (baixo + static_cast<double>(valor)) / 2;
        antes += quantos;
    }
    // With n above 0 the high rank is less than n, so the loop returns before it runs out.
    return baixo;
}

std::vector<grafico_manchas::contagem> grafico_manchas::resume(const std::vector<mundo> &mundos,
                                                               bool &percentis) {
    std::map<int, std::vector<const mundo *>> por_contagem;
    for (const mundo &m : mundos)
        por_contagem[m.manchas].push_back(&m);
    percentis = !por_contagem.empty();
    for (const auto &[manchas, lista] : por_contagem)
        if (lista.size() < MUNDOS_PARA_PERCENTIS) percentis = false;
    const double p_baixo = percentis ? 0.1 : 0.0, p_alto = percentis ? 0.9 : 1.0;

    auto faixa_de = [&](std::vector<double> v, double maior) {
        faixa f;
        if (v.empty()) return f;
        std::sort(v.begin(), v.end());
        double soma = 0;
        for (const double x : v)
            soma += x;
        // Held within the values: a sum's rounding must not put the mean of equal shares (every
        // world of no patch is the same bare ground) a hair beside them.
        f.media = std::clamp(soma / static_cast<double>(v.size()), v.front(), v.back());
        f.baixo = quantil(v, p_baixo);
        f.alto = quantil(v, p_alto);
        intervalo(v, f, 0, maior);
        return f;
    };

    std::vector<contagem> r;
    for (const auto &[manchas, lista] : por_contagem) {
        contagem c;
        c.manchas = c.manchas_ate = manchas;
        c.mundos = lista.size();
        std::vector<double> chegaram, pararam, ciclaram, medianas, medios, cobertos;
        std::map<long, std::uint64_t> todos;
        for (const mundo *m : lista) {
            c.caminhadas += m->caminhadas;
            c.chegadas += m->chegaram;
            c.paradas += m->pararam;
            c.ciclos += m->ciclaram;
            const double n = m->caminhadas > 0 ? static_cast<double>(m->caminhadas) : 1.0;
            chegaram.push_back(static_cast<double>(m->chegaram) / n);
            pararam.push_back(static_cast<double>(m->pararam) / n);
            ciclaram.push_back(static_cast<double>(m->ciclaram) / n);
            cobertos.push_back(m->coberto);
            if (!m->passos.empty()) medianas.push_back(mediana(m->passos));
            double soma = 0;
            for (const auto &[passos, quantos] : m->passos) {
                todos[passos] += quantos;
                soma += static_cast<double>(passos) * static_cast<double>(quantos);
            }
            if (m->chegaram > 0) medios.push_back(soma / static_cast<double>(m->chegaram));
        }
        const double sem_teto = std::numeric_limits<double>::max();
        c.chegaram = faixa_de(chegaram, 1);
        c.pararam = faixa_de(pararam, 1);
        c.ciclaram = faixa_de(ciclaram, 1);
        c.mediana = mediana(todos);
        c.mundos_com_chegada = medianas.size();
        c.medianas = faixa_de(medianas, sem_teto);
        c.passos = faixa_de(medios, sem_teto);
        c.coberto = faixa_de(cobertos, 1);
        c.x = manchas;
        r.push_back(c);
    }
    return r;
}

std::string grafico_manchas::svg(const std::vector<mundo> &mundos, const varredura::plano *plano,
                                 eixo_x eixo) {
    bool percentis = false;
    std::vector<contagem> cs = resume(mundos, percentis);
    unsigned s_menor = 0, s_maior = 0;
    for (std::size_t i = 0; i < mundos.size(); i++) {
        s_menor = i == 0 ? mundos[i].semente : std::min(s_menor, mundos[i].semente);
        s_maior = i == 0 ? mundos[i].semente : std::max(s_maior, mundos[i].semente);
    }
    return svg(std::move(cs), percentis, s_menor, s_maior, plano, eixo);
}

std::string grafico_manchas::svg(std::vector<contagem> cs, bool percentis, unsigned s_menor,
                                 unsigned s_maior, const varredura::plano *plano, eixo_x eixo) {
    const bool coberto = eixo == eixo_x::coberto;
    for (contagem &c : cs)
        c.x = coberto ? c.coberto.media * 100 : onde(c);
    const series se;
    const escalas e = escalas_de(cs, coberto);
    const std::string espalha = percentis ? "10th to 90th percentile" : "lowest to highest";
    const bool com_300 = !std::isnan(e.x300);
    const bool com_ic = !cs.empty() && cs.front().chegaram.com_ic;
    return abertura(percentis, espalha) +
           legenda(s_menor, s_maior, cs, se, espalha, com_300, com_ic, plano) +
           eixos(cs, e, espalha, com_300) + figuras(cs, se, e) + colunas(cs, e.ex) + "</svg>\n";
}

namespace {

std::string em_por_cento(double v) {
    return num(v * 100.0, "%.2f");
}

// A share's or a mean's fields in summary.csv: the value, then its interval (empty when there is
// none).
std::string campos(const grafico_manchas::faixa &f, const char *formato, bool tem) {
    if (!tem) return ",,";
    return num(f.media, formato) + "," + (f.com_ic ? num(f.ic_baixo, formato) : "") + "," +
           (f.com_ic ? num(f.ic_alto, formato) : "");
}

} // namespace

namespace {

// A count's paired fields: the walks that arrive at it and at the count before, their median
// steps there and here; empty for the first count, or where pairs are not kept.
std::string pareadas(const grafico_manchas::contagem &c, const grafico_manchas::pares *p) {
    if (p == nullptr || !p->ativo()) return ",,";
    const auto k = p->por_contagem().find(c.manchas);
    if (k == p->por_contagem().end()) return ",,";
    const auto &par = k->second;
    if (par.caminhadas == 0) return "0,,";
    return std::to_string(par.caminhadas) + "," + inteiro(grafico_manchas::mediana(par.antes)) +
           "," + inteiro(grafico_manchas::mediana(par.agora));
}

} // namespace

std::string grafico_manchas::intervalos(const contagem &c) {
    if (!c.chegaram.com_ic) return "";
    const auto parte = [](const char *nome, const faixa &f) {
        return std::string(nome) + " " + em_por_cento(f.media) + " % (" + em_por_cento(f.ic_baixo) +
               " to " + em_por_cento(f.ic_alto) + ")";
    };
    std::string s = "over the " + std::to_string(c.mundos) +
                    " worlds, mean and 95 % interval: " + parte("arrived", c.chegaram) + ", " +
                    parte("stopped", c.pararam) + ", " + parte("cycles", c.ciclaram);
    if (c.passos.com_ic)
        s += ", mean steps of the arrivals " + num(c.passos.media) + " (" + num(c.passos.ic_baixo) +
             " to " + num(c.passos.ic_alto) + ")";
    return s;
}

namespace {

// The header after `patches` (and, for several rules, `rule`).
const char *const kColunasDoSumario =
    "worlds,walks,arrived,stopped,cycles,"
    "arrived_share,arrived_share_ci_low,arrived_share_ci_high,"
    "stopped_share,stopped_share_ci_low,stopped_share_ci_high,"
    "cycles_share,cycles_share_ci_low,cycles_share_ci_high,"
    "median_steps,worlds_with_arrivals,"
    "mean_steps,mean_steps_ci_low,mean_steps_ci_high,"
    "covered_share,covered_share_ci_low,covered_share_ci_high,"
    "paired_walks,paired_median_steps_before,paired_median_steps\n";

// A count's fields after `patches` (and `rule`).
std::string do_sumario(const grafico_manchas::contagem &c, const grafico_manchas::pares *pareados) {
    return std::to_string(c.mundos) + "," + std::to_string(c.caminhadas) + "," +
           std::to_string(c.chegadas) + "," + std::to_string(c.paradas) + "," +
           std::to_string(c.ciclos) + "," + campos(c.chegaram, "%.6f", true) + "," +
           campos(c.pararam, "%.6f", true) + "," + campos(c.ciclaram, "%.6f", true) + "," +
           (c.chegadas > 0 ? inteiro(c.mediana) : "") + "," + std::to_string(c.mundos_com_chegada) +
           "," + campos(c.passos, "%.4f", c.mundos_com_chegada > 0) + "," +
           campos(c.coberto, "%.6f", true) + "," + pareadas(c, pareados) + "\n";
}

} // namespace

std::string grafico_manchas::sumario_csv(const std::vector<contagem> &cs, const pares *pareados) {
    std::string s = std::string("patches,") + kColunasDoSumario;
    for (const contagem &c : cs)
        s += std::to_string(c.manchas) + "," + do_sumario(c, pareados);
    return s;
}

std::string grafico_manchas::sumario_csv(const std::vector<da_regra> &regras) {
    std::string s = std::string("patches,rule,") + kColunasDoSumario;
    // Every rule walked the same worlds, so each has the same counts in the same order.
    const std::size_t n = regras.empty() ? 0 : regras.front().contagens.size();
    for (std::size_t i = 0; i < n; i++)
        for (const da_regra &r : regras) {
            if (i >= r.contagens.size()) continue;
            const contagem &c = r.contagens[i];
            s += std::to_string(c.manchas) + "," + r.campo + "," + do_sumario(c, r.pareados);
        }
    return s;
}

namespace {

// The mean, the spread and the mean's interval of values given as a histogram (value -> how
// many), exactly as of the sorted values themselves: summed one by one in increasing order, the
// quantiles between the two nearest by rank, the interval as intervalo() takes it.
grafico_manchas::faixa faixa_do_histograma(const std::map<double, std::uint64_t> &h, double p_baixo,
                                           double p_alto, double maior) {
    grafico_manchas::faixa f;
    std::uint64_t n = 0;
    double soma = 0;
    for (const auto &[valor, quantos] : h) {
        n += quantos;
        for (std::uint64_t k = 0; k < quantos; k++)
            soma += valor;
    }
    if (n == 0) return f;
    const double primeiro = h.begin()->first, ultimo = h.rbegin()->first;
    // Held within the values: a sum's rounding must not put the mean of equal shares (every
    // world of no patch is the same bare ground) a hair beside them.
    f.media = std::clamp(soma / static_cast<double>(n), primeiro, ultimo);
    // The value of rank r (from 0).
    const auto de_posto = [&h](std::uint64_t r) {
        std::uint64_t antes = 0;
        for (const auto &[valor, quantos] : h) {
            if (r < antes + quantos) return valor;
            antes += quantos;
        }
        return h.rbegin()->first;
    };
    const auto quantil = [&](double p) {
        const double alt = (static_cast<double>(n) - 1) * p;
        const auto i = static_cast<std::uint64_t>(std::floor(alt));
        if (i + 1 >= n) return ultimo;
        const double a = de_posto(i), b = de_posto(i + 1);
        return a + (alt - static_cast<double>(i)) * (b - a);
    };
    f.baixo = quantil(p_baixo);
    f.alto = quantil(p_alto);
    f.com_ic = n >= 2;
    if (f.com_ic) {
        double quadrados = 0;
        for (const auto &[valor, quantos] : h)
            for (std::uint64_t k = 0; k < quantos; k++)
                quadrados += (valor - f.media) * (valor - f.media);
        const double meia = grafico_manchas::t_95(n - 1) *
                            std::sqrt(quadrados / (static_cast<double>(n) - 1)) /
                            std::sqrt(static_cast<double>(n));
        f.ic_baixo = std::clamp(f.media - meia, 0.0, maior);
        f.ic_alto = std::clamp(f.media + meia, 0.0, maior);
    }
    return f;
}

// Seeds times counts past which the covered shares are drawn world by world as each opens, not
// kept from the start (512 KB): the chart's memory must not grow with the worlds.
constexpr std::uint64_t kCobertosGuardados = std::uint64_t{1} << 16;

} // namespace

grafico_manchas::acumulador::acumulador(const varredura::plano &p)
    : pontos_(p.pontos()), por_ponto_((p.contagens() + MAXIMO_DE_PONTOS - 1) / MAXIMO_DE_PONTOS),
      semente_a_(p.semente_a), semente_b_(p.semente_b), p_(p) {
    if (p.sementes() * p.contagens() > kCobertosGuardados) return;
    const std::vector<int> contagens = p.todas_as_contagens();
    cobertos_.reserve(static_cast<std::size_t>(p.sementes() * p.contagens()));
    for (std::uint64_t s = 0; s < p.sementes(); s++) {
        const std::vector<double> c = varredura::cobertura(p.semente_numero(s), contagens);
        cobertos_.insert(cobertos_.end(), c.begin(), c.end());
    }
}

grafico_manchas::acumulador::acumulador(const varredura::plano &p, const acumulador &mesmos_mundos)
    : pontos_(p.pontos()), por_ponto_((p.contagens() + MAXIMO_DE_PONTOS - 1) / MAXIMO_DE_PONTOS),
      semente_a_(p.semente_a), semente_b_(p.semente_b), p_(p), cobertos_(mesmos_mundos.cobertos_) {}

double grafico_manchas::acumulador::coberto(unsigned semente, int manchas) {
    if (cobertos_.empty()) return medidor_.mede(semente, manchas);
    const std::uint64_t k = p_.indice_da_contagem(manchas);
    return cobertos_[static_cast<std::size_t>(p_.indice_da_semente(semente) * p_.contagens() + k)];
}

int grafico_manchas::acumulador::ponto_de(int manchas) const {
    const std::uint64_t k = p_.indice_da_contagem(manchas);
    return p_.contagem(k / por_ponto_ * por_ponto_);
}

void grafico_manchas::acumulador::recebe(std::uint64_t linha, const caminhada::desfecho &d) {
    const std::uint64_t w = linha / pontos_;
    // Rows come mostly in order: the world of the last row is at hand without a search.
    if (ultimo_ == abertos_.end() || ultimo_->first != w) {
        auto [onde, novo] = abertos_.try_emplace(w);
        if (novo) {
            onde->second.manchas = p_.manchas(linha);
            onde->second.semente = p_.semente(linha);
            onde->second.coberto = coberto(onde->second.semente, onde->second.manchas);
        }
        ultimo_ = onde;
    }
    mundo &m = ultimo_->second;
    m.conta(d);
    if (m.caminhadas < pontos_) return;
    contagens_[ponto_de(m.manchas)].dobra(m);
    abertos_.erase(ultimo_);
    ultimo_ = abertos_.end();
}

void grafico_manchas::acumulador::dobrada::dobra(const mundo &m) {
    mundos++;
    caminhadas += m.caminhadas;
    chegaram += m.chegaram;
    pararam += m.pararam;
    ciclaram += m.ciclaram;
    // As resume() takes each world's shares and mean steps.
    const double n = m.caminhadas > 0 ? static_cast<double>(m.caminhadas) : 1.0;
    p_chegaram[static_cast<double>(m.chegaram) / n]++;
    p_pararam[static_cast<double>(m.pararam) / n]++;
    p_ciclaram[static_cast<double>(m.ciclaram) / n]++;
    cobertos[m.coberto]++;
    if (!m.passos.empty()) medianas[mediana(m.passos)]++;
    double soma = 0;
    for (const auto &[k, quantos] : m.passos) {
        passos[k] += quantos;
        soma += static_cast<double>(k) * static_cast<double>(quantos);
    }
    if (m.chegaram > 0) medios[soma / static_cast<double>(m.chegaram)]++;
}

std::map<int, grafico_manchas::acumulador::dobrada>
grafico_manchas::acumulador::com_abertos() const {
    // A world whose rows did not all come (none does in a whole sweep) counts as it stands.
    std::map<int, dobrada> r = contagens_;
    for (const auto &[w, m] : abertos_)
        r[ponto_de(m.manchas)].dobra(m);
    return r;
}

std::vector<grafico_manchas::contagem> grafico_manchas::acumulador::resume(bool &percentis) const {
    return resume(com_abertos(), percentis);
}

std::vector<grafico_manchas::contagem>
grafico_manchas::acumulador::resume(const std::map<int, dobrada> &todas, bool &percentis) const {
    percentis = !todas.empty();
    for (const auto &[manchas, d] : todas)
        if (d.mundos < MUNDOS_PARA_PERCENTIS) percentis = false;
    const double p_baixo = percentis ? 0.1 : 0.0, p_alto = percentis ? 0.9 : 1.0;
    const double sem_teto = std::numeric_limits<double>::max();
    std::vector<contagem> r;
    for (const auto &[manchas, d] : todas) {
        contagem c;
        c.manchas = manchas;
        c.manchas_ate = p_.contagem(
            std::min(p_.contagens() - 1, p_.indice_da_contagem(manchas) + por_ponto_ - 1));
        c.mundos = d.mundos;
        c.caminhadas = d.caminhadas;
        c.chegadas = d.chegaram;
        c.paradas = d.pararam;
        c.ciclos = d.ciclaram;
        c.chegaram = faixa_do_histograma(d.p_chegaram, p_baixo, p_alto, 1);
        c.pararam = faixa_do_histograma(d.p_pararam, p_baixo, p_alto, 1);
        c.ciclaram = faixa_do_histograma(d.p_ciclaram, p_baixo, p_alto, 1);
        c.coberto = faixa_do_histograma(d.cobertos, p_baixo, p_alto, 1);
        c.mediana = mediana(d.passos);
        for (const auto &[valor, quantos] : d.medianas)
            c.mundos_com_chegada += quantos;
        c.medianas = faixa_do_histograma(d.medianas, p_baixo, p_alto, sem_teto);
        c.passos = faixa_do_histograma(d.medios, p_baixo, p_alto, sem_teto);
        c.x = manchas;
        r.push_back(c);
    }
    return r;
}

std::string grafico_manchas::acumulador::svg(eixo_x eixo) const {
    bool percentis = false;
    std::vector<contagem> cs = resume(percentis);
    return grafico_manchas::svg(std::move(cs), percentis, semente_a_, semente_b_, &p_, eixo);
}

std::string grafico_manchas::acumulador::sumario_csv(const pares *pareados) const {
    bool percentis = false;
    return grafico_manchas::sumario_csv(resume(percentis), por_ponto_ == 1 ? pareados : nullptr);
}

grafico_manchas::da_regra grafico_manchas::acumulador::da_regra(const std::string &campo,
                                                                const pares *pareados) const {
    bool percentis = false;
    return {campo, resume(percentis), por_ponto_ == 1 ? pareados : nullptr};
}

grafico_manchas::pares::pares(const varredura::plano &p) : p_(p) {
    por_contagem_de_linhas_ = p.sementes() * p.pontos();
    if (p.contagens() < 2 || p.contagens() > MAXIMO_DE_PONTOS ||
        por_contagem_de_linhas_ > kMaximoDeLinhas)
        return;
    agora_.assign(static_cast<std::size_t>(por_contagem_de_linhas_), kSemChegada);
    antes_.assign(agora_.size(), kSemChegada);
}

void grafico_manchas::pares::recebe(std::uint64_t linha, const caminhada::desfecho &d) {
    if (!ativo()) return;
    const std::uint64_t k = linha / por_contagem_de_linhas_;
    const auto i = static_cast<std::size_t>(linha % por_contagem_de_linhas_);
    if (k != contagem_) {
        // The next count: this one's walks become the ones to pair with.
        std::swap(antes_, agora_);
        if (k != contagem_ + 1) std::fill(antes_.begin(), antes_.end(), kSemChegada);
        std::fill(agora_.begin(), agora_.end(), kSemChegada);
        contagem_ = k;
    }
    if (d.como != caminhada::fim::chegou) return;
    agora_[i] = static_cast<std::uint32_t>(d.passos);
    if (k == 0) return;
    par_de_contagens &par = por_contagem_[p_.contagem(k)];
    if (antes_[i] == kSemChegada) return;
    par.caminhadas++;
    par.antes[antes_[i]]++;
    par.agora[d.passos]++;
}

tabela_varredura::resumo grafico_manchas::acumulador::resumo_de(int manchas) const {
    const std::map<int, dobrada> todas = com_abertos();
    tabela_varredura::resumo r;
    const auto c = todas.find(manchas);
    if (c != todas.end()) {
        r.caminhadas = c->second.caminhadas;
        r.chegaram = c->second.chegaram;
        r.pararam = c->second.pararam;
        r.ciclaram = c->second.ciclaram;
        bool percentis = false;
        const std::vector<contagem> cs = resume({*c}, percentis);
        r.intervalos = intervalos(cs.front());
    }
    if (r.chegaram == 0) {
        r.mediana = "none";
        return r;
    }
    const double m = mediana(c->second.passos);
    r.mediana = std::floor(m) == m ? num(m, "%.0f") : num(std::floor(m), "%.0f") + ".5";
    return r;
}
