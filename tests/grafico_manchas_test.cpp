// The chart across patch counts: its figures against hand-computed ones, read back by libxml2;
// a valid, self-contained document for xmllint; the same picture in Chromium and in Firefox ESR.
#include "chromium.h"
#include "grafico_manchas.h"
#include "mapa.h"
#include "mundo.h"
#include "pasta.h"
#include "picture.h"
#include "processo.h"
#include "visao.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const milliseconds kLimite(120000);

using fim = caminhada::fim;

// A world of the fixture: its count and seed, and its walks' ends (arrivals by their steps).
grafico_manchas::mundo mundo(int manchas, unsigned semente, const std::vector<long> &chegadas,
                             int pararam, int ciclaram) {
    grafico_manchas::mundo m;
    m.manchas = manchas;
    m.semente = semente;
    caminhada::desfecho d;
    d.como = fim::chegou;
    for (const long p : chegadas) {
        d.passos = p;
        m.conta(d);
    }
    d.como = fim::parou;
    for (int i = 0; i < pararam; i++)
        m.conta(d);
    d.como = fim::ciclo;
    for (int i = 0; i < ciclaram; i++)
        m.conta(d);
    return m;
}

// Three worlds at each of 0, 300 and 600 patches, four walks each: few worlds, so the spread is
// the lowest to the highest. Figures worked out by hand below.
std::vector<grafico_manchas::mundo> poucos_mundos() {
    return {
        mundo(0, 1, {10, 20, 30, 40}, 0, 0),
        mundo(0, 2, {10, 10, 50}, 1, 0),
        mundo(0, 3, {60, 70}, 1, 1),
        mundo(300, 1, {100, 101}, 2, 0),
        mundo(300, 2, {}, 0, 4),
        mundo(300, 3, {7}, 3, 0),
        mundo(600, 1, {}, 4, 0),
        mundo(600, 2, {}, 4, 0),
        mundo(600, 3, {}, 4, 0),
    };
}

// Ten worlds at 100 and at 200 patches: world k arrives k times in ten at 100 (shares 0 to 0.9),
// and 10 - k times at 200, stopping otherwise.
std::vector<grafico_manchas::mundo> dez_mundos() {
    std::vector<grafico_manchas::mundo> v;
    for (int k = 0; k < 10; k++) {
        v.push_back(mundo(100, static_cast<unsigned>(k), std::vector<long>(k, 50 + k), 10 - k, 0));
        v.push_back(mundo(200, static_cast<unsigned>(k), std::vector<long>(10 - k, 80 + k), k, 0));
    }
    return v;
}

// The SVG parsed by libxml2.
struct Documento {
    std::unique_ptr<xmlDoc, void (*)(xmlDoc *)> doc{nullptr, xmlFreeDoc};
    explicit Documento(const std::string &texto)
        : doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "sweep.svg", nullptr,
                            XML_PARSE_NONET),
              xmlFreeDoc) {}
    xmlNode *raiz() const { return doc ? xmlDocGetRootElement(doc.get()) : nullptr; }
};

std::string atributo(xmlNode *n, const char *nome) {
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome));
    if (v == nullptr) return "";
    std::string s(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return s;
}

bool tem_atributo(xmlNode *n, const char *nome) {
    return xmlHasProp(n, reinterpret_cast<const xmlChar *>(nome)) != nullptr;
}

std::set<std::string> classes(xmlNode *n) {
    std::set<std::string> c;
    std::string s = atributo(n, "class"), palavra;
    for (const char ch : s + " ") {
        if (ch == ' ') {
            if (!palavra.empty()) c.insert(palavra);
            palavra.clear();
        } else {
            palavra += ch;
        }
    }
    return c;
}

// Every element below `n`, depth first, in document order.
void elementos(xmlNode *n, const std::function<void(xmlNode *)> &f) {
    for (xmlNode *c = n; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        f(c);
        elementos(c->children, f);
    }
}

std::vector<xmlNode *> com_classe(xmlNode *raiz, const std::string &classe) {
    std::vector<xmlNode *> v;
    elementos(raiz, [&](xmlNode *n) {
        if (classes(n).count(classe) != 0) v.push_back(n);
    });
    return v;
}

double numero(const std::string &s) {
    return std::strtod(s.c_str(), nullptr);
}

// A linear axis from two of its marks: the value at a coordinate and back.
struct Eixo {
    double v0 = 0, c0 = 0, v1 = 1, c1 = 1;
    double coordenada(double v) const { return c0 + (v - v0) / (v1 - v0) * (c1 - c0); }
};

Eixo eixo(xmlNode *raiz, const std::string &classe, const char *coordenada) {
    const std::vector<xmlNode *> marcas = com_classe(raiz, classe);
    Eixo e;
    if (marcas.size() < 2) return e;
    e.v0 = numero(atributo(marcas.front(), "data-value"));
    e.c0 = numero(atributo(marcas.front(), coordenada));
    e.v1 = numero(atributo(marcas.back(), "data-value"));
    e.c1 = numero(atributo(marcas.back(), coordenada));
    return e;
}

// A marker's centre, from its "translate(X Y)".
std::pair<double, double> centro(xmlNode *n) {
    const std::string t = atributo(n, "transform");
    if (t.rfind("translate(", 0) != 0) return {-1, -1};
    char *fim_x = nullptr;
    const double x = std::strtod(t.c_str() + 10, &fim_x);
    return {x, std::strtod(fim_x, nullptr)};
}

// "#rrggbb" as its three channels.
std::array<int, 3> canais(const std::string &cor) {
    const unsigned long v = cor.size() == 7 ? std::strtoul(cor.c_str() + 1, nullptr, 16) : 0;
    return {static_cast<int>(v >> 16 & 0xff), static_cast<int>(v >> 8 & 0xff),
            static_cast<int>(v & 0xff)};
}

std::string hexa(const std::uint8_t c[3]) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", c[0], c[1], c[2]);
    return b;
}

struct Esperado {
    int manchas;
    std::uint64_t mundos, caminhadas;
    double chegaram[3], pararam[3], ciclaram[3]; // mean, low, high
    std::uint64_t chegadas;
    double mediana, mediana_baixo, mediana_alto; // unused without arrivals
};

