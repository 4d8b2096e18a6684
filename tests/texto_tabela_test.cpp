// The sweep table's text and its rows' bookkeeping: each row against the C library's own
// formatting of the same fields over their whole range and borders, a block of rows against the
// rows written one by one, the plan's rows stepped one after another against each row decoded on
// its own, and the map's and page's figures of rows handed over out of their turn.
#include "caminhada.h"
#include "mapa.h"
#include "pagina_varredura.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura/mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using tv = tabela_varredura;

// One row's fields, every one free to take any value of its type.
struct fila {
    unsigned semente = 0;
    varredura::par par;
    caminhada::desfecho d;
    int manchas = 0;
};

// The row as printf writes the same fields: the period only for a cycle.
std::string por_printf(const fila &f) {
    char ciclo[32] = "";
    if (f.d.como == caminhada::fim::ciclo) std::snprintf(ciclo, sizeof ciclo, "%ld", f.d.periodo);
    char s[256];
    std::snprintf(s, sizeof s, "%u,%d,%d,%d,%d,%s,%ld,%d,%d,%s,%d\n", f.semente, f.par.xi, f.par.yi,
                  f.par.xf, f.par.yf, caminhada::nome(f.d.como), f.d.passos, f.d.x, f.d.y, ciclo,
                  f.manchas);
    return s;
}

std::string escrita(const fila &f) {
    std::string s;
    tv::escreve_linha(s, f.semente, f.par, f.d, f.manchas);
    return s;
}

// A value of T's whole range, its number of digits as likely small as large: random bits cut to
// a random length, flipped to a negative half the time where T has them.
template <typename T> T sorteia(std::mt19937_64 &g) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<unsigned>(8 * sizeof(U));
    U v = static_cast<U>(g() >> (64 - bits)) >> (g() % bits);
    if (std::is_signed<T>::value && (g() & 1) != 0) v = static_cast<U>(~v);
    return static_cast<T>(v);
}

// Where a number's text changes: every power of ten and its neighbours, either side of zero,
// the ends of T, and for wide types the end of 32 bits (where the digits change their method).
template <typename T> std::vector<T> bordas() {
    using L = std::numeric_limits<T>;
    std::vector<T> v = {L::min(), static_cast<T>(L::min() + 1), L::max(),
                        static_cast<T>(L::max() - 1)};
    for (T p = 1;; p = static_cast<T>(p * 10)) {
        for (const T q : {static_cast<T>(p - 1), p, static_cast<T>(p + 1)}) {
            v.push_back(q);
            if (L::is_signed) v.push_back(static_cast<T>(-q));
        }
        if (p > L::max() / 10) break;
    }
    if (sizeof(T) > 4) {
        for (const std::uint64_t q :
             {0x7FFFFFFFull, 0x80000000ull, 0xFFFFFFFFull, 0x100000000ull}) {
            v.push_back(static_cast<T>(q));
            if (L::is_signed) v.push_back(static_cast<T>(-static_cast<T>(q)));
        }
    }
    return v;
}

// The eleven fields by name, each with its borders and a way to set it.
struct campo {
    const char *nome;
    std::vector<long long> valores;
    void (*poe)(fila &, long long);
};

template <typename T> std::vector<long long> em_longos() {
    std::vector<long long> v;
    for (const T x : bordas<T>())
        v.push_back(static_cast<long long>(x));
    return v;
}

