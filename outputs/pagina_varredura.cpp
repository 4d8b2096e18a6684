// Builds sweep.html: the plan, the summary, the legend's colours, the map and the packed rows (or
// each point's packed figures) put into the page's one data slot.
#include "pagina_varredura.h"

#include "empacota.h"
#include "grafico_manchas.h"
#include "mapa.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

extern const char varredura_modelo_da_pagina[];

namespace {

std::atomic<std::uint64_t> limite{pagina_varredura::maximo_de_linhas};

// The page's template for rows or for per-point figures. A line `//@rows` (or `<!--@rows-->` in
// the page's HTML) starts lines for a page of rows alone, `//@points` lines for one of figures
// alone, and `//@end` goes back to lines for both; the marker lines themselves are dropped, so
// the page of rows is the template as it was before it had figures.
std::string modelo(bool por_ponto) {
    const std::string_view m = varredura_modelo_da_pagina;
    enum class secao { ambas, linhas, pontos } s = secao::ambas;
    std::string saida;
    saida.reserve(m.size());
    for (std::size_t i = 0; i < m.size();) {
        std::size_t fim = m.find('\n', i);
        fim = fim == std::string_view::npos ? m.size() : fim + 1;
        const std::string_view linha = m.substr(i, fim - i);
        i = fim;
        std::string_view nua = linha;
        while (!nua.empty() && (nua.front() == ' ' || nua.front() == '\t'))
            nua.remove_prefix(1);
        while (!nua.empty() && (nua.back() == '\n' || nua.back() == ' '))
            nua.remove_suffix(1);
        if (nua == "//@rows" || nua == "<!--@rows-->") {
            s = secao::linhas;
        } else if (nua == "//@points" || nua == "<!--@points-->") {
            s = secao::pontos;
        } else if (nua == "//@end" || nua == "<!--@end-->") {
            s = secao::ambas;
        } else if (s == secao::ambas || (s == secao::pontos) == por_ponto) {
            saida.append(linha);
        }
    }
    return saida;
}

// The same into a walk's record, which is put whole into the page's bytes.
char *varint(char *o, std::uint64_t v) {
    while (v >= 128) {
        *o++ = static_cast<char>((v & 127) | 128);
        v >>= 7;
    }
    *o++ = static_cast<char>(v);
    return o;
}

// Little-endian, whatever the machine.
char *poe(char *o, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; i++)
        *o++ = static_cast<char>((v >> (8 * i)) & 0xFF);
    return o;
}

std::string cor(const std::uint8_t c[3]) {
    static const char hex[] = "0123456789abcdef";
    std::string s = "\"#";
    for (int i = 0; i < 3; i++) {
        s.push_back(hex[c[i] >> 4]);
        s.push_back(hex[c[i] & 15]);
    }
    return s + "\"";
}

// Text as a JSON string: the page's own texts, and the chart's document (UTF-8, with line ends).
std::string json(const std::string &t) {
    std::string s = "\"";
    for (char c : t) {
        if (c == '\n') {
            s += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') s.push_back('\\');
        if (c == '<') {
            s += "\\u003c";
            continue;
        }
        s.push_back(c);
    }
    return s + "\"";
}

// Across patch counts: the chart inline (its XML declaration dropped) and each count's summary,
// as the program's summary line words it, as members of the page's data.
std::string dados_do_grafico(const grafico_manchas::acumulador &grafico,
                             grafico_manchas::eixo_x eixo) {
    std::string svg = grafico.svg(eixo);
    svg.erase(0, svg.find("<svg"));
    std::string d = ",\"chart\":" + json(svg) + ",\"counts\":[";
    // One entry a point of the chart: a count, or past a few thousand counts the counts it
    // joins, named "A to B".
    bool percentis = false;
    const std::vector<grafico_manchas::contagem> cs = grafico.resume(percentis);
    for (std::size_t i = 0; i < cs.size(); i++) {
        const grafico_manchas::contagem &c = cs[i];
        d += std::string(i > 0 ? "," : "") + "[" + std::to_string(c.manchas) + "," +
             json(grafico.resumo_de(c.manchas).texto());
        if (c.manchas_ate != c.manchas)
            d += "," + json(std::to_string(c.manchas) + " to " + std::to_string(c.manchas_ate));
        d += "]";
    }
    // Each point's mean shares of the ends and their intervals (null with one world), for the
    // table of the counts.
    d += "],\"countShares\":[";
    const auto exato = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.17g", v);
        return std::string(b);
    };
    for (std::size_t i = 0; i < cs.size(); i++) {
        d += i > 0 ? ",[" : "[";
        const grafico_manchas::faixa *fs[3] = {&cs[i].chegaram, &cs[i].pararam, &cs[i].ciclaram};
        for (int k = 0; k < 3; k++) {
            const grafico_manchas::faixa &f = *fs[k];
            d += (k > 0 ? "," : "") + exato(f.media) + "," +
                 (f.com_ic ? exato(f.ic_baixo) + "," + exato(f.ic_alto) : "null,null");
        }
        d += "]";
    }
    return d + "]";
}

} // namespace