void confere(xmlNode *raiz, const std::vector<Esperado> &esperados) {
    const std::vector<xmlNode *> colunas = com_classe(raiz, "count");
    ASSERT_EQ(colunas.size(), esperados.size());
    const Eixo ex = eixo(raiz, "tick-x", "x1");
    const Eixo ey1 = eixo(raiz, "grid-y1", "y1");
    const Eixo eyc = eixo(raiz, "grid-yc", "y1");
    const Eixo ey2 = eixo(raiz, "grid-y2", "y1");
    std::map<std::string, std::map<int, std::pair<double, double>>> marcas;
    for (xmlNode *m : com_classe(raiz, "marker"))
        for (const std::string &c : classes(m))
            if (c != "marker") marcas[c][std::stoi(atributo(m, "data-patches"))] = centro(m);
    for (std::size_t i = 0; i < esperados.size(); i++) {
        const Esperado &e = esperados[i];
        xmlNode *c = colunas[i];
        SCOPED_TRACE(std::to_string(e.manchas) + " patches");
        EXPECT_EQ(atributo(c, "data-patches"), std::to_string(e.manchas));
        EXPECT_EQ(atributo(c, "data-worlds"), std::to_string(e.mundos));
        EXPECT_EQ(atributo(c, "data-walks"), std::to_string(e.caminhadas));
        EXPECT_EQ(atributo(c, "data-arrivals"), std::to_string(e.chegadas));
        const std::pair<const char *, const double *> figuras[3] = {
            {"arrived", e.chegaram}, {"stopped", e.pararam}, {"cycles", e.ciclaram}};
        const char *classe_da_marca[3] = {"chegou", "parou", "ciclo"};
        for (int k = 0; k < 3; k++) {
            const std::string nome = figuras[k].first;
            EXPECT_NEAR(numero(atributo(c, ("data-" + nome).c_str())), figuras[k].second[0], 1e-12)
                << nome;
            EXPECT_NEAR(numero(atributo(c, ("data-" + nome + "-spread-low").c_str())),
                        figuras[k].second[1], 1e-12)
                << nome;
            EXPECT_NEAR(numero(atributo(c, ("data-" + nome + "-spread-high").c_str())),
                        figuras[k].second[2], 1e-12)
                << nome;
            // The picture shows the figure: the marker sits at the mean on the axes' scales (the
            // grids of the shares are marked in per cent; cycles have a panel of their own).
            const auto &m = marcas[classe_da_marca[k]];
            ASSERT_EQ(m.count(e.manchas), 1u) << classe_da_marca[k];
            EXPECT_NEAR(m.at(e.manchas).first, ex.coordenada(e.manchas), 0.011);
            EXPECT_NEAR(m.at(e.manchas).second,
                        (k == 2 ? eyc : ey1).coordenada(100 * figuras[k].second[0]), 0.011)
                << classe_da_marca[k];
        }
        if (e.chegadas > 0) {
            EXPECT_NEAR(numero(atributo(c, "data-median-steps")), e.mediana, 1e-12);
            EXPECT_NEAR(numero(atributo(c, "data-median-steps-spread-low")), e.mediana_baixo,
                        1e-12);
            EXPECT_NEAR(numero(atributo(c, "data-median-steps-spread-high")), e.mediana_alto,
                        1e-12);
            ASSERT_EQ(marcas["mediana"].count(e.manchas), 1u);
            EXPECT_NEAR(marcas["mediana"].at(e.manchas).second, ey2.coordenada(e.mediana), 0.011);
        } else {
            EXPECT_FALSE(tem_atributo(c, "data-median-steps"));
            EXPECT_EQ(marcas["mediana"].count(e.manchas), 0u) << "no median without arrivals";
        }
    }
}

} // namespace

TEST(GraficoManchas, TheMedianOfAHistogramIsItsMiddleValueOrTheMeanOfTheTwo) {
    const std::vector<std::pair<std::map<long, std::uint64_t>, double>> casos = {
        {{{7, 1}}, 7},
        {{{1, 1}, {3, 1}}, 2},
        {{{5, 2}}, 5},
        {{{1, 1}, {2, 1}, {9, 2}}, 5.5},
        {{{1, 3}, {2, 1}, {9, 2}}, 1.5},
        {{{10, 3}, {20, 1}, {30, 1}, {40, 1}, {50, 1}, {60, 1}, {70, 1}}, 30},
        {{{100, 1000000}, {101, 999999}}, 100},
        {{{100, 1000000}, {101, 1000000}}, 100.5},
    };
    for (const auto &[h, m] : casos)
        EXPECT_EQ(grafico_manchas::mediana(h), m);
}

// Student's t at 97.5 % against the published table, from one degree (where a normal 1.96 would
// be six times too narrow) to a thousand.
TEST(GraficoManchas, TheIntervalsTIsTheTablesForEveryDegree) {
    const std::pair<std::uint64_t, double> tabela[] = {
        {1, 12.706204736}, {2, 4.302652730},   {3, 3.182446305},
        {4, 2.776445105},  {9, 2.262157163},   {29, 2.045229642},
        {99, 1.984216952}, {999, 1.962341461}, {10000, 1.960201},
    };
    for (const auto &[graus, t] : tabela)
        EXPECT_NEAR(grafico_manchas::t_95(graus), t, 2e-6) << graus;
}

