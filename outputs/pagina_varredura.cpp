// Builds sweep.html: the plan, the summary, the legend's colours, the map and the deflated rows
// put into the page's one data slot.
#include "pagina_varredura.h"

#include "mapa.h"

#include <zlib.h>

#include <cstdint>

extern const char varredura_modelo_da_pagina[];

namespace {

std::string base64(const std::string &bytes) {
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    s.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6)
            s.push_back(letras[(v >> k) & 63]);
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        s.push_back(letras[(v >> 18) & 63]);
        s.push_back(letras[(v >> 12) & 63]);
        s.push_back(i + 1 < bytes.size() ? letras[(v >> 6) & 63] : '=');
        s.push_back('=');
    }
    return s;
}

// Little-endian, whatever the machine.
void poe(std::string &s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; i++)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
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

// Text as a JSON string (the page's own texts are plain ASCII).
std::string json(const std::string &t) {
    std::string s = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') s.push_back('\\');
        if (c == '<') {
            s += "\\u003c";
            continue;
        }
        s.push_back(c);
    }
    return s + "\"";
}

} // namespace

bool pagina_varredura::pagina(const tabela_varredura::plano &p,
                              const std::vector<caminhada::desfecho> &resultados,
                              const std::string &png, std::string &html, std::string &erro) {
    // Columns: the ends (0 arrived, 1 stopped, 2 cycles), then the steps, the end point as an
    // offset from the varied point (small for arrivals), and the periods; each walk a fixed width.
    const std::size_t n = resultados.size();
    std::string bruto;
    bruto.reserve(n * 15);
    for (const caminhada::desfecho &d : resultados)
        bruto.push_back(static_cast<char>(d.como == caminhada::fim::chegou  ? 0
                                          : d.como == caminhada::fim::parou ? 1
                                                                            : 2));
    for (const caminhada::desfecho &d : resultados)
        poe(bruto, static_cast<std::uint64_t>(d.passos), 4);
    for (int eixo = 0; eixo < 2; eixo++) {
        for (std::size_t i = 0; i < n; i++) {
            int x = 0;
            int y = 0;
            p.ponto(i, x, y);
            const int fim = eixo == 0 ? resultados[i].x : resultados[i].y;
            poe(bruto,
                static_cast<std::uint64_t>(static_cast<long long>(fim) - (eixo == 0 ? x : y) +
                                           1024),
                2);
        }
    }
    for (const caminhada::desfecho &d : resultados)
        poe(bruto, static_cast<std::uint64_t>(d.periodo), 4);
    for (const caminhada::desfecho &d : resultados) {
        if (d.passos < 0 || d.passos > 0xFFFFFFFFL || d.periodo < 0 || d.periodo > 0xFFFFFFFFL) {
            erro = "a walk too long for the page";
            return false;
        }
    }
    uLongf tamanho = compressBound(static_cast<uLong>(bruto.size()));
    std::string comprimido(tamanho, '\0');
    if (compress2(reinterpret_cast<Bytef *>(&comprimido[0]), &tamanho,
                  reinterpret_cast<const Bytef *>(bruto.data()), static_cast<uLong>(bruto.size()),
                  1) != Z_OK) {
        erro = "zlib could not compress the rows";
        return false;
    }
    comprimido.resize(tamanho);

    const mapa::escala e = mapa::escala_de(p, resultados);
    const char *varia = p.o_que == tabela_varredura::varia::alvo      ? "target"
                        : p.o_que == tabela_varredura::varia::partida ? "start"
                                                                      : "none";
    std::string d = "{";
    d += "\"vary\":" + json(varia);
    d += ",\"stride\":" + std::to_string(p.passo);
    d += ",\"side\":" + std::to_string(p.lado());
    d += ",\"seedFrom\":" + std::to_string(p.semente_a);
    d += ",\"seedTo\":" + std::to_string(p.semente_b);
    // Only the fixed point: what varies comes from each row's place on the map.
    const bool alvo_varia = p.o_que == tabela_varredura::varia::alvo;
    const bool partida_varia = p.o_que == tabela_varredura::varia::partida;
    d += ",\"start\":[" + std::to_string(partida_varia ? 0 : p.xi) + "," +
         std::to_string(partida_varia ? 0 : p.yi) + "]";
    d += ",\"target\":[" + std::to_string(alvo_varia ? 0 : p.xf) + "," +
         std::to_string(alvo_varia ? 0 : p.yf) + "]";
    d += ",\"walks\":" + std::to_string(n);
    d += ",\"summary\":" + json(tabela_varredura::resume(resultados).texto());
    d += ",\"severalWorlds\":" + std::string(e.varios_mundos ? "true" : "false");
    d += ",\"stepsFrom\":" + std::to_string(e.menor);
    d += ",\"stepsTo\":" + std::to_string(e.maior);
    d += ",\"anyArrived\":" + std::string(e.ha_chegadas ? "true" : "false");
    d += ",\"stopped\":" + cor(mapa::cor_parou);
    d += ",\"cycles\":" + cor(mapa::cor_ciclo);
    d += ",\"viridis\":[";
    for (int i = 0; i < 256; i++)
        d += (i > 0 ? "," : "") + cor(mapa::viridis[i]);
    d += "]";
    d += ",\"map\":\"data:image/png;base64," + base64(png) + "\"";
    d += ",\"rows\":\"" + base64(comprimido) + "\"";
    d += "}";

    html = varredura_modelo_da_pagina;
    html.replace(html.find("@DATA@"), 6, d);
    return true;
}