bool pagina_varredura::pagina(const varredura::plano &p,
                              const std::vector<caminhada::desfecho> &resultados,
                              const std::string &png, std::string &html, std::string &erro) {
    partes d;
    if (!prepara(p, resultados, d, erro)) return false;
    html = monta(d, png);
    return true;
}

bool pagina_varredura::prepara(const varredura::plano &p,
                               const std::vector<caminhada::desfecho> &resultados, partes &saida,
                               std::string &erro, const std::string &tabela) {
    acumulador a(p);
    a.tabela(tabela);
    for (std::size_t i = 0; i < resultados.size(); i++)
        if (!a.recebe(i, resultados[i], erro)) return false;
    saida = a.parte(mapa::escala_de(p, resultados), tabela_varredura::resume(resultados));
    return true;
}

std::uint64_t pagina_varredura::limite_de_linhas() {
    return limite.load(std::memory_order_relaxed);
}

void pagina_varredura::limite_de_linhas(std::uint64_t linhas) {
    limite.store(linhas, std::memory_order_relaxed);
}

bool pagina_varredura::mapa_por_contagem(const varredura::plano &p) {
    if (p.contagens() < 2 || p.contagens() > maximo_de_contagens) return false;
    const std::uint64_t maximo =
        cabe(p) ? maximo_de_pontos_das_contagens : maximo_de_figuras_das_contagens;
    return p.pontos() <= maximo / p.contagens();
}

pagina_varredura::acumulador::acumulador(const varredura::plano &p)
    : p_(p), cursor_(p, 0), por_ponto_(!cabe(p)), por_contagem_(mapa_por_contagem(p)) {
    if (p.contagens() > 1) grafico_ = std::make_unique<grafico_manchas::acumulador>(p);
    if (por_ponto_)
        figuras_.resize(static_cast<std::size_t>(p.pontos() * (por_contagem_ ? p.contagens() : 1)));
    if (!por_contagem_) return;
    for (std::uint64_t c = 0; c < p.contagens(); c++) {
        varredura::plano so = p;
        so.manchas_a = so.manchas_b = p.manchas_a + static_cast<int>(c) * p.manchas_passo;
        so.manchas_passo = 1;
        planos_.push_back(so);
    }
    for (const varredura::plano &so : planos_)
        mapas_.push_back(std::make_unique<mapa::acumulador>(so));
    pngs_.resize(planos_.size());
    escalas_.resize(planos_.size());
}