std::vector<campo> campos() {
    using fim = caminhada::fim;
    const std::vector<long long> int_ = em_longos<int>();
    const std::vector<long long> long_ = em_longos<long>();
    return {
        {"seed", em_longos<unsigned>(),
         [](fila &f, long long v) { f.semente = static_cast<unsigned>(v); }},
        {"start_x", int_, [](fila &f, long long v) { f.par.xi = static_cast<int>(v); }},
        {"start_y", int_, [](fila &f, long long v) { f.par.yi = static_cast<int>(v); }},
        {"target_x", int_, [](fila &f, long long v) { f.par.xf = static_cast<int>(v); }},
        {"target_y", int_, [](fila &f, long long v) { f.par.yf = static_cast<int>(v); }},
        {"outcome",
         {static_cast<long long>(fim::andando), static_cast<long long>(fim::chegou),
          static_cast<long long>(fim::parou), static_cast<long long>(fim::ciclo)},
         [](fila &f, long long v) { f.d.como = static_cast<fim>(v); }},
        {"steps", long_, [](fila &f, long long v) { f.d.passos = static_cast<long>(v); }},
        {"end_x", int_, [](fila &f, long long v) { f.d.x = static_cast<int>(v); }},
        {"end_y", int_, [](fila &f, long long v) { f.d.y = static_cast<int>(v); }},
        {"cycle", long_, [](fila &f, long long v) { f.d.periodo = static_cast<long>(v); }},
        {"patches", int_, [](fila &f, long long v) { f.manchas = static_cast<int>(v); }},
    };
}

fila sorteada(std::mt19937_64 &g) {
    fila f;
    f.semente = sorteia<unsigned>(g);
    f.par = {sorteia<int>(g), sorteia<int>(g), sorteia<int>(g), sorteia<int>(g)};
    f.d.como = static_cast<caminhada::fim>(g() % 4);
    f.d.passos = sorteia<long>(g);
    f.d.x = sorteia<int>(g);
    f.d.y = sorteia<int>(g);
    f.d.periodo = sorteia<long>(g);
    f.manchas = sorteia<int>(g);
    return f;
}

varredura::plano plano(varredura::varia o_que, int passo, unsigned a, unsigned b, int ma, int mb,
                       int mp) {
    varredura::plano p;
    p.o_que = o_que;
    p.passo = passo;
    p.semente_a = a;
    p.semente_b = b;
    p.manchas_a = ma;
    p.manchas_b = mb;
    p.manchas_passo = mp;
    p.xi = 3; // a start and target of their own where they do not vary
    p.yi = 599;
    p.xf = 598;
    p.yf = 0;
    return p;
}

// Plans of every kind: what varies, strides that fill the side and that leave a remainder,
// seeds up to the last, patch counts stepped, one walk a world.
std::vector<varredura::plano> planos() {
    using v = varredura::varia;
    // Fixed points no option would give, at the widest a coordinate's text can be.
    varredura::plano alvo_longe = plano(v::alvo, 150, 4294967294u, 4294967295u, 0, 100000, 100000);
    alvo_longe.xi = alvo_longe.yi = std::numeric_limits<int>::min();
    varredura::plano partida_longe =
        plano(v::partida, 150, 4294967294u, 4294967295u, 99999, 99999, 1);
    partida_longe.xf = partida_longe.yf = std::numeric_limits<int>::min();
    return {
        alvo_longe,
        partida_longe,
        plano(v::alvo, 1, 87, 87, 300, 300, 1),
        plano(v::alvo, 7, 86, 88, 300, 300, 1),
        plano(v::partida, 300, 4, 6, 0, 100000, 25000),
        plano(v::partida, 599, 4294967293u, 4294967295u, 300, 300, 1),
        plano(v::nenhum, 10, 4294967290u, 4294967295u, 0, 100000, 50000),
        plano(v::alvo, 600, 0, 4, 10, 30, 10),
        plano(v::alvo, 200, 3, 4, 0, 100000, 1),
        plano(v::partida, 2, 0, 1, 5, 6, 1),
    };
}

// Rows to start from: the first, either side of each of the first worlds' ends and of the first
// patch count's, the middle of a world, the last rows, and rows drawn from anywhere.
std::vector<std::uint64_t> comecos(const varredura::plano &p, std::mt19937_64 &g) {
    const std::uint64_t n = p.linhas(), m = p.pontos(), c = p.pontos() * p.sementes();
    std::vector<std::uint64_t> v = {0,          1,     m - 1, m,     m + 1, 2 * m - 1,
                                    m / 2 + 17, c - 1, c,     c + 1, n - 2, n - 1};
    for (int i = 0; i < 6; i++)
        v.push_back(g() % n);
    std::vector<std::uint64_t> dentro;
    for (const std::uint64_t k : v)
        if (k < n) dentro.push_back(k);
    return dentro;
}

} // namespace