// The mean's interval is mean -+ t s / sqrt(n), held within the bounds given, and none from a
// single value.
TEST(GraficoManchas, TheMeansIntervalIsStudentsTHeldWithinItsBounds) {
    struct caso {
        std::vector<double> valores;
        double baixo, alto; // expected; NAN for no interval
    };
    const double meia3 = 4.302652730 * 0.2 / std::sqrt(3.0);
    const double meia5 = 2.776445105 * std::sqrt(0.025) / std::sqrt(5.0);
    const caso casos[] = {
        {{0.2, 0.4, 0.6}, 0.0, 0.4 + meia3}, // held at 0 below
        {{0.3, 0.4, 0.5, 0.6, 0.7}, 0.5 - meia5, 0.5 + meia5},
        {{0.9, 0.95, 1.0}, 0.95 - 4.302652730 * 0.05 / std::sqrt(3.0), 1.0}, // held at 1
        {{0.25, 0.25}, 0.25, 0.25},                                          // no spread, no width
        {{0.5}, NAN, NAN},
    };
    for (const caso &k : casos) {
        grafico_manchas::faixa f;
        double soma = 0;
        for (const double v : k.valores)
            soma += v;
        f.media = soma / static_cast<double>(k.valores.size());
        grafico_manchas::intervalo(k.valores, f, 0, 1);
        EXPECT_EQ(f.com_ic, !std::isnan(k.baixo)) << k.valores.size();
        if (!f.com_ic) continue;
        EXPECT_NEAR(f.ic_baixo, k.baixo, 1e-8) << k.valores.size();
        EXPECT_NEAR(f.ic_alto, k.alto, 1e-8) << k.valores.size();
    }
}

TEST(GraficoManchas, PercentilesInterpolateBetweenTheNearestValues) {
    const std::vector<double> dez = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_NEAR(grafico_manchas::quantil(dez, 0.1), 9, 1e-12);
    EXPECT_NEAR(grafico_manchas::quantil(dez, 0.9), 81, 1e-12);
    EXPECT_EQ(grafico_manchas::quantil(dez, 0), 0);
    EXPECT_EQ(grafico_manchas::quantil(dez, 1), 90);
    EXPECT_EQ(grafico_manchas::quantil({4}, 0.1), 4);
    EXPECT_EQ(grafico_manchas::quantil({4, 8}, 0.5), 6);
}

// Shares are the mean of the worlds' shares with their lowest and highest; the median is of
// every arrival at the count; its band the worlds' own medians, among worlds that had arrivals.
TEST(GraficoManchas, WithFewWorldsTheFiguresAreTheMeanAndTheLowestToTheHighest) {
    const std::string svg = grafico_manchas::svg(poucos_mundos());
    const Documento d(svg);
    ASSERT_NE(d.raiz(), nullptr) << svg.substr(0, 400);
    EXPECT_EQ(atributo(d.raiz(), "data-spread"), "range");
    EXPECT_NE(svg.find("lowest to highest"), std::string::npos) << "the legend says which band";
    confere(
        d.raiz(),
        {
            // Arrived 4, 3, 2 of 4; stopped 0, 1, 1; cycled 0, 0, 1. Arrivals 10 10 10 20 30
            // 40 50 60 70: median 30; the worlds' medians 25, 10, 65.
            {0, 3, 12, {0.75, 0.5, 1}, {1.0 / 6, 0, 0.25}, {1.0 / 12, 0, 0.25}, 9, 30, 10, 65},
            // Arrived 2, 0, 1 of 4; stopped 2, 0, 3; cycled 0, 4, 0. Arrivals 7 100 101:
            // median 100; the medians of the two worlds that arrived 100.5 and 7.
            {300, 3, 12, {0.25, 0, 0.5}, {1.25 / 3, 0, 0.75}, {1.0 / 3, 0, 1}, 3, 100, 7, 100.5},
            // Every walk stopped: no arrival, no median.
            {600, 3, 12, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0, 0, 0, 0},
        });
}

TEST(GraficoManchas, WithTenWorldsTheBandIsTheTenthToTheNinetiethPercentile) {
    const std::string svg = grafico_manchas::svg(dez_mundos());
    const Documento d(svg);
    ASSERT_NE(d.raiz(), nullptr);
    EXPECT_EQ(atributo(d.raiz(), "data-spread"), "percentiles");
    EXPECT_NE(svg.find("10th to 90th percentile"), std::string::npos);
    // At 100: shares of arrivals 0, 0.1, ..., 0.9, so 0.09 and 0.81 (stops the mirror). World k's
    // k arrivals take 50 + k steps: worlds 1 to 6 hold the first 21 of the 45, world 7 the next
    // 7, so the 23rd, the median, is 57; the nine worlds' medians 51 to 59 give 51.8 and 58.2.
    // At 200: world k's 10 - k arrivals take 80 + k steps: worlds 0 to 2 hold 27 of the 55, so
    // the 28th is world 3's 83; the ten medians 80 to 89 give 80.9 and 88.1.
    confere(
        d.raiz(),
        {
            {100, 10, 100, {0.45, 0.09, 0.81}, {0.55, 0.19, 0.91}, {0, 0, 0}, 45, 57, 51.8, 58.2},
            {200, 10, 100, {0.55, 0.19, 0.91}, {0.45, 0.09, 0.81}, {0, 0, 0}, 55, 83, 80.9, 88.1},
        });
    // Nine worlds at one of the counts: too few for percentiles anywhere on the chart.
    std::vector<grafico_manchas::mundo> nove = dez_mundos();
    nove.pop_back();
    EXPECT_EQ(atributo(Documento(grafico_manchas::svg(nove)).raiz(), "data-spread"), "range");
}

// Today's 300 is marked where the counts span it, and only there.
TEST(GraficoManchas, TheProgramsThreeHundredIsMarkedWhenTheCountsSpanIt) {
    const Documento com(grafico_manchas::svg(poucos_mundos()));
    const std::vector<xmlNode *> linhas = com_classe(com.raiz(), "programa");
    ASSERT_EQ(linhas.size(), 3u) << "one line in each panel";
    const Eixo ex = eixo(com.raiz(), "tick-x", "x1");
    for (xmlNode *l : linhas)
        EXPECT_NEAR(numero(atributo(l, "x1")), ex.coordenada(300), 0.011);
    const Documento sem(grafico_manchas::svg(dez_mundos()));
    EXPECT_TRUE(com_classe(sem.raiz(), "programa").empty());
}

