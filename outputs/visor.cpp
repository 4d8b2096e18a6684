// Builds walk.html: the walk's data (palette, run-length first frame, steps, its end) as JSON put
// into the page that the build embedded from visor.html, visor.css and visor.js.
#include "visor.h"

#include "pintura.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

// The page with its style and script in place, and @DATA@ where the walk's JSON goes; generated
// from the page's files at build time.
extern const char visor_modelo_da_pagina[];

namespace {

std::string hex(std::uint32_t cor) {
    char b[8];
    std::snprintf(b, sizeof b, "%06x", static_cast<unsigned>(cor & 0xFFFFFFu));
    return b;
}

void escapa(std::string &r, unsigned ponto) {
    char b[16];
    std::snprintf(b, sizeof b, "\\u%04x", ponto);
    r += b;
}

// The length of the valid UTF-8 sequence at s[i], with its code point in `ponto`. When the bytes
// there start none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF or cut
// short), 0, and `ponto` is the length of the longest start of a sequence there, at least 1: that
// much becomes one U+FFFD, as browsers decode it.
std::size_t sequencia(const std::string &s, std::size_t i, unsigned &ponto) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = byte(i);
    std::size_t n;
    unsigned minimo = 0x80, maximo = 0xBF;
    if (c < 0x80) {
        ponto = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) minimo = 0xA0; // no overlong forms
        if (c == 0xED) maximo = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) minimo = 0x90;
        if (c == 0xF4) maximo = 0x8F; // nothing past U+10FFFF
    } else {
        ponto = 1;
        return 0;
    }
    unsigned valor = c & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; k++) {
        const unsigned d = i + k < s.size() ? byte(i + k) : 0;
        if (d < (k == 1 ? minimo : 0x80) || d > (k == 1 ? maximo : 0xBF)) {
            ponto = static_cast<unsigned>(k);
            return 0;
        }
        valor = (valor << 6) | (d & 0x3Fu);
    }
    ponto = valor;
    return n;
}

const char *nome(caminhada::fim como) {
    switch (como) {
    case caminhada::fim::chegou:
        return "arrived";
    case caminhada::fim::parou:
        return "stopped";
    case caminhada::fim::ciclo:
        return "cycles";
    case caminhada::fim::andando:
        break;
    }
    return "walking";
}

// The legend's colours, @COR_<layer>_<value>@ in the page, as the window paints such a cell.
void pinta_legenda(std::string &pagina) {
    const std::string inicio = "@COR_";
    for (std::size_t i = pagina.find(inicio); i != std::string::npos; i = pagina.find(inicio, i)) {
        const std::size_t fim = pagina.find('@', i + inicio.size());
        char *depois = nullptr;
        const long camada = std::strtol(pagina.c_str() + i + inicio.size(), &depois, 10);
        const int valor = static_cast<int>(std::strtol(depois + 1, nullptr, 10));
        std::uint32_t cor = 0;
        pintura::pinta_celula(camada == 0 ? valor : 1, camada == 2 ? valor : 0,
                              [&cor](unsigned char r, unsigned char g, unsigned char b) {
                                  cor = static_cast<std::uint32_t>(r) << 16 | g << 8 | b;
                              });
        const std::string h = hex(cor);
        pagina.replace(i, fim + 1 - i, h);
        i += h.size();
    }
}

} // namespace

std::string visor::texto_json(const std::string &texto) {
    std::string r = "\"";
    for (std::size_t i = 0; i < texto.size();) {
        unsigned ponto = 0;
        const std::size_t n = sequencia(texto, i, ponto);
        if (n == 0) {
            escapa(r, 0xFFFD);
            i += ponto;
            continue;
        }
        i += n;
        if (ponto == '"' || ponto == '\\') {
            r += '\\';
            r += static_cast<char>(ponto);
        } else if (ponto >= 0x20 && ponto < 0x7F && ponto != '<' && ponto != '>' && ponto != '&') {
            r += static_cast<char>(ponto);
        } else if (ponto < 0x10000) {
            escapa(r, ponto); // everything else as ASCII: the page's text needs no charset
        } else {
            escapa(r, 0xD800 + ((ponto - 0x10000) >> 10));
            escapa(r, 0xDC00 + ((ponto - 0x10000) & 0x3FFu));
        }
    }
    return r + "\"";
}

std::string visor::pagina(const filme &f, const tabela &t) {
    caminhada::desfecho fim;
    fim.como = caminhada::fim::chegou;
    fim.passos = static_cast<long>(t.linhas().size());
    if (!t.linhas().empty()) {
        fim.x = t.linhas().back().nx;
        fim.y = t.linhas().back().ny;
    }
    return pagina(f, t, fim);
}

std::string visor::pagina(const filme &f, const tabela &t, const caminhada::desfecho &fim) {
    std::ostringstream d;
    d << "{\"width\":" << f.largura() << ",\"height\":" << f.altura() << ",\"palette\":[";
    for (std::size_t i = 0; i < f.paleta().size(); i++)
        d << (i ? "," : "") << '"' << hex(f.paleta()[i]) << '"';
    d << "],\"runs\":[";
    const std::vector<std::uint8_t> &p = f.primeiro();
    bool primeiro = true;
    for (std::size_t i = 0; i < p.size();) {
        std::size_t j = i;
        while (j < p.size() && p[j] == p[i])
            j++;
        d << (primeiro ? "" : ",") << int(p[i]) << ',' << (j - i);
        primeiro = false;
        i = j;
    }
    // Where it started: before its first step, or, when it took none, where it stood at the end.
    d << "],\"start\":[";
    if (!t.linhas().empty())
        d << t.linhas().front().x << ',' << t.linhas().front().y;
    else
        d << fim.x << ',' << fim.y;
    d << "],\"end\":{\"how\":\"" << nome(fim.como) << "\",\"steps\":" << fim.passos
      << ",\"x\":" << fim.x << ",\"y\":" << fim.y << ",\"period\":" << fim.periodo << "}";
    d << ",\"steps\":[";
    const std::vector<std::uint32_t> &ultimo = f.ultimo();
    for (std::size_t k = 0; k < t.linhas().size(); k++) {
        const tabela::linha &l = t.linhas()[k];
        // The palette index of the cell's colour in the last frame, where every trail cell shows.
        int cor = 0;
        const std::size_t onde = static_cast<std::size_t>(l.ny) * f.largura() + l.nx;
        if (l.nx >= 0 && l.ny >= 0 && l.nx < f.largura() && l.ny < f.altura()) {
            for (std::size_t c = 0; c < f.paleta().size(); c++)
                if (f.paleta()[c] == ultimo[onde]) cor = static_cast<int>(c);
        }
        d << (k ? ",\n" : "\n") << "{\"x\":" << l.x << ",\"y\":" << l.y
          << ",\"target\":" << texto_json(l.rumo_alvo) << ",\"boxes\":[";
        for (std::size_t b = 0; b < l.caixa.size(); b++)
            d << (b ? "," : "") << texto_json(l.caixa[b]);
        d << "],\"heading\":" << texto_json(l.rumo) << ",\"turned\":" << (l.area >= 0 ? 1 : 0)
          << ",\"wanted\":" << l.quero << ",\"least\":" << l.area << ",\"nx\":" << l.nx
          << ",\"ny\":" << l.ny << ",\"color\":" << cor << "}";
    }
    d << "]}";
    std::string pagina = visor_modelo_da_pagina;
    pinta_legenda(pagina);
    const std::string marca = "@DATA@";
    pagina.replace(pagina.find(marca), marca.size(), d.str());
    return pagina;
}
