// The sweep's rows in order, their CSV text, the table read back, and the summary of the ends.
#include "tabela_varredura.h"

#include <algorithm>

namespace {

void numero(std::string &s, std::uint64_t v) {
    char d[24];
    int n = 0;
    do {
        d[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        s.push_back(d[--n]);
}

void inteiro(std::string &s, long long v) {
    if (v < 0) {
        s.push_back('-');
        numero(s, static_cast<std::uint64_t>(-(v + 1)) + 1);
    } else {
        numero(s, static_cast<std::uint64_t>(v));
    }
}

// A field of digits only, at most `maximo`.
bool le_numero(const std::string &c, std::uint64_t maximo, std::uint64_t &v) {
    if (c.empty() || c.size() > 19) return false;
    v = 0;
    for (char ch : c) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return v <= maximo;
}

std::vector<std::string> campos(const std::string &linha) {
    std::vector<std::string> c(1);
    for (char ch : linha) {
        if (ch == ',') {
            c.emplace_back();
        } else {
            c.back().push_back(ch);
        }
    }
    return c;
}

std::string ponto_texto(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

int tabela_varredura::plano::lado() const {
    return o_que == varia::nenhum ? 1 : (static_cast<int>(X) - 1) / passo + 1;
}

std::uint64_t tabela_varredura::plano::pontos() const {
    const auto n = static_cast<std::uint64_t>(lado());
    return n * n;
}

std::uint64_t tabela_varredura::plano::sementes() const {
    return static_cast<std::uint64_t>(semente_b) - semente_a + 1;
}

std::uint64_t tabela_varredura::plano::linhas() const {
    return sementes() * pontos();
}

unsigned tabela_varredura::plano::semente(std::uint64_t linha) const {
    return static_cast<unsigned>(semente_a + linha / pontos());
}

void tabela_varredura::plano::ponto(std::uint64_t linha, int &x, int &y) const {
    const std::uint64_t k = linha % pontos();
    const auto n = static_cast<std::uint64_t>(lado());
    x = static_cast<int>(k % n) * passo;
    y = static_cast<int>(k / n) * passo;
}

varredura::par tabela_varredura::plano::par(std::uint64_t linha) const {
    varredura::par p{xi, yi, xf, yf};
    if (o_que == varia::alvo) ponto(linha, p.xf, p.yf);
    if (o_que == varia::partida) ponto(linha, p.xi, p.yi);
    return p;
}

void tabela_varredura::fatia(std::uint64_t linhas, std::uint64_t k, std::uint64_t n,
                             std::uint64_t &inicio, std::uint64_t &fim) {
    // The first linhas % n blocks hold one row more; no product can overflow.
    const std::uint64_t q = linhas / n;
    const std::uint64_t r = linhas % n;
    inicio = (k - 1) * q + std::min(k - 1, r);
    fim = inicio + q + (k <= r ? 1 : 0);
}

const char *tabela_varredura::cabecalho() {
    return "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle\n";
}

void tabela_varredura::escreve_linha(std::string &s, unsigned semente, const varredura::par &p,
                                     const caminhada::desfecho &d) {
    numero(s, semente);
    for (const int v : {p.xi, p.yi, p.xf, p.yf}) {
        s.push_back(',');
        inteiro(s, v);
    }
    s.push_back(',');
    s += caminhada::nome(d.como);
    s.push_back(',');
    inteiro(s, d.passos);
    s.push_back(',');
    inteiro(s, d.x);
    s.push_back(',');
    inteiro(s, d.y);
    s.push_back(',');
    if (d.como == caminhada::fim::ciclo) inteiro(s, d.periodo);
    s.push_back('\n');
}

std::string tabela_varredura::csv(const plano &p, std::uint64_t inicio,
                                  const std::vector<caminhada::desfecho> &resultados) {
    std::string s = cabecalho();
    s.reserve(s.size() + resultados.size() * 48);
    for (std::size_t i = 0; i < resultados.size(); i++) {
        const std::uint64_t linha = inicio + i;
        escreve_linha(s, p.semente(linha), p.par(linha), resultados[i]);
    }
    return s;
}

bool tabela_varredura::le(const std::string &texto, varia se_um_por_semente, plano &p,
                          std::vector<caminhada::desfecho> &resultados, std::string &erro) {
    const std::string cab = cabecalho();
    if (texto.compare(0, cab.size(), cab) != 0) {
        erro = "not a sweep table: the first line is not the header '" +
               cab.substr(0, cab.size() - 1) + "'";
        return false;
    }
    struct lida {
        unsigned semente;
        varredura::par par;
    };
    std::vector<lida> linhas;
    resultados.clear();
    std::size_t i = cab.size();
    std::string refeita;
    while (i < texto.size()) {
        const std::size_t fim = texto.find('\n', i);
        const std::string numero_da_linha = std::to_string(linhas.size() + 2);
        if (fim == std::string::npos) {
            erro = "line " + numero_da_linha + " has no line end";
            return false;
        }
        const std::string linha = texto.substr(i, fim - i);
        i = fim + 1;
        const std::vector<std::string> c = campos(linha);
        std::uint64_t v[10] = {};
        bool ok = c.size() == 10;
        const std::uint64_t maximos[] = {4294967295u, X - 1, Y - 1, X - 1, Y - 1};
        for (std::size_t k = 0; ok && k < 5; k++)
            ok = le_numero(c[k], maximos[k], v[k]);
        caminhada::desfecho d;
        if (ok) {
            if (c[5] == caminhada::nome(caminhada::fim::chegou)) {
                d.como = caminhada::fim::chegou;
            } else if (c[5] == caminhada::nome(caminhada::fim::parou)) {
                d.como = caminhada::fim::parou;
            } else if (c[5] == caminhada::nome(caminhada::fim::ciclo)) {
                d.como = caminhada::fim::ciclo;
            } else {
                ok = false;
            }
        }
        ok = ok && le_numero(c[6], 0x7FFFFFFFFFFFFFFF, v[6]) && le_numero(c[7], X - 1, v[7]) &&
             le_numero(c[8], Y - 1, v[8]);
        if (ok && d.como == caminhada::fim::ciclo) {
            ok = le_numero(c[9], 0x7FFFFFFFFFFFFFFF, v[9]) && v[9] > 0;
        } else if (ok) {
            ok = c[9].empty();
        }
        if (ok) {
            d.passos = static_cast<long>(v[6]);
            d.x = static_cast<int>(v[7]);
            d.y = static_cast<int>(v[8]);
            d.periodo = static_cast<long>(v[9]);
            const lida l{static_cast<unsigned>(v[0]),
                         {static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
                          static_cast<int>(v[4])}};
            // Only the table's own spelling of each number (no leading zeros, no signs).
            refeita.clear();
            escreve_linha(refeita, l.semente, l.par, d);
            ok = refeita == linha + "\n";
            linhas.push_back(l);
            resultados.push_back(d);
        }
        if (!ok) {
            erro = "line " + numero_da_linha + " is not a row of a sweep table: '" +
                   linha.substr(0, 80) + "'";
            return false;
        }
    }
    if (linhas.empty()) {
        erro = "the table has no rows";
        return false;
    }

    // The sweep the rows must be: its seeds from the first row's to the last row's, its fixed
    // point and stride from the first seed's rows.
    plano q;
    q.semente_a = linhas.front().semente;
    q.semente_b = linhas.back().semente;
    std::size_t primeiros = 0;
    while (primeiros < linhas.size() && linhas[primeiros].semente == q.semente_a)
        primeiros++;
    const varredura::par &p0 = linhas[0].par;
    q.xi = p0.xi;
    q.yi = p0.yi;
    q.xf = p0.xf;
    q.yf = p0.yf;
    if (primeiros == 1) {
        q.o_que = se_um_por_semente;
        q.passo = 600;
    } else {
        const varredura::par &p1 = linhas[1].par;
        q.o_que = (p1.xi != p0.xi || p1.yi != p0.yi) ? varia::partida : varia::alvo;
        q.passo = q.o_que == varia::partida ? p1.xi : p1.xf;
        if (q.passo < 1) q.passo = 600; // a second row at x 0 fits no stride: reported below
    }
    if (q.o_que == varia::alvo) q.xf = q.yf = 0;
    if (q.o_que == varia::partida) q.xi = q.yi = 0;
    if (q.semente_b < q.semente_a || q.linhas() != linhas.size()) {
        erro = "not a whole sweep: " + std::to_string(linhas.size()) + " rows, where seeds " +
               std::to_string(q.semente_a) + " to " + std::to_string(q.semente_b) + " at stride " +
               std::to_string(q.passo) + " make " +
               (q.semente_b < q.semente_a ? std::string("no sweep") : std::to_string(q.linhas()));
        return false;
    }
    for (std::size_t k = 0; k < linhas.size(); k++) {
        const varredura::par e = q.par(k);
        const lida &l = linhas[k];
        if (l.semente != q.semente(k) || l.par.xi != e.xi || l.par.yi != e.yi || l.par.xf != e.xf ||
            l.par.yf != e.yf) {
            erro = "not a whole sweep: line " + std::to_string(k + 2) +
                   " should be the walk of seed " + std::to_string(q.semente(k)) + " from " +
                   ponto_texto(e.xi, e.yi) + " to " + ponto_texto(e.xf, e.yf);
            return false;
        }
    }
    p = q;
    return true;
}

std::string tabela_varredura::resumo::texto() const {
    std::string s;
    numero(s, caminhadas);
    s += caminhadas == 1 ? " walk: " : " walks: ";
    numero(s, chegaram);
    s += " arrived, ";
    numero(s, pararam);
    s += " stopped, ";
    numero(s, ciclaram);
    s += " cycles; median steps of the arrivals " + mediana;
    return s;
}

tabela_varredura::resumo
tabela_varredura::resume(const std::vector<caminhada::desfecho> &resultados) {
    resumo r;
    std::vector<long> passos;
    for (const caminhada::desfecho &d : resultados) {
        r.caminhadas++;
        if (d.como == caminhada::fim::chegou) {
            r.chegaram++;
            passos.push_back(d.passos);
        } else if (d.como == caminhada::fim::parou) {
            r.pararam++;
        } else if (d.como == caminhada::fim::ciclo) {
            r.ciclaram++;
        }
    }
    if (passos.empty()) {
        r.mediana = "none";
        return r;
    }
    const std::size_t meio = passos.size() / 2;
    std::nth_element(passos.begin(), passos.begin() + static_cast<std::ptrdiff_t>(meio),
                     passos.end());
    const long alto = passos[meio];
    if (passos.size() % 2 == 1) {
        r.mediana = std::to_string(alto);
        return r;
    }
    const long baixo =
        *std::max_element(passos.begin(), passos.begin() + static_cast<std::ptrdiff_t>(meio));
    const long soma = baixo + alto;
    r.mediana = std::to_string(soma / 2) + (soma % 2 != 0 ? ".5" : "");
    return r;
}

void tabela_varredura::contagem::conta(const caminhada::desfecho &d) {
    r_.caminhadas++;
    if (d.como == caminhada::fim::chegou) {
        r_.chegaram++;
        const long kPoucos = 1 << 16;
        if (d.passos >= 0 && d.passos < kPoucos) {
            if (poucos_.size() <= static_cast<std::size_t>(d.passos))
                poucos_.resize(static_cast<std::size_t>(d.passos) + 1, 0);
            poucos_[static_cast<std::size_t>(d.passos)]++;
        } else {
            muitos_[d.passos]++;
        }
    } else if (d.como == caminhada::fim::parou) {
        r_.pararam++;
    } else if (d.como == caminhada::fim::ciclo) {
        r_.ciclaram++;
    }
}

tabela_varredura::resumo tabela_varredura::contagem::total() const {
    resumo r = r_;
    if (r.chegaram == 0) {
        r.mediana = "none";
        return r;
    }
    // The arrivals' steps in order, by their counts: negative ones first (none from a walk),
    // then the vector's, then the larger ones.
    std::vector<std::pair<long, std::uint64_t>> ordem;
    for (const auto &[passos, n] : muitos_)
        if (passos < 0) ordem.emplace_back(passos, n);
    for (std::size_t i = 0; i < poucos_.size(); i++)
        if (poucos_[i] > 0) ordem.emplace_back(static_cast<long>(i), poucos_[i]);
    for (const auto &[passos, n] : muitos_)
        if (passos >= 0) ordem.emplace_back(passos, n);
    // The k-th smallest (from 0).
    auto k_esimo = [&](std::uint64_t k) {
        for (const auto &[passos, n] : ordem) {
            if (k < n) return passos;
            k -= n;
        }
        return ordem.back().first;
    };
    const std::uint64_t meio = r.chegaram / 2;
    const long alto = k_esimo(meio);
    if (r.chegaram % 2 == 1) {
        r.mediana = std::to_string(alto);
        return r;
    }
    const long baixo = k_esimo(meio - 1);
    const long soma = baixo + alto;
    r.mediana = std::to_string(soma / 2) + (soma % 2 != 0 ? ".5" : "");
    return r;
}