// The x axis's marks: every count when they are few, else round values with the first and the
// last count among them and none crowding them; so no count sits off the marks' range.
TEST(GraficoManchas, TheMarksIncludeTheFirstAndLastCountAndEveryCountWhenFew) {
    struct caso {
        std::vector<int> contagens;
        std::vector<double> marcas; // expected exactly; empty: checked by the rule
    };
    std::vector<int> de_50;
    for (int m = 0; m <= 1500; m += 50)
        de_50.push_back(m);
    std::vector<int> de_7;
    for (int m = 3; m <= 10000; m += 700)
        de_7.push_back(m);
    const caso casos[] = {
        {{300, 900, 1500}, {300, 900, 1500}},
        {{0, 300, 1000}, {0, 300, 1000}},
        {{50, 100, 200, 400, 800, 1600, 3200, 6400, 12800},
         {50, 100, 200, 400, 800, 1600, 3200, 6400, 12800}},
        {de_50, {0, 200, 400, 600, 800, 1000, 1200, 1500}},
        {de_7, {}},
    };
    for (const caso &k : casos) {
        std::vector<grafico_manchas::mundo> v;
        for (const int m : k.contagens)
            v.push_back(mundo(m, 1, {10}, 1, 0));
        const Documento d(grafico_manchas::svg(v));
        std::vector<double> marcas;
        for (xmlNode *n : com_classe(d.raiz(), "tick-x")) {
            const double x = numero(atributo(n, "data-value"));
            if (marcas.empty() || marcas.back() != x) marcas.push_back(x);
        }
        SCOPED_TRACE(k.contagens.size());
        if (!k.marcas.empty()) {
            EXPECT_EQ(marcas, k.marcas);
            continue;
        }
        ASSERT_GE(marcas.size(), 3u);
        EXPECT_EQ(marcas.front(), k.contagens.front());
        EXPECT_EQ(marcas.back(), k.contagens.back());
        for (std::size_t i = 1; i < marcas.size(); i++)
            EXPECT_GT(marcas[i] - marcas[i - 1], 0.07 * (marcas.back() - marcas.front()));
    }
}

// The figure says what it shows: what varied, from where, the stride, the seeds, the walks and
// the counts, and the version; no panel's line crosses a caption; cycles of a few per cent fill
// their own panel rather than lying on the floor of the shares'.
TEST(GraficoManchas, TheFigureDescribesItselfAndGivesCyclesTheirOwnScale) {
    varredura::plano p;
    p.passo = 60;
    p.semente_a = 5;
    p.semente_b = 14;
    p.manchas_a = 0;
    p.manchas_b = 600;
    p.manchas_passo = 300;
    std::vector<grafico_manchas::mundo> v = grafico_manchas::vazios(p);
    for (std::size_t i = 0; i < v.size(); i++) {
        const int ciclos = static_cast<int>(i % 4);
        v[i] = mundo(v[i].manchas, v[i].semente, std::vector<long>(70, 80), 30 - ciclos, ciclos);
    }
    const Documento d(grafico_manchas::svg(v, &p));
    std::vector<std::string> legendas;
    std::vector<double> alturas;
    elementos(d.raiz(), [&](xmlNode *n) {
        const std::set<std::string> c = classes(n);
        if (c.count("legenda-do-grafico") == 0 && c.count("titulo-do-painel") == 0) return;
        xmlChar *t = xmlNodeGetContent(n);
        legendas.emplace_back(reinterpret_cast<const char *>(t));
        xmlFree(t);
        alturas.push_back(numero(atributo(n, "y")));
    });
    ASSERT_EQ(legendas.size(), 5u);
    EXPECT_EQ(legendas[0], "Every target at stride 60 (100 a world) from the start (16, 300); 100 "
                           "walks in each of 10 worlds (seeds 5 to 14)");
    EXPECT_EQ(legendas[1], "at each of 3 patch counts (0, 300 and 600), 1,000 walks a count; drawn "
                           "by quelvanos-sweep " QUELVANOS_VERSION);
    EXPECT_NE(legendas[3].find("walks that arrive (the others are not counted"), std::string::npos);
    EXPECT_EQ(legendas[4].find("a step is 5 cells across, 4 up or down, or 3 and 3 on a diagonal"),
              0u);
    // The panels, from their frames; the program's line runs within each, and no caption's line
    // of text lies within one.
    std::vector<std::pair<double, double>> paineis;
    elementos(d.raiz(), [&](xmlNode *n) {
        if (std::string(reinterpret_cast<const char *>(n->name)) == "rect" &&
            atributo(n, "fill") == "none")
            paineis.emplace_back(numero(atributo(n, "y")),
                                 numero(atributo(n, "y")) + numero(atributo(n, "height")));
    });
    ASSERT_EQ(paineis.size(), 3u);
    for (const double y : alturas)
        for (const auto &[topo, base] : paineis)
            EXPECT_FALSE(y > topo - 2 && y - 12 < base) << y << " within " << topo << "-" << base;
    for (xmlNode *l : com_classe(d.raiz(), "programa")) {
        const double y1 = numero(atributo(l, "y1")), y2 = numero(atributo(l, "y2"));
        EXPECT_TRUE(std::any_of(paineis.begin(), paineis.end(), [&](const auto &q) {
            return y1 >= q.first - 1e-9 && y2 <= q.second + 1e-9;
        })) << y1;
    }
    // Cycles of 0 to 3 in a hundred walks: the panel's top mark is at 3 to 5 %.
    std::vector<double> grade;
    for (xmlNode *n : com_classe(d.raiz(), "grid-yc"))
        grade.push_back(numero(atributo(n, "data-value")));
    ASSERT_GE(grade.size(), 3u);
    EXPECT_EQ(grade.front(), 0);
    EXPECT_GE(grade.back(), 3);
    EXPECT_LE(grade.back(), 5);
}

