// Drawing sweep.svg: the shares of the ends and the median steps against the patch count.
#include "grafico_manchas.h"

#include "mapa.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The page's geometry, in SVG units (pixels at 100 %).
const double kLargura = 800;
const double kAltura = 660;
const double kEsquerda = 78;
const double kDireita = 770;
const double kTopo1 = 112; // the shares' panel
const double kBase1 = 382;
const double kTopo2 = 430; // the medians' panel
const double kBase2 = 590;

// Arrivals in the map are viridis; its teal stays apart from the stopped (maroon) and cycles
// (violet) colours for colour-blind readers and in grey (the lightest of the three), and keeps
// 3.4 : 1 against the white ground.
const int kEntradaChegou = 140;

std::string num(double v, const char *formato = "%.2f") {
    char b[64];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

// Exactly, for the page and the tests: enough digits to give the double back.
std::string exato(double v) {
    return num(v, "%.17g");
}

std::string cor(const std::uint8_t c[3]) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", c[0], c[1], c[2]);
    return b;
}

std::string por_cento(double v) {
    return num(v * 100.0, "%.1f") + "%";
}

std::string inteiro(double v) {
    // Medians are whole or halves.
    return std::floor(v) == v ? num(v, "%.0f") : num(v, "%.1f");
}

// About `quantas` round divisions of [a, b]: steps of 1, 2 or 5 times a power of ten.
double passo_redondo(double a, double b, int quantas) {
    const double bruto = (b - a) / quantas;
    if (!(bruto > 0)) return 1;
    const double dez = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * dez >= bruto) return std::max(1.0, m * dez);
    return 10 * dez;
}

struct escala {
    double de, ate, px_de, px_ate;
    double operator()(double v) const { return px_de + (v - de) / (ate - de) * (px_ate - px_de); }
};

// The line's look per end: colour, dash, marker.
struct serie {
    const char *classe;
    const char *nome;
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
        g.a("class", "marca " + std::string(classe)).a("data-manchas", std::to_string(manchas));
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
    escala ex, ey1, ey2;
    double teto;   // the highest median of the lower panel (0 when no walk arrived)
    double passo2; // the lower panel's grid step
    double topo2;  // and its top value
};