bool pagina_varredura::acumulador::recebe(std::uint64_t linha, const caminhada::desfecho &d,
                                          std::string &erro) {
    // Rows come in order, so each one's world and point follow from the last one's; a row out
    // of its turn is placed afresh.
    if (linha != cursor_.linha()) cursor_ = varredura::plano::cursor(p_, linha);
    const std::uint64_t mundo = cursor_.mundo();
    const std::uint64_t ponto = cursor_.no_mundo();
    const int xf = cursor_.par().xf;
    const int yf = cursor_.par().yf;
    cursor_.avanca();
    if (grafico_ != nullptr && mundo < p_.mundos()) grafico_->recebe(linha, d);
    // The count's own map numbers the row within the count's worlds.
    const std::uint64_t contagem = por_contagem_ ? mundo / p_.sementes() : 0;
    if (por_contagem_ && contagem < mapas_.size())
        mapas_[static_cast<std::size_t>(contagem)]->recebe(
            linha - contagem * p_.sementes() * p_.pontos(), d);
    // One record a walk, read in order: steps x 3 + end (0 arrived, 1 stopped, 2 cycles) as a
    // varint; then for an arrival within 5 cells of its target each way (every arrival of the
    // program's rule) its end as one byte of offsets from the target, else (and for an arrival
    // farther off, by a rule of a wider radius, after the byte 255) the end point in two 16-bit
    // numbers and, for a cycle, its period as a varint; last, the length in thousandths of a
    // cell and the vegetation, each one more than itself as a varint (0: not known, a table from
    // before them). About six bytes an arrival, and the page reads it without waiting on
    // anything.
    linhas_ = linha + 1;
    const int como = d.como == caminhada::fim::chegou ? 0 : d.como == caminhada::fim::parou ? 1 : 2;
    if (d.passos < 0 || d.periodo < 0) {
        erro = "a walk with a negative count";
        return false;
    }
    if (por_ponto_) {
        figura &f = figuras_[static_cast<std::size_t>(contagem * p_.pontos() + ponto)];
        if (como == 1) f.pararam++;
        if (como == 2) f.ciclaram++;
        if (como != 0) return true;
        if (static_cast<unsigned long>(d.passos) > std::numeric_limits<std::uint32_t>::max()) {
            erro = "an arrival of more steps than a walk can take";
            return false;
        }
        const auto passos = static_cast<std::uint32_t>(d.passos);
        f.menor = f.chegaram == 0 ? passos : std::min(f.menor, passos);
        f.maior = f.chegaram == 0 ? passos : std::max(f.maior, passos);
        f.chegaram++;
        f.soma += passos;
        return true;
    }
    // The record written straight into the bytes' room, which grows by doubling and always
    // keeps the longest record's (two varints and two coordinates) beyond what is used.
    const std::size_t registro = 48;
    if (bruto_.size() - usados_ < registro)
        bruto_.resize(std::max(2 * bruto_.size(), usados_ + registro));
    char *const de = &bruto_[usados_];
    char *o = varint(de, static_cast<std::uint64_t>(d.passos) * 3 + static_cast<unsigned>(como));
    const long long dx = static_cast<long long>(d.x) - xf;
    const long long dy = static_cast<long long>(d.y) - yf;
    if (como == 0 && dx >= -5 && dx <= 5 && dy >= -5 && dy <= 5) {
        *o++ = static_cast<char>((dx + 5) * 11 + (dy + 5));
    } else {
        if (como == 0) *o++ = static_cast<char>(255);
        o = poe(o, static_cast<std::uint64_t>(d.x) & 0xFFFF, 2);
        o = poe(o, static_cast<std::uint64_t>(d.y) & 0xFFFF, 2);
        if (como == 2) o = varint(o, static_cast<std::uint64_t>(d.periodo));
    }
    o = varint(o, d.comprimento < 0 ? 0 : tabela_varredura::milesimos(d.comprimento) + 1);
    o = varint(o, d.vegetacao < 0 ? 0 : static_cast<std::uint64_t>(d.vegetacao) + 1);
    usados_ += static_cast<std::size_t>(o - de);
    return true;
}