// On the covered axis each count stands at its worlds' mean covered share, in per cent, the
// program's line at the covered share of its 300; the figures are the same.
TEST(GraficoManchas, OnTheCoveredAxisEachCountStandsAtItsWorldsMeanCover) {
    std::vector<grafico_manchas::mundo> v = poucos_mundos();
    for (std::size_t i = 0; i < v.size(); i++)
        v[i].coberto = v[i].manchas / 1000.0 + 0.01 * static_cast<double>(i % 3);
    const Documento d(grafico_manchas::svg(v, nullptr, grafico_manchas::eixo_x::coberto));
    const Eixo ex = eixo(d.raiz(), "tick-x", "x1");
    std::map<int, double> media;
    for (const grafico_manchas::mundo &m : v)
        media[m.manchas] += m.coberto / 3;
    int vistas = 0;
    for (xmlNode *m : com_classe(d.raiz(), "marker")) {
        const int n = std::stoi(atributo(m, "data-patches"));
        EXPECT_NEAR(centro(m).first, ex.coordenada(100 * media.at(n)), 0.011) << n;
        vistas++;
    }
    EXPECT_GE(vistas, 9);
    for (xmlNode *c : com_classe(d.raiz(), "count"))
        EXPECT_NEAR(numero(atributo(c, "data-covered")),
                    media.at(std::stoi(atributo(c, "data-patches"))), 1e-15);
    const std::vector<xmlNode *> linhas = com_classe(d.raiz(), "programa");
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_NEAR(numero(atributo(linhas[0], "x1")), ex.coordenada(100 * media.at(300)), 0.011);
}

// The map's colours, each end told apart also by its dash and its marker, and by lightness in
// grey; and nothing the document would fetch or run.
// Every two curves that share a panel look at least 20 apart (CIE76) with normal sight, with each
// dichromacy and in grey (lightness alone), so that each is read wherever it is printed; a curve
// alone in its panel (the cycles, the medians) needs no such distance.
TEST(GraficoManchas, CurvesThatShareAPanelStayApartInGreyAndUnderEachDichromacy) {
    const Documento d(grafico_manchas::svg(dez_mundos()));
    std::vector<std::pair<double, double>> paineis;
    elementos(d.raiz(), [&](xmlNode *n) {
        if (std::string(reinterpret_cast<const char *>(n->name)) == "rect" &&
            atributo(n, "fill") == "none")
            paineis.emplace_back(numero(atributo(n, "y")),
                                 numero(atributo(n, "y")) + numero(atributo(n, "height")));
    });
    ASSERT_EQ(paineis.size(), 3u);
    std::map<std::size_t, std::set<std::string>> cores; // panel -> its curves' colours
    for (xmlNode *l : com_classe(d.raiz(), "linha")) {
        const std::string pontos = atributo(l, "points");
        const double y = std::strtod(pontos.c_str() + pontos.find(',') + 1, nullptr);
        for (std::size_t i = 0; i < paineis.size(); i++)
            if (y >= paineis[i].first - 1e-9 && y <= paineis[i].second + 1e-9)
                cores[i].insert(atributo(l, "stroke"));
    }
    ASSERT_EQ(cores.size(), 3u);
    EXPECT_EQ(cores[0].size(), 2u) << "arrivals and stops share the upper panel";
    const std::pair<const char *, const matriz *> vistas[] = {{"normal", &kNormal},
                                                              {"protanopia", &kProtanopia},
                                                              {"deuteranopia", &kDeuteranopia},
                                                              {"tritanopia", &kTritanopia}};
    for (const auto &[painel, conjunto] : cores) {
        const std::vector<std::string> v(conjunto.begin(), conjunto.end());
        for (std::size_t i = 0; i < v.size(); i++)
            for (std::size_t j = i + 1; j < v.size(); j++) {
                const std::array<int, 3> a = canais(v[i]), b = canais(v[j]);
                const std::uint8_t ca[3] = {static_cast<std::uint8_t>(a[0]),
                                            static_cast<std::uint8_t>(a[1]),
                                            static_cast<std::uint8_t>(a[2])};
                const std::uint8_t cb[3] = {static_cast<std::uint8_t>(b[0]),
                                            static_cast<std::uint8_t>(b[1]),
                                            static_cast<std::uint8_t>(b[2])};
                for (const auto &[nome, m] : vistas)
                    EXPECT_GE(delta_e(visto(ca, *m), visto(cb, *m)), 20)
                        << v[i] << " and " << v[j] << ", " << nome;
                EXPECT_GE(std::abs(visto(ca, kNormal).l - visto(cb, kNormal).l), 20)
                    << v[i] << " and " << v[j] << " in grey";
            }
    }
}

TEST(GraficoManchas, TheMapsColoursApartInGreyAndNothingOutside) {
    const std::string svg = grafico_manchas::svg(poucos_mundos());
    const Documento d(svg);
    std::map<std::string, std::string> traco, cor, forma;
    for (xmlNode *l : com_classe(d.raiz(), "linha"))
        for (const std::string &c : classes(l)) {
            if (c == "linha") continue;
            cor[c] = atributo(l, "stroke");
            traco[c] = atributo(l, "stroke-dasharray");
        }
    for (xmlNode *m : com_classe(d.raiz(), "marker"))
        for (const std::string &c : classes(m))
            if (c != "marker" && m->children != nullptr)
                forma[c] = reinterpret_cast<const char *>(m->children->name);
    EXPECT_EQ(cor["parou"], hexa(mapa::cor_parou));
    EXPECT_EQ(cor["ciclo"], hexa(mapa::cor_ciclo));
    bool de_viridis = false;
    for (const auto &e : mapa::viridis)
        de_viridis = de_viridis || cor["chegou"] == hexa(e);
    EXPECT_TRUE(de_viridis) << cor["chegou"];
    EXPECT_EQ(cor["mediana"], cor["chegou"]) << "the medians are the arrivals'";
    const std::vector<std::string> fins = {"chegou", "parou", "ciclo"};
    std::set<std::string> tracos, formas;
    std::vector<double> cinzas;
    for (const std::string &f : fins) {
        tracos.insert(traco[f]);
        formas.insert(forma[f]);
        ASSERT_EQ(cor[f].size(), 7u) << f;
        const std::array<int, 3> c = canais(cor[f]);
        cinzas.push_back(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]);
    }
    EXPECT_EQ(tracos.size(), 3u);
    EXPECT_EQ(formas.size(), 3u);
    for (std::size_t i = 0; i < 3; i++)
        for (std::size_t j = i + 1; j < 3; j++)
            EXPECT_GT(std::fabs(cinzas[i] - cinzas[j]), 25) << fins[i] << " and " << fins[j];

    elementos(d.raiz(), [](xmlNode *n) {
        const std::string nome = reinterpret_cast<const char *>(n->name);
        EXPECT_TRUE(nome != "script" && nome != "image" && nome != "foreignObject" &&
                    nome != "style" && nome != "use")
            << nome;
        for (xmlAttr *a = n->properties; a != nullptr; a = a->next) {
            EXPECT_STRNE(reinterpret_cast<const char *>(a->name), "href");
            const std::string v = atributo(n, reinterpret_cast<const char *>(a->name));
            EXPECT_EQ(v.find("url("), std::string::npos) << v;
        }
    });
    // Each column says its figures on hover, in words.
    const std::vector<xmlNode *> colunas = com_classe(d.raiz(), "count");
    ASSERT_FALSE(colunas.empty());
    xmlChar *t = xmlNodeGetContent(colunas[1]);
    const std::string titulo(reinterpret_cast<const char *>(t));
    xmlFree(t);
    EXPECT_EQ(titulo, "300 patches (0.0% of the ground covered), 3 worlds, 12 walks\narrived 25.0% "
                      "(95 % interval 0.0% to "
                      "87.1%; worlds 0.0% to 50.0%)\nstopped 41.7% (95 % interval 0.0% to 100.0%; "
                      "worlds 0.0% to 75.0%)\ncycles 33.3% (95 % interval 0.0% to 100.0%; worlds "
                      "0.0% to 100.0%)\nmedian steps of the arrivals 100 (worlds' medians 7 to "
                      "100.5)");
}