escalas escalas_de(const std::vector<grafico_manchas::contagem> &cs) {
    escalas e{};
    // The x axis: the counts swept, a little room either side.
    e.menor = cs.empty() ? 0 : cs.front().manchas;
    e.maior = cs.empty() ? 1 : cs.back().manchas_ate;
    const double folga = std::max(1.0, (e.maior - e.menor) * 0.02);
    e.ex = escala{e.menor - folga, e.maior + folga, kEsquerda, kDireita};
    e.ey1 = escala{0, 1, kBase1, kTopo1};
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

// Where a point stands: its count, or the middle of the counts it joins.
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
             .a("data-espalhamento", percentis ? "percentis" : "extremos")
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

// The heading, what was swept, and the legend of the ends, the bands and the program's count.
std::string legenda(unsigned s_menor, unsigned s_maior,
                    const std::vector<grafico_manchas::contagem> &cs, const series &se,
                    const std::string &espalha, bool com_300) {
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
    s += texto(kEsquerda, 44,
               std::to_string(caminhadas_por) + (caminhadas_por == 1 ? " walk" : " walks") +
                   " in each of " + std::to_string(mundos_por) +
                   (mundos_por == 1 ? " world" : " worlds") + " (seed" +
                   (s_menor == s_maior
                        ? " " + std::to_string(s_menor)
                        : "s " + std::to_string(s_menor) + " to " + std::to_string(s_maior)) +
                   ") at every patch count" +
                   (juntos ? "; " + std::to_string(cs.size()) + " points of " +
                                 std::to_string(por_ponto) + " counts each" +
                                 (cs.back().mundos < cs.front().mundos ? ", the last of fewer" : "")
                           : std::string()),
               " font-size=\"12\" fill=\"#333333\"");
    double lx = kEsquerda;
    for (const serie &e : se.fins) {
        s += elemento("g").a("class", "legenda " + std::string(e.classe)).abre();
        s += elemento("line")
                 .a("x1", lx)
                 .a("y1", "68")
                 .a("x2", lx + 34)
                 .a("y2", "68")
                 .a("stroke", e.cor)
                 .a("stroke-width", "2.5")
                 .mais(tracejado(e.traco))
                 .vazio();
        s += marcador(e.classe, lx + 17, 68, -1, e.cor);
        s += texto(lx + 40, 72, e.nome);
        s += "</g>\n";
        lx += 46 + 7.2 * static_cast<double>(std::string(e.nome).size());
    }
    s += elemento("rect")
             .a("x", kEsquerda)
             .a("y", "82")
             .a("width", "34")
             .a("height", "12")
             .a("fill", se.fins[0].cor)
             .a("fill-opacity", "0.22")
             .vazio();
    s += texto(kEsquerda + 40, 92, "band: " + espalha + " across the worlds; line: their mean");
    if (com_300) {
        s += elemento("line")
                 .a("x1", kEsquerda + 462)
                 .a("y1", "80")
                 .a("x2", kEsquerda + 462)
                 .a("y2", "96")
                 .mais(" stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"")
                 .vazio();
        s += texto(kEsquerda + 470, 92, "300: the program\u2019s own world");
    }
    return s;
}

// Both panels' frames, grids and axes, their titles, and the program's count marked.
std::string eixos(const escalas &e, const std::string &espalha, bool com_300) {
    std::string s;
    for (const auto &[topo, base] : {std::pair{kTopo1, kBase1}, std::pair{kTopo2, kBase2}})
        s += elemento("rect")
                 .a("x", kEsquerda)
                 .a("y", topo)
                 .a("width", kDireita - kEsquerda)
                 .a("height", base - topo)
                 .mais(" fill=\"none\" stroke=\"#888888\" stroke-width=\"1\"")
                 .vazio() +
             "\n";
    const std::string grade = " stroke=\"#e4e4e4\" stroke-width=\"1\"";
    for (int v = 0; v <= 100; v += 20) {
        const double y = e.ey1(v / 100.0);
        s += linha_reta(kEsquerda, y, kDireita, y, grade,
                        " class=\"grade-y1\" data-valor=\"" + std::to_string(v) + "\"") +
             "\n";
        s += texto(kEsquerda - 6, y + 4, std::to_string(v) + "%", " text-anchor=\"end\"");
    }
    const int linhas2 = static_cast<int>(std::lround(e.topo2 / e.passo2));
    for (int k = 0; k <= linhas2; k++) {
        const double v = k * e.passo2;
        const double y = e.ey2(v);
        s += linha_reta(kEsquerda, y, kDireita, y, grade,
                        " class=\"grade-y2\" data-valor=\"" + num(v, "%.0f") + "\"") +
             "\n";
        s += texto(kEsquerda - 6, y + 4, num(v, "%.0f"), " text-anchor=\"end\"");
    }
    const double passo_x = passo_redondo(e.menor, e.maior, 8);
    // Whole multiples of the step, so that no mark reads "-0" or drifts by adding.
    const long primeira = static_cast<long>(std::ceil(e.ex.de / passo_x));
    const long ultima = static_cast<long>(std::floor(e.ex.ate / passo_x));
    for (long k = primeira; k <= ultima; k++) {
        const double v = static_cast<double>(k) * passo_x + 0.0;
        const double x = e.ex(v);
        for (const double base : {kBase1, kBase2})
            s += linha_reta(x, base, x, base + 5, " stroke=\"#888888\" stroke-width=\"1\"",
                            " class=\"marca-x\" data-valor=\"" + num(v, "%.0f") + "\"") +
                 "\n";
        s += texto(x, kBase2 + 19, num(v, "%.0f"), " text-anchor=\"middle\"");
    }
    s += texto((kEsquerda + kDireita) / 2, kBase2 + 44,
               "vegetation patches in the 600 \u00d7 600 world (squares of up to 27 \u00d7 27 "
               "cells, density 1 to 7)",
               " text-anchor=\"middle\" font-size=\"13\"");
    const double meio1 = (kTopo1 + kBase1) / 2, meio2 = (kTopo2 + kBase2) / 2;
    s += texto(0, 0, "share of the walks",
               " text-anchor=\"middle\" font-size=\"13\" transform=\"translate(22 " + num(meio1) +
                   ") rotate(-90)\"");
    s += texto(0, 0, "median steps",
               " text-anchor=\"middle\" font-size=\"13\" transform=\"translate(22 " + num(meio2) +
                   ") rotate(-90)\"");
    s += texto(kEsquerda + 8, kTopo2 + 16,
               "median steps of the arrivals (a step is 5 cells); band: the worlds\u2019 own "
               "medians, " +
                   espalha,
               " font-size=\"11\" fill=\"#333333\"");
    if (com_300) {
        const double x = e.ex(300);
        for (const auto &[topo, base] : {std::pair{kTopo1, kBase1}, std::pair{kTopo2, kBase2}})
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
            pontos += num(ex(onde(cs[k]))) + "," + num(ey(valor(cs[k]))) + " ";
    else
        for (std::size_t k = i; k < j; k++)
            pontos += num(ex(onde(cs[k]))) + "," + num(ey(valor(cs[k]))) + " ";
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
                  const Alto &alto, const Tem &tem) {
    std::string s;
    cada_trecho(cs, tem, [&](std::size_t i, std::size_t j) {
        std::string pontos =
            pontos_de(cs, i, j, ex, ey, alto) + pontos_de(cs, i, j, ex, ey, baixo, true);
        pontos.pop_back();
        s += elemento("polygon")
                 .a("class", "banda " + classe)
                 .a("points", pontos)
                 .a("fill", c)
                 .a("fill-opacity", "0.22")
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
            cs, se.fins[i].classe, se.fins[i].cor, e.ex, e.ey1,
            [&](const grafico_manchas::contagem &c) { return figura(c, i).baixo; },
            [&](const grafico_manchas::contagem &c) { return figura(c, i).alto; }, sempre);
    s += banda(
        cs, "mediana", se.fins[0].cor, e.ex, e.ey2,
        [](const grafico_manchas::contagem &c) { return c.medianas.baixo; },
        [](const grafico_manchas::contagem &c) { return c.medianas.alto; }, com_chegada);
    for (int i = 0; i < 3; i++)
        s += linha(
            cs, se.fins[i], e.ex, e.ey1,
            [&](const grafico_manchas::contagem &c) { return figura(c, i).media; }, sempre);
    serie mediana_serie = se.fins[0];
    mediana_serie.classe = "mediana";
    s += linha(
        cs, mediana_serie, e.ex, e.ey2,
        [](const grafico_manchas::contagem &c) { return c.mediana; }, com_chegada);
    for (const grafico_manchas::contagem &c : cs) {
        for (int i = 0; i < 3; i++)
            s += marcador(se.fins[i].classe, e.ex(onde(c)), e.ey1(figura(c, i).media), c.manchas,
                          se.fins[i].cor);
        if (c.chegadas > 0)
            s += marcador("mediana", e.ex(onde(c)), e.ey2(c.mediana), c.manchas, se.fins[0].cor);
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
        const double x = ex(onde(c));
        const double antes = i == 0 ? kEsquerda : (ex(onde(cs[i - 1])) + x) / 2;
        const double depois = i + 1 == cs.size() ? kDireita : (ex(onde(cs[i + 1])) + x) / 2;
        std::string titulo =
            (c.manchas_ate == c.manchas
                 ? std::to_string(c.manchas)
                 : std::to_string(c.manchas) + " to " + std::to_string(c.manchas_ate)) +
            " patches, " + std::to_string(c.mundos) + (c.mundos == 1 ? " world, " : " worlds, ") +
            std::to_string(c.caminhadas) + (c.caminhadas == 1 ? " walk" : " walks");
        const char *nomes[3] = {"arrived", "stopped", "cycles"};
        for (int k = 0; k < 3; k++) {
            const grafico_manchas::faixa &f = figura(c, k);
            titulo += std::string("\n") + nomes[k] + " " + por_cento(f.media) + " (" +
                      por_cento(f.baixo) + " to " + por_cento(f.alto) + ")";
        }
        titulo += c.chegadas > 0 ? "\nmedian steps of the arrivals " + inteiro(c.mediana) +
                                       " (worlds' medians " + inteiro(c.medianas.baixo) + " to " +
                                       inteiro(c.medianas.alto) + ")"
                                 : std::string("\nno arrival");
        elemento g("g");
        g.a("class", "contagem").a("data-manchas", std::to_string(c.manchas));
        if (juntas(cs)) g.a("data-manchas-ate", std::to_string(c.manchas_ate));
        g.a("data-mundos", std::to_string(c.mundos))
            .a("data-caminhadas", std::to_string(c.caminhadas));
        const char *chaves[3] = {"chegaram", "pararam", "ciclaram"};
        for (int k = 0; k < 3; k++) {
            const grafico_manchas::faixa &f = figura(c, k);
            const std::string chave = std::string("data-") + chaves[k];
            g.a(chave.c_str(), exato(f.media))
                .a((chave + "-baixo").c_str(), exato(f.baixo))
                .a((chave + "-alto").c_str(), exato(f.alto));
        }
        g.a("data-chegadas", std::to_string(c.chegadas));
        if (c.chegadas > 0)
            g.a("data-mediana", exato(c.mediana))
                .a("data-mediana-baixo", exato(c.medianas.baixo))
                .a("data-mediana-alto", exato(c.medianas.alto));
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
    if (r.chegaram == 0) {
        r.mediana = "none";
        return r;
    }
    // Whole or a half: the mean of two whole numbers.
    const double m = mediana(todos);
    r.mediana = std::floor(m) == m ? num(m, "%.0f") : num(std::floor(m), "%.0f") + ".5";
    return r;
}

double grafico_manchas::quantil(const std::vector<double> &v, double p) {
    if (v.empty()) return 0;
    const double h = (static_cast<double>(v.size()) - 1) * p;
    const std::size_t i = static_cast<std::size_t>(std::floor(h));
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (h - static_cast<double>(i)) * (v[i + 1] - v[i]);
}

double grafico_manchas::mediana(const std::map<long, std::uint64_t> &h) {
    std::uint64_t n = 0;
    for (const auto &[valor, quantos] : h)
        n += quantos;
    if (n == 0) return 0;
    // The values at ranks n / 2 and (n - 1) / 2 (from 0): the same one when n is odd.
    const std::uint64_t r_alto = n / 2, r_baixo = (n - 1) / 2;
    std::uint64_t antes = 0;
    double baixo = 0;
    for (const auto &[valor, quantos] : h) {
        if (r_baixo >= antes && r_baixo < antes + quantos) baixo = static_cast<double>(valor);
        if (r_alto >= antes && r_alto < antes + quantos)
            return (baixo + static_cast<double>(valor)) / 2;
        antes += quantos;
    }
    return baixo;
}

namespace {

// The mean and the spread of values given as a histogram (value -> how many), exactly as of the
// sorted values themselves: summed one by one in increasing order, the quantiles between the two
// nearest by rank.
grafico_manchas::faixa faixa_do_histograma(const std::map<double, std::uint64_t> &h, double p_baixo,
                                           double p_alto) {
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
    return f;
}

} // namespace

std::vector<grafico_manchas::contagem> grafico_manchas::resume(const std::vector<mundo> &mundos,
                                                               bool &percentis) {
    std::map<int, std::vector<const mundo *>> por_contagem;
    for (const mundo &m : mundos)
        por_contagem[m.manchas].push_back(&m);
    percentis = !por_contagem.empty();
    for (const auto &[manchas, lista] : por_contagem)
        if (lista.size() < MUNDOS_PARA_PERCENTIS) percentis = false;
    const double p_baixo = percentis ? 0.1 : 0.0, p_alto = percentis ? 0.9 : 1.0;

    auto faixa_de = [&](std::vector<double> v) {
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
        return f;
    };

    std::vector<contagem> r;
    for (const auto &[manchas, lista] : por_contagem) {
        contagem c;
        c.manchas = c.manchas_ate = manchas;
        c.mundos = lista.size();
        std::vector<double> chegaram, pararam, ciclaram, medianas;
        std::map<long, std::uint64_t> todos;
        for (const mundo *m : lista) {
            c.caminhadas += m->caminhadas;
            c.chegadas += m->chegaram;
            const double n = m->caminhadas > 0 ? static_cast<double>(m->caminhadas) : 1.0;
            chegaram.push_back(static_cast<double>(m->chegaram) / n);
            pararam.push_back(static_cast<double>(m->pararam) / n);
            ciclaram.push_back(static_cast<double>(m->ciclaram) / n);
            if (!m->passos.empty()) medianas.push_back(mediana(m->passos));
            for (const auto &[passos, quantos] : m->passos)
                todos[passos] += quantos;
        }
        c.chegaram = faixa_de(chegaram);
        c.pararam = faixa_de(pararam);
        c.ciclaram = faixa_de(ciclaram);
        c.mediana = mediana(todos);
        c.mundos_com_chegada = medianas.size();
        c.medianas = faixa_de(medianas);
        r.push_back(c);
    }
    return r;
}

std::string grafico_manchas::svg(const std::vector<mundo> &mundos) {
    bool percentis = false;
    const std::vector<contagem> cs = resume(mundos, percentis);
    unsigned s_menor = 0, s_maior = 0;
    for (std::size_t i = 0; i < mundos.size(); i++) {
        s_menor = i == 0 ? mundos[i].semente : std::min(s_menor, mundos[i].semente);
        s_maior = i == 0 ? mundos[i].semente : std::max(s_maior, mundos[i].semente);
    }
    return svg(cs, percentis, s_menor, s_maior);
}

std::string grafico_manchas::svg(const std::vector<contagem> &cs, bool percentis, unsigned s_menor,
                                 unsigned s_maior) {
    const series se;
    const escalas e = escalas_de(cs);
    const std::string espalha = percentis ? "10th to 90th percentile" : "lowest to highest";
    const bool com_300 = e.menor <= 300 && 300 <= e.maior;
    return abertura(percentis, espalha) + legenda(s_menor, s_maior, cs, se, espalha, com_300) +
           eixos(e, espalha, com_300) + figuras(cs, se, e) + colunas(cs, e.ex) + "</svg>\n";
}

grafico_manchas::acumulador::acumulador(const varredura::plano &p)
    : pontos_(p.pontos()), por_ponto_((p.contagens() + MAXIMO_DE_PONTOS - 1) / MAXIMO_DE_PONTOS),
      semente_a_(p.semente_a), semente_b_(p.semente_b), p_(p) {}

int grafico_manchas::acumulador::ponto_de(int manchas) const {
    const auto k = static_cast<std::uint64_t>((manchas - p_.manchas_a) / p_.manchas_passo);
    return p_.manchas_a + static_cast<int>(k / por_ponto_ * por_ponto_) * p_.manchas_passo;
}

void grafico_manchas::acumulador::recebe(std::uint64_t linha, const caminhada::desfecho &d) {
    const std::uint64_t w = linha / pontos_;
    // Rows come mostly in order: the world of the last row is at hand without a search.
    if (ultimo_ == abertos_.end() || ultimo_->first != w) {
        auto [onde, novo] = abertos_.try_emplace(w);
        if (novo) {
            onde->second.manchas = p_.manchas(linha);
            onde->second.semente = p_.semente(linha);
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
    // As resume() takes each world's shares.
    const double n = m.caminhadas > 0 ? static_cast<double>(m.caminhadas) : 1.0;
    p_chegaram[static_cast<double>(m.chegaram) / n]++;
    p_pararam[static_cast<double>(m.pararam) / n]++;
    p_ciclaram[static_cast<double>(m.ciclaram) / n]++;
    if (!m.passos.empty()) medianas[mediana(m.passos)]++;
    for (const auto &[k, quantos] : m.passos)
        passos[k] += quantos;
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
    const std::map<int, dobrada> todas = com_abertos();
    percentis = !todas.empty();
    for (const auto &[manchas, d] : todas)
        if (d.mundos < MUNDOS_PARA_PERCENTIS) percentis = false;
    const double p_baixo = percentis ? 0.1 : 0.0, p_alto = percentis ? 0.9 : 1.0;
    std::vector<contagem> r;
    for (const auto &[manchas, d] : todas) {
        contagem c;
        c.manchas = manchas;
        c.manchas_ate =
            std::min(p_.manchas_b, manchas + static_cast<int>(por_ponto_ - 1) * p_.manchas_passo);
        c.mundos = d.mundos;
        c.caminhadas = d.caminhadas;
        c.chegadas = d.chegaram;
        c.chegaram = faixa_do_histograma(d.p_chegaram, p_baixo, p_alto);
        c.pararam = faixa_do_histograma(d.p_pararam, p_baixo, p_alto);
        c.ciclaram = faixa_do_histograma(d.p_ciclaram, p_baixo, p_alto);
        c.mediana = mediana(d.passos);
        for (const auto &[valor, quantos] : d.medianas)
            c.mundos_com_chegada += quantos;
        c.medianas = faixa_do_histograma(d.medianas, p_baixo, p_alto);
        r.push_back(c);
    }
    return r;
}

std::string grafico_manchas::acumulador::svg() const {
    bool percentis = false;
    const std::vector<contagem> cs = resume(percentis);
    return grafico_manchas::svg(cs, percentis, semente_a_, semente_b_);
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
    }
    if (r.chegaram == 0) {
        r.mediana = "none";
        return r;
    }
    const double m = mediana(c->second.passos);
    r.mediana = std::floor(m) == m ? num(m, "%.0f") : num(std::floor(m), "%.0f") + ".5";
    return r;
}
