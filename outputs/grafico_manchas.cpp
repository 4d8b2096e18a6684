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

std::string marcador(const char *classe, double x, double y, int manchas, const std::string &c) {
    // The legend's markers carry no count, so that a reader of the data finds only the chart's.
    std::string s = manchas < 0 ? "<g class=\"amostra " + std::string(classe) + "\""
                                : "<g class=\"marca " + std::string(classe) + "\" data-manchas=\"" +
                                      std::to_string(manchas) + "\"";
    s += " transform=\"translate(" + num(x) + " " + num(y) + ")\">";
    const std::string pinta = " fill=\"" + c + "\" stroke=\"#ffffff\" stroke-width=\"1\"";
    if (std::string(classe) == "parou")
        s += "<rect x=\"-4\" y=\"-4\" width=\"8\" height=\"8\"" + pinta + "/>";
    else if (std::string(classe) == "ciclo")
        s += "<path d=\"M0 -5.5L5 3.5L-5 3.5Z\"" + pinta + "/>";
    else
        s += "<circle r=\"4.5\"" + pinta + "/>";
    return s + "</g>\n";
}

std::string texto(double x, double y, const std::string &t, const std::string &extra = "") {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"" + extra + ">" + t + "</text>\n";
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

std::vector<grafico_manchas::mundo> grafico_manchas::vazios(const tabela_varredura::plano &p) {
    std::vector<mundo> v(static_cast<std::size_t>(p.mundos()));
    const std::uint64_t pontos = p.pontos();
    for (std::size_t w = 0; w < v.size(); w++) {
        v[w].manchas = p.manchas(w * pontos);
        v[w].semente = p.semente(w * pontos);
    }
    return v;
}

std::vector<grafico_manchas::mundo>
grafico_manchas::de_varredura(const tabela_varredura::plano &p,
                              const std::vector<caminhada::desfecho> &resultados) {
    std::vector<mundo> v = vazios(p);
    const std::uint64_t pontos = p.pontos();
    for (std::size_t i = 0; i < resultados.size() && i / pontos < v.size(); i++)
        v[i / pontos].conta(resultados[i]);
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
    const serie series[3] = {
        {"chegou", "arrived at the target", cor(mapa::viridis[kEntradaChegou]), ""},
        {"parou", "stopped for good", cor(mapa::cor_parou), "7 4"},
        {"ciclo", "cycles (walks for ever)", cor(mapa::cor_ciclo), "2 3"},
    };
    auto figura = [](const contagem &c, int i) -> const faixa & {
        return i == 0 ? c.chegaram : i == 1 ? c.pararam : c.ciclaram;
    };

    // The x axis: the counts swept, a little room either side.
    const double menor = cs.empty() ? 0 : cs.front().manchas;
    const double maior = cs.empty() ? 1 : cs.back().manchas_ate;
    // Where a point stands: its count, or the middle of the counts it joins.
    const auto onde = [](const contagem &c) { return (c.manchas + c.manchas_ate) / 2.0; };
    const bool juntas = !cs.empty() && cs.front().manchas_ate != cs.front().manchas;
    const double folga = std::max(1.0, (maior - menor) * 0.02);
    const escala ex{menor - folga, maior + folga, kEsquerda, kDireita};
    const escala ey1{0, 1, kBase1, kTopo1};
    double teto = 0;
    for (const contagem &c : cs)
        if (c.chegadas > 0) teto = std::max({teto, c.mediana, c.medianas.alto});
    const double passo2 = passo_redondo(0, std::max(teto, 1.0), 4);
    const double topo2 = std::max(passo2, std::ceil(teto / passo2) * passo2);
    const escala ey2{0, topo2, kBase2, kTopo2};

    std::uint64_t mundos_por = 0, caminhadas_por = 0;
    // Where counts are joined, a point's worlds are those of several counts, each of every seed.
    std::uint64_t por_ponto = 1;
    if (!cs.empty()) {
        mundos_por = juntas ? static_cast<std::uint64_t>(s_maior) - s_menor + 1 : cs.front().mundos;
        caminhadas_por = cs.front().caminhadas / std::max<std::uint64_t>(1, cs.front().mundos);
        por_ponto = cs.front().mundos / std::max<std::uint64_t>(1, mundos_por);
    }
    const std::string espalha = percentis ? "10th to 90th percentile" : "lowest to highest";

    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kLargura, "%.0f") +
         "\" height=\"" + num(kAltura, "%.0f") + "\" viewBox=\"0 0 " + num(kLargura, "%.0f") + " " +
         num(kAltura, "%.0f") +
         "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\" font-size=\"12\" "
         "data-espalhamento=\"" +
         std::string(percentis ? "percentis" : "extremos") + "\">\n";
    s += "<title>How the robot's walks end as the vegetation thickens</title>\n";
    s += "<desc>For each number of vegetation patches in the world: the share of walks that "
         "arrived, stopped for good or cycle, as the mean over the worlds with their " +
         espalha +
         " as a band, and the median steps of the arrivals. Hover a count for its figures."
         "</desc>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    // Heading and legend.
    s += texto(kEsquerda, 24, "How the robot\u2019s walks end as the vegetation thickens",
               " font-size=\"17\" font-weight=\"bold\"");
    s += texto(kEsquerda, 44,
               std::to_string(caminhadas_por) + (caminhadas_por == 1 ? " walk" : " walks") +
                   " in each of " + std::to_string(mundos_por) +
                   (mundos_por == 1 ? " world" : " worlds") + " (seed" +
                   (s_menor == s_maior
                        ? " " + std::to_string(s_menor)
                        : "s " + std::to_string(s_menor) + " to " + std::to_string(s_maior)) +
                   ") at every patch count" +
                   (juntas ? "; " + std::to_string(cs.size()) + " points of " +
                                 std::to_string(por_ponto) + " counts each" +
                                 (cs.back().mundos < cs.front().mundos ? ", the last of fewer" : "")
                           : std::string()),
               " font-size=\"12\" fill=\"#333333\"");
    double lx = kEsquerda;
    for (int i = 0; i < 3; i++) {
        const serie &e = series[i];
        const std::string traco =
            *e.traco != '\0' ? " stroke-dasharray=\"" + std::string(e.traco) + "\"" : "";
        s += "<g class=\"legenda " + std::string(e.classe) + "\">";
        s += "<line x1=\"" + num(lx) + "\" y1=\"68\" x2=\"" + num(lx + 34) +
             "\" y2=\"68\" stroke=\"" + e.cor + "\" stroke-width=\"2.5\"" + traco + "/>";
        s += marcador(e.classe, lx + 17, 68, -1, e.cor);
        s += texto(lx + 40, 72, e.nome);
        s += "</g>\n";
        lx += 46 + 7.2 * static_cast<double>(std::string(e.nome).size());
    }
    s += "<rect x=\"" + num(kEsquerda) + "\" y=\"82\" width=\"34\" height=\"12\" fill=\"" +
         series[0].cor + "\" fill-opacity=\"0.22\"/>";
    s += texto(kEsquerda + 40, 92, "band: " + espalha + " across the worlds; line: their mean");
    const bool com_300 = menor <= 300 && 300 <= maior;
    if (com_300) {
        s += "<line x1=\"" + num(kEsquerda + 462) + "\" y1=\"80\" x2=\"" + num(kEsquerda + 462) +
             "\" y2=\"96\" stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>";
        s += texto(kEsquerda + 470, 92, "300: the program\u2019s own world");
    }

    // Frames, grids and axes of both panels.
    auto painel = [&](double topo, double base) {
        s += "<rect x=\"" + num(kEsquerda) + "\" y=\"" + num(topo) + "\" width=\"" +
             num(kDireita - kEsquerda) + "\" height=\"" + num(base - topo) +
             "\" fill=\"none\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    };
    painel(kTopo1, kBase1);
    painel(kTopo2, kBase2);
    for (int v = 0; v <= 100; v += 20) {
        const double y = ey1(v / 100.0);
        s += "<line class=\"grade-y1\" data-valor=\"" + std::to_string(v) + "\" x1=\"" +
             num(kEsquerda) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kDireita) + "\" y2=\"" +
             num(y) + "\" stroke=\"#e4e4e4\" stroke-width=\"1\"/>\n";
        s += texto(kEsquerda - 6, y + 4, std::to_string(v) + "%", " text-anchor=\"end\"");
    }
    const int linhas2 = static_cast<int>(std::lround(topo2 / passo2));
    for (int k = 0; k <= linhas2; k++) {
        const double v = k * passo2;
        const double y = ey2(v);
        s += "<line class=\"grade-y2\" data-valor=\"" + num(v, "%.0f") + "\" x1=\"" +
             num(kEsquerda) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kDireita) + "\" y2=\"" +
             num(y) + "\" stroke=\"#e4e4e4\" stroke-width=\"1\"/>\n";
        s += texto(kEsquerda - 6, y + 4, num(v, "%.0f"), " text-anchor=\"end\"");
    }
    const double passo_x = passo_redondo(menor, maior, 8);
    // Whole multiples of the step, so that no mark reads "-0" or drifts by adding.
    const long primeira = static_cast<long>(std::ceil(ex.de / passo_x));
    const long ultima = static_cast<long>(std::floor(ex.ate / passo_x));
    for (long k = primeira; k <= ultima; k++) {
        const double v = static_cast<double>(k) * passo_x + 0.0;
        const double x = ex(v);
        for (const double base : {kBase1, kBase2})
            s += "<line class=\"marca-x\" data-valor=\"" + num(v, "%.0f") + "\" x1=\"" + num(x) +
                 "\" y1=\"" + num(base) + "\" x2=\"" + num(x) + "\" y2=\"" + num(base + 5) +
                 "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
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
        const double x = ex(300);
        for (const auto &[topo, base] : {std::pair{kTopo1, kBase1}, std::pair{kTopo2, kBase2}})
            s += "<line class=\"programa\" x1=\"" + num(x) + "\" y1=\"" + num(topo) + "\" x2=\"" +
                 num(x) + "\" y2=\"" + num(base) +
                 "\" stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
    }

    // Bands, then lines, then markers, so that no band hides a line.
    auto banda = [&](const std::string &classe, const std::string &c, const escala &ey, auto baixo,
                     auto alto, auto tem) {
        // One polygon per run of counts that have the figure.
        std::size_t i = 0;
        while (i < cs.size()) {
            if (!tem(cs[i])) {
                i++;
                continue;
            }
            std::size_t j = i;
            while (j < cs.size() && tem(cs[j]))
                j++;
            std::string pontos;
            for (std::size_t k = i; k < j; k++)
                pontos += num(ex(onde(cs[k]))) + "," + num(ey(alto(cs[k]))) + " ";
            for (std::size_t k = j; k-- > i;)
                pontos += num(ex(onde(cs[k]))) + "," + num(ey(baixo(cs[k]))) + " ";
            pontos.pop_back();
            s += "<polygon class=\"banda " + classe + "\" points=\"";
            s += pontos;
            s += "\" fill=\"" + c + "\" fill-opacity=\"0.22\" stroke=\"none\"/>\n";
            i = j;
        }
    };
    auto linha = [&](const serie &e, const escala &ey, auto valor, auto tem) {
        std::size_t i = 0;
        const std::string traco =
            *e.traco != '\0' ? " stroke-dasharray=\"" + std::string(e.traco) + "\"" : "";
        while (i < cs.size()) {
            if (!tem(cs[i])) {
                i++;
                continue;
            }
            std::string pontos;
            for (; i < cs.size() && tem(cs[i]); i++)
                pontos += num(ex(onde(cs[i]))) + "," + num(ey(valor(cs[i]))) + " ";
            pontos.pop_back();
            s += "<polyline class=\"linha " + std::string(e.classe) + "\" points=\"";
            s += pontos;
            s += "\" fill=\"none\" stroke=\"" + e.cor + "\" stroke-width=\"2.5\"";
            s += traco;
            s += " stroke-linejoin=\"round\"/>\n";
        }
    };
    const auto sempre = [](const contagem &) { return true; };
    const auto com_chegada = [](const contagem &c) { return c.chegadas > 0; };
    for (int i = 0; i < 3; i++)
        banda(
            series[i].classe, series[i].cor, ey1,
            [&](const contagem &c) { return figura(c, i).baixo; },
            [&](const contagem &c) { return figura(c, i).alto; }, sempre);
    banda(
        "mediana", series[0].cor, ey2, [](const contagem &c) { return c.medianas.baixo; },
        [](const contagem &c) { return c.medianas.alto; }, com_chegada);
    for (int i = 0; i < 3; i++)
        linha(
            series[i], ey1, [&](const contagem &c) { return figura(c, i).media; }, sempre);
    serie mediana_serie = series[0];
    mediana_serie.classe = "mediana";
    linha(
        mediana_serie, ey2, [](const contagem &c) { return c.mediana; }, com_chegada);
    for (const contagem &c : cs) {
        for (int i = 0; i < 3; i++)
            s += marcador(series[i].classe, ex(onde(c)), ey1(figura(c, i).media), c.manchas,
                          series[i].cor);
        if (c.chegadas > 0)
            s += marcador("mediana", ex(onde(c)), ey2(c.mediana), c.manchas, series[0].cor);
    }
    if (teto == 0)
        s += texto((kEsquerda + kDireita) / 2, meio2 + 4, "no walk arrived at any count",
                   " text-anchor=\"middle\" fill=\"#333333\"");

    // Each count's column: its figures as a title (shown on hover) and as data for the page.
    for (std::size_t i = 0; i < cs.size(); i++) {
        const contagem &c = cs[i];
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
            const faixa &f = figura(c, k);
            titulo += std::string("\n") + nomes[k] + " " + por_cento(f.media) + " (" +
                      por_cento(f.baixo) + " to " + por_cento(f.alto) + ")";
        }
        titulo += c.chegadas > 0 ? "\nmedian steps of the arrivals " + inteiro(c.mediana) +
                                       " (worlds' medians " + inteiro(c.medianas.baixo) + " to " +
                                       inteiro(c.medianas.alto) + ")"
                                 : std::string("\nno arrival");
        s += "<g class=\"contagem\" data-manchas=\"" + std::to_string(c.manchas) +
             (juntas ? "\" data-manchas-ate=\"" + std::to_string(c.manchas_ate) : "") +
             "\" data-mundos=\"" + std::to_string(c.mundos) + "\" data-caminhadas=\"" +
             std::to_string(c.caminhadas) + "\"";
        const char *chaves[3] = {"chegaram", "pararam", "ciclaram"};
        for (int k = 0; k < 3; k++) {
            const faixa &f = figura(c, k);
            s += std::string(" data-") + chaves[k] + "=\"" + exato(f.media) + "\" data-" +
                 chaves[k] + "-baixo=\"" + exato(f.baixo) + "\" data-" + chaves[k] + "-alto=\"" +
                 exato(f.alto) + "\"";
        }
        s += " data-chegadas=\"" + std::to_string(c.chegadas) + "\"";
        if (c.chegadas > 0)
            s += " data-mediana=\"" + exato(c.mediana) + "\" data-mediana-baixo=\"" +
                 exato(c.medianas.baixo) + "\" data-mediana-alto=\"" + exato(c.medianas.alto) +
                 "\"";
        s += "><title>" + titulo + "</title><rect x=\"" + num(antes) + "\" y=\"" + num(kTopo1) +
             "\" width=\"" + num(depois - antes) + "\" height=\"" + num(kBase2 - kTopo1) +
             "\" fill=\"#ffffff\" fill-opacity=\"0\"/></g>\n";
    }
    s += "</svg>\n";
    return s;
}

grafico_manchas::acumulador::acumulador(const tabela_varredura::plano &p)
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