TEST(GraficoManchas, XmllintFindsTheDocumentWellFormed) {
    const std::string pasta = pasta_nova("grafico_xml");
    for (const auto &mundos : {poucos_mundos(), dez_mundos()}) {
        std::ofstream(pasta + "/sweep.svg") << grafico_manchas::svg(mundos);
        Processo p({"/usr/bin/xmllint", "--noout", "--nonet", pasta + "/sweep.svg"}, {},
                   {Redirecao{2, pasta + "/xmllint.err"}});
        const auto st = p.espera(kLimite);
        ASSERT_TRUE(st) << "xmllint did not finish";
        EXPECT_EQ(codigo(*st), 0) << le_arquivo(pasta + "/xmllint.err")
                                  << " (xmllint is Debian's libxml2-utils)";
        EXPECT_EQ(le_arquivo(pasta + "/xmllint.err"), "");
    }
    apaga(pasta);
}

namespace {

std::string firefox() {
    if (const char *c = std::getenv("QUELVANOS_FIREFOX"); c != nullptr && *c != '\0') return c;
    for (const char *c : {"/usr/bin/firefox-esr", "/usr/bin/firefox"})
        if (access(c, X_OK) == 0) return c;
    return "";
}

} // namespace

// The same picture in both browsers: every marker that no other covers is painted in its end's
// colour at its place in each, and the two screenshots differ only where text is smoothed.
TEST(GraficoManchas, ChromiumAndFirefoxPaintTheSamePicture) {
    const std::string c = chromium(), f = firefox();
    ASSERT_NE(c, "") << "no chromium (scripts/setup installs Debian's)";
    ASSERT_NE(f, "") << "no firefox-esr (scripts/setup installs Debian's)";
    const std::string pasta = pasta_nova("grafico_navegadores");
    std::vector<grafico_manchas::mundo> mundos = poucos_mundos();
    for (const grafico_manchas::mundo &m : dez_mundos())
        mundos.push_back(m);
    const std::string svg = grafico_manchas::svg(mundos);
    std::ofstream(pasta + "/sweep.svg") << svg;
    mkdir((pasta + "/perfil_c").c_str(), 0700);
    mkdir((pasta + "/perfil_f").c_str(), 0700);
    std::vector<std::string> cromo{c,
                                   "--headless",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--disable-extensions",
                                   "--hide-scrollbars",
                                   "--force-device-scale-factor=1",
                                   "--user-data-dir=" + pasta + "/perfil_c",
                                   "--window-size=800,660",
                                   "--screenshot=" + pasta + "/chromium.png"};
    // Chromium's sandbox cannot start as root; users run it with theirs.
    if (geteuid() == 0) cromo.push_back("--no-sandbox");
    cromo.push_back("file://" + pasta + "/sweep.svg");
    Processo pc(cromo, {}, {Redirecao{2, pasta + "/chromium.err"}});
    Processo pf({f, "--headless", "--no-remote", "--profile", pasta + "/perfil_f",
                 "--window-size=800,660", "--screenshot", pasta + "/firefox.png",
                 "file://" + pasta + "/sweep.svg"},
                {"MOZ_HEADLESS=1"}, {Redirecao{2, pasta + "/firefox.err"}});
    ASSERT_TRUE(pc.espera(kLimite)) << "chromium did not finish";
    ASSERT_TRUE(pf.espera(kLimite)) << "firefox did not finish";
    const Picture a = read_png(pasta + "/chromium.png");
    const Picture b = read_png(pasta + "/firefox.png");
    ASSERT_EQ(a.w, 800) << le_arquivo(pasta + "/chromium.err");
    ASSERT_EQ(a.h, 660);
    ASSERT_EQ(b.w, 800) << le_arquivo(pasta + "/firefox.err");
    ASSERT_EQ(b.h, 660);

    const Documento d(svg);
    std::map<std::string, std::string> cor;
    for (xmlNode *l : com_classe(d.raiz(), "linha"))
        for (const std::string &k : classes(l))
            if (k != "linha") cor[k] = atributo(l, "stroke");
    std::vector<std::pair<std::string, std::pair<double, double>>> marcas;
    for (xmlNode *m : com_classe(d.raiz(), "marker"))
        for (const std::string &k : classes(m))
            if (k != "marker") marcas.push_back({k, centro(m)});
    int conferidas = 0;
    for (std::size_t i = 0; i < marcas.size(); i++) {
        bool coberta = false;
        for (std::size_t j = 0; j < marcas.size(); j++)
            coberta =
                coberta ||
                (j != i && std::hypot(marcas[i].second.first - marcas[j].second.first,
                                      marcas[i].second.second - marcas[j].second.second) < 12);
        if (coberta) continue;
        const std::array<int, 3> esperada = canais(cor[marcas[i].first]);
        const int x = static_cast<int>(std::lround(marcas[i].second.first));
        const int y = static_cast<int>(std::lround(marcas[i].second.second));
        for (const Picture *p : {&a, &b}) {
            const std::uint8_t *px = p->at(x, y);
            EXPECT_LE(std::abs(px[0] - esperada[0]) + std::abs(px[1] - esperada[1]) +
                          std::abs(px[2] - esperada[2]),
                      12)
                << marcas[i].first << " at " << x << "," << y << " in "
                << (p == &a ? "chromium" : "firefox");
        }
        conferidas++;
    }
    EXPECT_GT(conferidas, 8);
    std::size_t diferentes = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int maior = 0;
        for (int k = 0; k < 3; k++)
            maior = std::max(maior, std::abs(a.rgb[i + k] - b.rgb[i + k]));
        if (maior > 64) diferentes++;
    }
    EXPECT_LT(diferentes, a.rgb.size() / 3 / 100)
        << "of " << a.rgb.size() / 3 << " pixels; the screenshots are in " << pasta;
    if (!HasFailure()) apaga(pasta);
}