TEST(TextoTabela, EveryRowIsWhatPrintfWritesOverEachFieldsRangeAndBorders) {
    std::mt19937_64 g(23);
    // Each field at each of its borders, the others drawn from their whole range.
    for (const campo &c : campos()) {
        for (const long long v : c.valores) {
            for (int vez = 0; vez < 20; vez++) {
                fila f = sorteada(g);
                c.poe(f, v);
                ASSERT_EQ(escrita(f), por_printf(f)) << c.nome << " " << v;
            }
        }
    }
    // Every field drawn, and rows as a walk has them: small coordinates, steps in the millions,
    // the empty cycle field of an arrival or a stop.
    for (int vez = 0; vez < 300000; vez++) {
        fila f = sorteada(g);
        if (vez % 2 == 0) {
            f.par = {static_cast<int>(g() % 600), static_cast<int>(g() % 600),
                     static_cast<int>(g() % 600), static_cast<int>(g() % 600)};
            f.d.passos = static_cast<long>(g() % tv::estados);
            f.d.x = static_cast<int>(g() % 600);
            f.d.y = static_cast<int>(g() % 600);
            f.d.periodo = static_cast<long>(g() % 10000000);
            f.manchas = static_cast<int>(g() % (terreno::MAX_MANCHAS + 1));
        }
        ASSERT_EQ(escrita(f), por_printf(f)) << vez;
    }
    // The widest rows of all fit the room a row is given, and rows are appended after others.
    fila f;
    f.semente = 4294967295u;
    const int menor = std::numeric_limits<int>::min();
    const long mais_longo = std::numeric_limits<long>::min();
    f.par = {menor, menor, menor, menor};
    f.manchas = menor;
    for (const caminhada::fim como : {caminhada::fim::andando, caminhada::fim::chegou,
                                      caminhada::fim::parou, caminhada::fim::ciclo}) {
        f.d = {como, mais_longo, menor, menor, mais_longo};
        EXPECT_EQ(escrita(f), por_printf(f));
        EXPECT_LE(escrita(f).size(), tv::kMaiorLinha);
    }
    std::string s = "before\n";
    tv::escreve_linha(s, f.semente, f.par, f.d, f.manchas);
    EXPECT_EQ(s, "before\n" + por_printf(f));
}

TEST(TextoTabela, TheCursorStepsThroughThePlansRowsAsEachRowDecodesOnItsOwn) {
    std::mt19937_64 g(87);
    for (const varredura::plano &p : planos()) {
        for (const std::uint64_t inicio : comecos(p, g)) {
            varredura::plano::cursor c(p, inicio);
            // Past three worlds' ends, or to the plan's end.
            const std::uint64_t fim = std::min(p.linhas(), inicio + 3 * p.pontos() + 5);
            for (std::uint64_t linha = inicio; linha < fim; linha++, c.avanca()) {
                const varredura::par e = p.par(linha);
                const varredura::par &q = c.par();
                ASSERT_TRUE(c.linha() == linha && c.semente() == p.semente(linha) &&
                            c.manchas() == p.manchas(linha) && c.no_mundo() == linha % p.pontos() &&
                            c.mundo() == linha / p.pontos() && q.xi == e.xi && q.yi == e.yi &&
                            q.xf == e.xf && q.yf == e.yf)
                    << "plan of stride " << p.passo << " seeds " << p.semente_a << "-"
                    << p.semente_b << " patches " << p.manchas_a << "-" << p.manchas_b << ":"
                    << p.manchas_passo << ", from row " << inicio << ", row " << linha << ": "
                    << c.semente() << " " << c.manchas() << " " << q.xi << "," << q.yi << " "
                    << q.xf << "," << q.yf << " where " << p.semente(linha) << " "
                    << p.manchas(linha) << " " << e.xi << "," << e.yi << " " << e.xf << "," << e.yf;
            }
        }
    }
}