void pagina_varredura::acumulador::desenha_mapa(std::size_t c) {
    // Drawn as a sweep of that count alone draws its map: of one world over that world, of
    // several the share of them in which the walk arrived.
    if (mapas_[c] == nullptr) return;
    const varredura::plano &so = planos_[c];
    std::unique_ptr<varredura::mundo> m;
    if (so.mundos() == 1) m = std::make_unique<varredura::mundo>(so.semente_a, so.manchas_a);
    // Every row is in by now, whatever order they came in: each point is drawn.
    const int lado = 600;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(lado) * lado * 3);
    for (int y = 0; y < lado; y++)
        mapa::desenha_linha(so, *mapas_[c], mapas_[c]->escala_(), so.linhas(), m.get(), y,
                            &rgb[static_cast<std::size_t>(y) * lado * 3]);
    std::string erro;
    if (!mapa::png(rgb, pngs_[c], erro))
        throw std::runtime_error("the map of " + std::to_string(so.manchas_a) +
                                 " patches: " + erro);
    escalas_[c] = mapas_[c]->escala_();
    mapas_[c].reset();
}

std::string pagina_varredura::acumulador::mapas_das_contagens() {
    // Each map with its scale, for the legend.
    std::string d = ",\"countMaps\":[";
    for (std::size_t c = 0; c < mapas_.size(); c++) {
        desenha_mapa(c);
        const mapa::escala &e = escalas_[c];
        d += std::string(c > 0 ? "," : "") +
             "{\"patches\":" + std::to_string(planos_[c].manchas_a) +
             ",\"stepsFrom\":" + std::to_string(e.menor) +
             ",\"stepsTo\":" + std::to_string(e.maior) +
             ",\"anyArrived\":" + (e.ha_chegadas ? "true" : "false") +
             ",\"map\":\"data:image/png;base64," + base64(pngs_[c]) + "\"}";
        std::string().swap(pngs_[c]);
    }
    std::vector<std::unique_ptr<mapa::acumulador>>().swap(mapas_);
    return d + "]";
}