// Worlds alike (every world of no patch is bare ground): the mean is their share exactly, not a
// sum's rounding beside it, so the chart never says "95.7% (95.8% to 95.8%)".
TEST(GraficoManchas, TheMeanOfEqualSharesIsThatShare) {
    std::vector<grafico_manchas::mundo> v;
    for (unsigned s = 0; s < 100; s++)
        v.push_back(mundo(0, s, std::vector<long>(3447, 80), 153, 0));
    v.push_back(mundo(50, 0, {1}, 0, 0));
    bool percentis = false;
    const std::vector<grafico_manchas::contagem> c = grafico_manchas::resume(v, percentis);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].chegaram.media, 3447.0 / 3600);
    EXPECT_EQ(c[0].chegaram.baixo, 3447.0 / 3600);
    EXPECT_EQ(c[0].pararam.media, 153.0 / 3600);
    EXPECT_EQ(c[0].chegaram.ic_baixo, 3447.0 / 3600);
    EXPECT_EQ(c[0].chegaram.ic_alto, 3447.0 / 3600);
    EXPECT_NE(grafico_manchas::svg(v).find(
                  "arrived 95.8% (95 % interval 95.8% to 95.8%; worlds 95.8% to 95.8%)"),
              std::string::npos);
}

// A count's summary from its worlds' figures is the one the sweep's summary line gives for the
// same walks: an odd and an even number of arrivals, and none.
TEST(GraficoManchas, ACountsSummaryIsTheSweepsSummaryOfItsWalks) {
    const std::vector<grafico_manchas::mundo> mundos = poucos_mundos();
    for (const int manchas : {0, 300, 600}) {
        std::vector<caminhada::desfecho> walks;
        for (const grafico_manchas::mundo &m : mundos) {
            if (m.manchas != manchas) continue;
            for (const auto &[passos, quantos] : m.passos)
                for (std::uint64_t i = 0; i < quantos; i++)
                    walks.push_back({fim::chegou, passos, 0, 0, 0});
            for (std::uint64_t i = 0; i < m.pararam; i++)
                walks.push_back({fim::parou, 3, 0, 0, 0});
            for (std::uint64_t i = 0; i < m.ciclaram; i++)
                walks.push_back({fim::ciclo, 3, 0, 0, 2});
        }
        // Its three worlds add the intervals of their means, which the walks alone do not give.
        tabela_varredura::resumo r = grafico_manchas::resumo_de(mundos, manchas);
        EXPECT_EQ(r.intervalos.rfind("over the 3 worlds, mean and 95 % interval: arrived ", 0), 0u)
            << r.intervalos;
        r.intervalos.clear();
        EXPECT_EQ(r.texto(), tabela_varredura::resume(walks).texto()) << manchas;
    }
    std::vector<grafico_manchas::mundo> par = {mundo(5, 1, {10, 13}, 0, 0)};
    EXPECT_EQ(grafico_manchas::resumo_de(par, 5).mediana, "11.5");
}

namespace {
// Each world's figures from a whole sweep's rows, every world held, in the plan's order.
std::vector<grafico_manchas::mundo> mundos_de(const varredura::plano &p,
                                              const std::vector<caminhada::desfecho> &linhas) {
    std::vector<grafico_manchas::mundo> v = grafico_manchas::vazios(p);
    for (std::size_t i = 0; i < linhas.size(); i++)
        v[i / p.pontos()].conta(linhas[i]);
    return v;
}
} // namespace