TEST(TextoTabela, ABlockOfRowsIsItsRowsWrittenOneByOne) {
    std::mt19937_64 g(4294967295u);
    for (const varredura::plano &p : planos()) {
        for (const std::uint64_t inicio : comecos(p, g)) {
            for (const std::uint64_t quantas : {0ull, 1ull, 2ull, 47ull, 2048ull, 5000ull}) {
                const std::uint64_t n = std::min(quantas, p.linhas() - inicio);
                // Ends of every kind; now and then a row far longer than a walk's, so that the
                // block outgrows the room it took for rows of a walk's length.
                std::vector<caminhada::desfecho> fins(n);
                for (caminhada::desfecho &d : fins) {
                    d = {static_cast<caminhada::fim>(1 + g() % 3),
                         static_cast<long>(g() % tv::estados), static_cast<int>(g() % 600),
                         static_cast<int>(g() % 600), static_cast<long>(2 + g() % 1000)};
                    if (g() % 8 == 0) d = sorteada(g).d;
                }
                std::string esperado = "rows before\n";
                for (std::uint64_t i = 0; i < n; i++)
                    tv::escreve_linha(esperado, p.semente(inicio + i), p.par(inicio + i), fins[i],
                                      p.manchas(inicio + i));
                std::string s = "rows before\n";
                tv::escreve_linhas(s, p, inicio, fins.data(), n);
                ASSERT_TRUE(s == esperado)
                    << n << " rows from row " << inicio << " of a plan of stride " << p.passo;
            }
        }
    }
}

// The map and the page step each row's world and point on from the row before; a row handed over
// out of its turn is placed by its own number. What they keep of many worlds (the arrivals at
// each point, each point's figures) does not depend on the order, so rows in a shuffled order,
// the last row last, give the very map and page of the rows in order.
TEST(TextoTabela, RowsOutOfTheirTurnCountAtTheirOwnPointsAndWorlds) {
    std::mt19937_64 g(300);
    for (const varredura::plano &p : {plano(varredura::varia::alvo, 150, 5, 9, 100, 300, 100),
                                      plano(varredura::varia::partida, 200, 0, 6, 300, 300, 1)}) {
        std::vector<caminhada::desfecho> fins(p.linhas());
        for (std::uint64_t k = 0; k < p.linhas(); k++) {
            const varredura::par q = p.par(k);
            fins[k] = {static_cast<caminhada::fim>(1 + g() % 3), static_cast<long>(g() % 900), q.xf,
                       q.yf, static_cast<long>(2 + g() % 50)};
        }
        std::vector<std::uint64_t> ordem(p.linhas() - 1);
        for (std::uint64_t k = 0; k < ordem.size(); k++)
            ordem[k] = k;
        std::shuffle(ordem.begin(), ordem.end(), g);
        ordem.push_back(p.linhas() - 1);

        // Few enough walks a page that it carries each point's figures.
        const std::uint64_t limite = pagina_varredura::limite_de_linhas();
        pagina_varredura::limite_de_linhas(p.linhas() - 1);
        mapa::acumulador mapa_em_ordem(p), mapa_salteado(p);
        pagina_varredura::acumulador pagina_em_ordem(p), pagina_salteada(p);
        std::string erro;
        for (std::uint64_t k = 0; k < p.linhas(); k++) {
            mapa_em_ordem.recebe(k, fins[k]);
            ASSERT_TRUE(pagina_em_ordem.recebe(k, fins[k], erro)) << erro;
        }
        for (const std::uint64_t k : ordem) {
            mapa_salteado.recebe(k, fins[k]);
            ASSERT_TRUE(pagina_salteada.recebe(k, fins[k], erro)) << erro;
        }
        pagina_varredura::limite_de_linhas(limite);
        ASSERT_TRUE(pagina_salteada.por_ponto());
        EXPECT_TRUE(mapa::desenha(p, mapa_salteado, nullptr) ==
                    mapa::desenha(p, mapa_em_ordem, nullptr))
            << "stride " << p.passo;
        const mapa::escala e = mapa_em_ordem.escala_();
        const tv::resumo r = tv::resume(fins);
        const pagina_varredura::partes a = pagina_em_ordem.parte(e, r);
        const pagina_varredura::partes b = pagina_salteada.parte(e, r);
        EXPECT_TRUE(a.antes_do_mapa == b.antes_do_mapa && a.depois_do_mapa == b.depois_do_mapa)
            << "stride " << p.passo;
    }
}