pagina_varredura::partes pagina_varredura::acumulador::parte(const mapa::escala &e,
                                                             const tabela_varredura::resumo &r) {
    const varredura::plano &p = p_;
    partes saida;
    const char *varia = p.o_que == varredura::varia::alvo      ? "target"
                        : p.o_que == varredura::varia::partida ? "start"
                                                               : "none";
    std::string d = "{";
    d += "\"vary\":" + json(varia);
    d += ",\"stride\":" + std::to_string(p.passo);
    d += ",\"side\":" + std::to_string(p.lado());
    d += ",\"seedFrom\":" + std::to_string(p.semente_a);
    d += ",\"seedTo\":" + std::to_string(p.semente_b);
    d += ",\"seeds\":" + std::to_string(p.sementes());
    if (p.sementes_lista) {
        // Some of a sweep's seeds: the list itself.
        d += ",\"seedList\":[";
        for (std::size_t i = 0; i < p.sementes_lista->size(); i++)
            d += (i == 0 ? "" : ",") + std::to_string((*p.sementes_lista)[i]);
        d += "]";
    }
    d += ",\"worlds\":" + std::to_string(p.mundos());
    d += ",\"patchesFrom\":" + std::to_string(p.manchas_a);
    d += ",\"patchesTo\":" + std::to_string(p.manchas_b);
    if (p.manchas_lista) {
        // Counts not evenly spaced have no step: the list itself.
        d += ",\"patches\":[";
        for (std::size_t i = 0; i < p.manchas_lista->size(); i++)
            d += (i == 0 ? "" : ",") + std::to_string((*p.manchas_lista)[i]);
        d += "]";
    } else {
        // One patch count has no step: whatever the command line asked, 1, as a table of it
        // reads.
        d += ",\"patchesStep\":" + std::to_string(p.contagens() > 1 ? p.manchas_passo : 1);
    }
    // The rows' rule field, as the table writes it.
    d += ",\"rule\":" + json(tabela_varredura::campo_da_regra(p.regra));
    if (grafico_ != nullptr) d += dados_do_grafico(*grafico_, eixo_);
    if (!comparacao_.empty()) d += ",\"compare\":" + json(comparacao_);
    // Only the fixed point: what varies comes from each row's place on the map.
    const bool alvo_varia = p.o_que == varredura::varia::alvo;
    const bool partida_varia = p.o_que == varredura::varia::partida;
    d += ",\"start\":[" + std::to_string(partida_varia ? 0 : p.xi) + "," +
         std::to_string(partida_varia ? 0 : p.yi) + "]";
    d += ",\"target\":[" + std::to_string(alvo_varia ? 0 : p.xf) + "," +
         std::to_string(alvo_varia ? 0 : p.yf) + "]";
    d += ",\"walks\":" + std::to_string(linhas_);
    d += ",\"summary\":" + json(r.texto());
    // With a map a count, each map is of one count's worlds.
    const bool varios = por_contagem_ ? p.sementes() > 1 : e.varios_mundos;
    if (por_contagem_) d += mapas_das_contagens();
    d += ",\"severalWorlds\":" + std::string(varios ? "true" : "false");
    d += ",\"stepsFrom\":" + std::to_string(e.menor);
    d += ",\"stepsTo\":" + std::to_string(e.maior);
    d += ",\"anyArrived\":" + std::string(e.ha_chegadas ? "true" : "false");
    // The legend's colours as the map shows them: over bare ground for one world, which is drawn
    // under the map; as they are for several, which have no one world under them.
    const auto legenda = [varios](const std::uint8_t c[3]) {
        if (varios) return cor(c);
        std::uint8_t visto[3];
        mapa::sobre_chao(c, visto);
        return cor(visto);
    };
    d += ",\"stopped\":" + legenda(mapa::cor_parou);
    d += ",\"cycles\":" + legenda(mapa::cor_ciclo);
    d += ",\"viridis\":[";
    for (int i = 0; i < 256; i++)
        d += (i > 0 ? "," : "") + legenda(mapa::viridis[i]);
    d += "]";
    d += ",\"map\":\"data:image/png;base64,";
    saida.antes_do_mapa = std::move(d);
    saida.por_ponto = por_ponto_;
    if (por_ponto_) {
        // One record a point, in the map's order: its arrivals, stops and cycles as varints,
        // then for a point with arrivals their fewest steps, the most less the fewest and their
        // total (a whole number, so that the page works out their mean exactly).
        std::string b;
        for (const figura &f : figuras_) {
            varint(b, f.chegaram);
            varint(b, f.pararam);
            varint(b, f.ciclaram);
            if (f.chegaram == 0) continue;
            varint(b, f.menor);
            varint(b, f.maior - f.menor);
            varint(b, f.soma);
        }
        std::vector<figura>().swap(figuras_);
        saida.depois_do_mapa = "\",\"points\":\"" + base64(b) + "\",\"table\":" +
                               (tabela_.empty() ? std::string("null") : json(tabela_)) + "}";
        return saida;
    }
    saida.depois_do_mapa = "\",\"rows\":\"";
    bruto_.resize(usados_);
    saida.depois_do_mapa += base64(bruto_);
    std::string().swap(bruto_);
    saida.depois_do_mapa += "\"}";
    return saida;
}

bool pagina_varredura::monta(const partes &d, const std::string &png,
                             const std::function<bool(const char *, std::size_t)> &escreve) {
    const std::string m = modelo(d.por_ponto);
    const std::size_t onde = m.find("@DATA@");
    const std::string mapa = base64(png);
    return escreve(m.data(), onde) && escreve(d.antes_do_mapa.data(), d.antes_do_mapa.size()) &&
           escreve(mapa.data(), mapa.size()) &&
           escreve(d.depois_do_mapa.data(), d.depois_do_mapa.size()) &&
           escreve(m.data() + onde + 6, m.size() - onde - 6);
}

std::string pagina_varredura::monta(const partes &d, const std::string &png) {
    std::string html = modelo(d.por_ponto);
    html.replace(html.find("@DATA@"), 6, d.antes_do_mapa + base64(png) + d.depois_do_mapa);
    return html;
}