// The chart's figures taken in row by row, in any order and with each world let go once its rows
// are in, are exactly those of every world held: the same chart, byte for byte, and the same
// summary of each count, with fewer than ten worlds a count (the lowest to the highest) and with
// more (percentiles), over rows of every end, equal steps and distinct.
TEST(GraficoManchas, RowsTakenInAnyOrderGiveTheChartOfEveryWorldHeld) {
    std::mt19937 sorte(38);
    for (const char *sementes : {"3", "12"}) {
        SCOPED_TRACE(std::string(sementes) + " worlds a count");
        varredura::plano p;
        p.o_que = varredura::varia::alvo;
        p.passo = 120;
        p.semente_a = 4;
        p.semente_b = 4 + static_cast<unsigned>(std::stoul(sementes)) - 1;
        p.manchas_a = 0;
        p.manchas_passo = 150;
        p.manchas_b = 450;
        std::vector<caminhada::desfecho> linhas(static_cast<std::size_t>(p.linhas()));
        for (caminhada::desfecho &d : linhas) {
            const unsigned r = sorte() % 10;
            d = r < 6 ? caminhada::desfecho{fim::chegou, static_cast<long>(80 + sorte() % 40), 0, 0,
                                            0}
                : r < 9 ? caminhada::desfecho{fim::parou, 12, 3, 4, 0}
                        : caminhada::desfecho{fim::ciclo, 30, 5, 6, 2};
        }
        std::vector<std::size_t> ordem(linhas.size());
        for (std::size_t i = 0; i < ordem.size(); i++)
            ordem[i] = i;
        std::shuffle(ordem.begin(), ordem.end(), sorte);
        grafico_manchas::acumulador a(p);
        for (const std::size_t i : ordem)
            a.recebe(i, linhas[i]);
        const std::vector<grafico_manchas::mundo> todos = mundos_de(p, linhas);
        EXPECT_TRUE(a.svg() == grafico_manchas::svg(todos, &p));
        EXPECT_TRUE(a.svg(grafico_manchas::eixo_x::coberto) ==
                    grafico_manchas::svg(todos, &p, grafico_manchas::eixo_x::coberto));
        bool percentis = false;
        EXPECT_EQ(a.sumario_csv(),
                  grafico_manchas::sumario_csv(grafico_manchas::resume(todos, percentis)));
        for (const int manchas : {0, 150, 300, 450})
            EXPECT_EQ(a.resumo_de(manchas).texto(),
                      grafico_manchas::resumo_de(todos, manchas).texto())
                << manchas;
    }
}

// Past MAXIMO_DE_PONTOS counts the chart joins consecutive counts into points, each drawn from
// every world of its counts exactly as a count is from its own (the same figures as resume() of
// those worlds taken as one count), and says so; the chart stays bounded (a chart of 100,001
// counts was 141 MB of 1.65 million elements). At the limit itself nothing is joined.
TEST(GraficoManchas, PastTwoThousandCountsEachPointJoinsSeveralAndSaysSo) {
    std::mt19937 sorte(11);
    for (const int contagens : {2000, 2001, 5000}) {
        SCOPED_TRACE(std::to_string(contagens) + " counts");
        varredura::plano p;
        p.o_que = varredura::varia::alvo;
        p.passo = 300;
        p.semente_a = 1;
        p.semente_b = 2;
        p.manchas_a = 10;
        p.manchas_passo = 3;
        p.manchas_b = 10 + 3 * (contagens - 1);
        std::vector<caminhada::desfecho> linhas(static_cast<std::size_t>(p.linhas()));
        for (caminhada::desfecho &d : linhas)
            d = sorte() % 3 != 0
                    ? caminhada::desfecho{fim::chegou, static_cast<long>(50 + sorte() % 20), 0, 0,
                                          0}
                    : caminhada::desfecho{fim::parou, 7, 1, 1, 0};
        grafico_manchas::acumulador a(p);
        for (std::size_t i = 0; i < linhas.size(); i++)
            a.recebe(i, linhas[i]);
        bool percentis = false;
        const std::vector<grafico_manchas::contagem> cs = a.resume(percentis);
        const std::uint64_t por = (static_cast<std::uint64_t>(contagens) + 1999) / 2000;
        ASSERT_EQ(cs.size(), (static_cast<std::uint64_t>(contagens) + por - 1) / por);
        // The same worlds with each one's count set to its point's first: one count a point.
        std::vector<grafico_manchas::mundo> mundos = mundos_de(p, linhas);
        for (grafico_manchas::mundo &m : mundos)
            m.manchas = 10 + static_cast<int>((m.manchas - 10) / 3 / por * por) * 3;
        bool percentis_deles = false;
        const std::vector<grafico_manchas::contagem> deles =
            grafico_manchas::resume(mundos, percentis_deles);
        ASSERT_EQ(deles.size(), cs.size());
        EXPECT_EQ(percentis, percentis_deles);
        for (std::size_t i = 0; i < cs.size(); i++) {
            EXPECT_EQ(cs[i].manchas, deles[i].manchas);
            EXPECT_EQ(cs[i].manchas_ate,
                      std::min(p.manchas_b, cs[i].manchas + static_cast<int>(por - 1) * 3));
            EXPECT_EQ(cs[i].mundos, deles[i].mundos);
            EXPECT_EQ(cs[i].chegaram.media, deles[i].chegaram.media);
            EXPECT_EQ(cs[i].chegaram.baixo, deles[i].chegaram.baixo);
            EXPECT_EQ(cs[i].pararam.alto, deles[i].pararam.alto);
            EXPECT_EQ(cs[i].mediana, deles[i].mediana);
            EXPECT_EQ(cs[i].medianas.alto, deles[i].medianas.alto);
        }
        const std::string svg = a.svg();
        EXPECT_LT(svg.size(), std::size_t{4} << 20);
        const bool juntas = por > 1;
        EXPECT_EQ(svg.find(" points of " + std::to_string(por) + " counts each") !=
                      std::string::npos,
                  juntas);
        EXPECT_EQ(svg.find("data-patches-to=") != std::string::npos, juntas);
        EXPECT_NE(svg.find("4 walks in each of 2 worlds (seeds 1 to 2)"), std::string::npos);
    }
}

// One walk in one world is said in the singular, in the subtitle and in each count's title.
TEST(GraficoManchas, OneWalkInOneWorldIsSaidSo) {
    varredura::plano p;
    p.o_que = varredura::varia::nenhum;
    p.manchas_a = 0;
    p.manchas_passo = 300;
    p.manchas_b = 300;
    grafico_manchas::acumulador a(p);
    a.recebe(0, {fim::chegou, 40, 0, 0, 0});
    a.recebe(1, {fim::parou, 9, 0, 0, 0});
    const std::string svg = a.svg();
    EXPECT_NE(svg.find(">One walk from (16, 300) to (530, 280) in each world; 1 walk in each of 1 "
                       "world (seed 87)<"),
              std::string::npos)
        << svg.substr(0, 2000);
    EXPECT_NE(svg.find("at each of 2 patch counts (0 and 300), 1 walk a count;"),
              std::string::npos);
    EXPECT_NE(svg.find("<title>300 patches ("), std::string::npos);
    EXPECT_NE(svg.find("% of the ground covered), 1 world, 1 walk\n"), std::string::npos);
}
