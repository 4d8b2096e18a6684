// The sweep's table read back as a stream: in pieces of any size, refused at its first bad line,
// a byte-order mark taken; and hundreds of mutated tables, whatever is accepted drawn as map,
// page and summary (under the sanitizers, any overflow or stray read in them stops the test).
#include "caminhadas.h"
#include "mapa.h"
#include "pagina_varredura.h"
#include "regra_texto.h"
#include "tabela_varredura.h"
#include "varredura/mundo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using tv = tabela_varredura;

varredura::plano plano(varredura::varia o_que, int passo, unsigned a, unsigned b) {
    varredura::plano p;
    p.o_que = o_que;
    p.passo = passo;
    p.semente_a = a;
    p.semente_b = b;
    if (o_que == varredura::varia::alvo) p.xf = p.yf = 0;
    if (o_que == varredura::varia::partida) p.xi = p.yi = 0;
    return p;
}

// A real sweep's table: every row a walk the engine took.
std::string tabela_de(const varredura::plano &p) {
    return tv::csv(p, 0, caminhadas_de(p, 2));
}

struct lida {
    bool ok = false;
    varredura::plano p;
    std::vector<caminhada::desfecho> r;
    std::string erro;
};

// The table with the last n columns of every line left out, as a table from before them has it.
std::string sem_as_ultimas(const std::string &t, int n) {
    std::string s;
    for (std::size_t i = 0, f; (f = t.find('\n', i)) != std::string::npos; i = f + 1) {
        std::string linha = t.substr(i, f - i);
        for (int k = 0; k < n; k++)
            linha.erase(linha.rfind(','));
        s += linha + "\n";
    }
    return s;
}

// The table with each row's length and vegetation left empty (its last field, the rule, has no
// comma in these tables).
std::string sem_medidas(const std::string &t) {
    std::string s = t.substr(0, t.find('\n') + 1);
    for (std::size_t i = s.size(), f; (f = t.find('\n', i)) != std::string::npos; i = f + 1) {
        const std::string linha = t.substr(i, f - i);
        const std::size_t regra = linha.rfind(',');
        const std::size_t comprimento = linha.rfind(',', linha.rfind(',', regra - 1) - 1);
        s += linha.substr(0, comprimento) + ",,," + linha.substr(regra + 1) + "\n";
    }
    return s;
}

// A row's fields, split at its commas.
std::vector<std::string> campos(const std::string &linha) {
    std::vector<std::string> c(1);
    for (const char ch : linha) {
        if (ch == ',') {
            c.emplace_back();
        } else {
            c.back().push_back(ch);
        }
    }
    return c;
}

// The table fed to the reader in pieces of `pedaco` bytes (0: all at once).
lida le_em_pedacos(const std::string &t, std::size_t pedaco) {
    lida l;
    tv::leitura leitor(varredura::varia::alvo, [&](std::uint64_t k, const varredura::plano &,
                                                   const caminhada::desfecho &d) {
        EXPECT_EQ(k, l.r.size());
        l.r.push_back(d);
    });
    const std::size_t n = pedaco == 0 ? t.size() : pedaco;
    bool ok = true;
    for (std::size_t i = 0; ok && i < t.size(); i += n)
        ok = leitor.le(t.data() + i, std::min(n, t.size() - i), l.erro);
    l.ok = ok && leitor.fim(l.p, l.erro);
    return l;
}

} // namespace

TEST(LeituraTabela, AnyPiecesReadAsTheWholeAndAByteOrderMarkIsTaken) {
    const std::string t = tabela_de(plano(varredura::varia::partida, 100, 5, 6));
    const lida inteira = le_em_pedacos(t, 0);
    ASSERT_TRUE(inteira.ok) << inteira.erro;
    EXPECT_EQ(inteira.p.o_que, varredura::varia::partida);
    EXPECT_EQ(inteira.p.passo, 100);
    EXPECT_EQ(inteira.p.semente_b, 6u);
    EXPECT_EQ(tv::csv(inteira.p, 0, inteira.r), t);

    // Sweeps over patch counts (every seed again at each count), one walk a world across counts,
    // and a table from before the patches column, whose worlds have 300.
    varredura::plano contagens = plano(varredura::varia::alvo, 200, 1, 2);
    contagens.manchas_a = 0;
    contagens.manchas_b = 600;
    contagens.manchas_passo = 300;
    varredura::plano um_por_mundo =
        plano(varredura::varia::alvo, 600, 3, 5); // one target (0, 0) a world
    um_por_mundo.manchas_a = 10;
    um_por_mundo.manchas_b = 30;
    um_por_mundo.manchas_passo = 10;
    // Tables from before the patches column and from before the rule column: the program's rule.
    const std::string antiga = sem_as_ultimas(t, 4);
    const std::string sem_regra = sem_as_ultimas(t, 3);
    // Read back, they are written again with the columns, the measures not known.
    const std::string reescrita = sem_medidas(t);
    struct caso {
        std::string tabela;
        std::string reescrita; // as the table is written today
        varredura::varia o_que;
    };
    const caso casos[] = {
        {t, t, varredura::varia::partida},
        {tabela_de(contagens), tabela_de(contagens), varredura::varia::alvo},
        {tabela_de(um_por_mundo), tabela_de(um_por_mundo), varredura::varia::alvo},
        {antiga, reescrita, varredura::varia::partida},
        {sem_regra, reescrita, varredura::varia::partida}};
    for (const caso &k : casos) {
        for (const std::size_t pedaco : {1u, 2u, 3u, 7u, 70u, 71u, 72u, 83u, 84u, 4096u}) {
            for (const std::string &com : {k.tabela, "\xEF\xBB\xBF" + k.tabela}) {
                const lida l = le_em_pedacos(com, pedaco);
                ASSERT_TRUE(l.ok) << "pieces of " << pedaco << ": " << l.erro;
                EXPECT_EQ(tv::csv(l.p, 0, l.r), k.reescrita) << "pieces of " << pedaco;
                EXPECT_EQ(l.p.o_que, k.o_que);
            }
        }
    }
    // Rows whose counts do not make a sweep: the last world missing; the last count below the
    // one before. The last count off the step is a list of counts, read in any pieces.
    const std::string c = tabela_de(contagens);
    std::string sem_ultimo_mundo = c;
    for (int i = 0; i < 9; i++) // 9 targets a world at stride 200
        sem_ultimo_mundo.erase(sem_ultimo_mundo.rfind('\n', sem_ultimo_mundo.size() - 2) + 1);
    // (A vegetation of 600 changes too, which changes nothing the reader holds.)
    const auto ultima_em = [&c](const char *outra) {
        std::string t = c;
        for (std::size_t i = 0; (i = t.find(",600,", i)) != std::string::npos; i++)
            t.replace(i, 5, outra);
        return t;
    };
    const std::string fora_do_passo = ultima_em(",900,");
    for (const std::size_t pedaco : {1u, 5u, 4096u}) {
        const lida l = le_em_pedacos(fora_do_passo, pedaco);
        ASSERT_TRUE(l.ok) << l.erro;
        EXPECT_EQ(tv::csv(l.p, 0, l.r), fora_do_passo);
        EXPECT_EQ(l.p.todas_as_contagens(), (std::vector<int>{0, 300, 900}));
    }
    const std::pair<std::string, const char *> ruins[] = {
        {sem_ultimo_mundo, "patches 0 to 600 by 300"},
        {ultima_em(",200,"), "should be the walk of seed 1 with more than 300 patches"}};
    for (const auto &[ruim, motivo] : ruins) {
        const lida l = le_em_pedacos(ruim, 5);
        EXPECT_FALSE(l.ok);
        EXPECT_NE(l.erro.find("not a whole sweep"), std::string::npos) << l.erro;
        EXPECT_NE(l.erro.find(motivo), std::string::npos) << l.erro;
    }
    // Only the mark itself: a part of one, or one inside the header, is no header.
    for (const std::string &ruim : {"\xEF\xBB" + t, "\xEF" + t,
                                    t.substr(0, 4) + "\xEF\xBB\xBF" + t.substr(4), "\xBB\xBF" + t})
        for (const std::size_t pedaco : {1u, 0u})
            EXPECT_NE(le_em_pedacos(ruim, pedaco).erro.find("not a sweep table"), std::string::npos)
                << pedaco;
}

// The reader stops at the first bad line and reads nothing after it; the first bytes that cannot
// begin the header are refused before any line end comes.
// A sweep by several rules: each world's rows by the first rule, then the next, the rules told by
// the first world's; read back as the very plan, its rules in their order. (The ends are the
// program's rule's for every rule: the reader holds each row to its rule's arrival radius and to
// its place, not to its walk.)
TEST(LeituraTabela, ASweepOfSeveralRulesReadsBackAsItsPlan) {
    varredura::plano p = plano(varredura::varia::alvo, 200, 4, 6);
    p.manchas_a = 100;
    p.manchas_b = 300;
    p.manchas_passo = 200;
    std::string erro;
    p.outras.resize(2);
    ASSERT_TRUE(regra_texto::le("box=7,steer=off", p.outras[0], erro)) << erro;
    ASSERT_TRUE(regra_texto::le("arrive=9", p.outras[1], erro)) << erro;
    const std::vector<caminhada::desfecho> base = caminhadas_de(p.so_a_regra(0), 2);
    std::vector<caminhada::desfecho> fins(p.linhas());
    for (std::size_t j = 0; j < p.regras(); j++)
        for (std::uint64_t k = 0; k < base.size(); k++)
            fins[p.linha_da_regra(j, k)] = base[k];
    const std::string t = tv::csv(p, 0, fins);
    // Row 10 is the first world's first walk by the second rule; its field is quoted.
    std::vector<std::string> linhas;
    for (std::size_t i = 0, f; (f = t.find('\n', i)) != std::string::npos; i = f + 1)
        linhas.push_back(t.substr(i, f - i));
    ASSERT_EQ(linhas.size(), p.linhas() + 1);
    EXPECT_EQ(linhas[1].substr(linhas[1].rfind(',')), ",program");
    EXPECT_EQ(linhas[1 + 9].substr(0, linhas[1 + 9].find(',')), "4");
    EXPECT_NE(linhas[1 + 9].find(",\"box=7,steer=off\""), std::string::npos) << linhas[10];
    EXPECT_NE(linhas[1 + 18].find(",arrive=9"), std::string::npos) << linhas[19];
    EXPECT_EQ(linhas[1 + 27].substr(0, 2), "5,");
    for (const std::size_t pedaco : {1u, 7u, 4096u}) {
        const lida l = le_em_pedacos(t, pedaco);
        ASSERT_TRUE(l.ok) << l.erro;
        ASSERT_EQ(l.p.regras(), 3u);
        EXPECT_TRUE(l.p.regra == p.regra && l.p.outras[0] == p.outras[0] &&
                    l.p.outras[1] == p.outras[1]);
        EXPECT_EQ(l.p.linhas(), p.linhas());
        EXPECT_EQ(tv::csv(l.p, 0, l.r), t);
    }
    // What the rows of several rules can get wrong, each named.
    auto trocada = [&](std::size_t linha, const std::string &de, const std::string &para) {
        std::vector<std::string> v = linhas;
        const std::size_t i = v[linha].find(de);
        EXPECT_NE(i, std::string::npos) << v[linha];
        v[linha].replace(i, de.size(), para);
        std::string s;
        for (const std::string &l : v)
            s += l + "\n";
        return s;
    };
    const std::pair<std::string, const char *> ruins[] = {
        {trocada(1 + 18, "arrive=9", "program"), "walks rule program a second time"},
        {trocada(1 + 18, "arrive=9", "arrive=51"), "rule 'arrive=51' is not a rule: arrive"},
        {trocada(1 + 9, "\"box=7,steer=off\"", "\"steer=off,box=7\""),
         "not written as the table writes its rows"},
        {trocada(1 + 9, "\"box=7,steer=off\"", "box=7,steer=off"), "15 fields where a row has 14"},
        {trocada(1 + 28, ",program", ",arrive=9"),
         "should be the walk of seed 5 from 16,300 to 200,0 by rule program"},
    };
    for (const auto &[ruim, motivo] : ruins) {
        const lida l = le_em_pedacos(ruim, 3);
        EXPECT_FALSE(l.ok);
        EXPECT_NE(l.erro.find(motivo), std::string::npos) << l.erro;
    }
}

TEST(LeituraTabela, StopsAtTheFirstBadLine) {
    std::string erro;
    {
        tv::leitura l(varredura::varia::alvo,
                      [](std::uint64_t, const varredura::plano &, const caminhada::desfecho &) {});
        const std::string zeros(4096, '\0');
        EXPECT_FALSE(l.le(zeros.data(), 1, erro));
        EXPECT_NE(erro.find("not a sweep table"), std::string::npos) << erro;
        EXPECT_FALSE(l.le(zeros.data(), zeros.size(), erro));
    }
    {
        int filas = 0;
        tv::leitura l(varredura::varia::alvo, [&](std::uint64_t, const varredura::plano &,
                                                  const caminhada::desfecho &) { filas++; });
        const std::string cab = tv::cabecalho();
        ASSERT_TRUE(l.le(cab.data(), cab.size(), erro));
        // One byte more than any row can be, with no line end yet: refused there.
        const std::string longa(tv::leitura::kLinhaMaxima + 1, '1');
        EXPECT_FALSE(l.le(longa.data(), longa.size(), erro));
        EXPECT_EQ(erro.rfind("line 2 is not a row of a sweep table: longer than any row", 0), 0u)
            << erro;
        varredura::plano p;
        EXPECT_FALSE(l.fim(p, erro));
        EXPECT_EQ(filas, 0);
    }
}

// Hundreds of tables, each a real sweep's with one mutation: a field set to a value at or past a
// bound (or one a hostile user would try), bytes changed, added or cut, lines moved. Each is
// either refused with a line of reason, or accepted as the very text the table writes, and then
// drawn, paged and summed up.
TEST(LeituraTabela, MutatedTablesAreRefusedOrDrawnSafely) {
    const std::vector<varredura::plano> planos = {
        plano(varredura::varia::alvo, 30, 87, 87),     // a cycle among its 400 walks
        plano(varredura::varia::partida, 120, 86, 88), // three worlds
        plano(varredura::varia::alvo, 600, 4294967293u,
              4294967295u), // a walk a seed, to the last seed
    };
    std::vector<std::string> bases;
    bases.reserve(planos.size());
    for (const varredura::plano &p : planos)
        bases.push_back(tabela_de(p));
    const varredura::mundo mundo87(87);
    const std::string e = std::to_string(tv::estados);
    const std::vector<std::string> valores = {"0",
                                              "1",
                                              "2",
                                              "4",
                                              "5",
                                              "6",
                                              "599",
                                              "600",
                                              "-1",
                                              "",
                                              "00",
                                              "+1",
                                              " 1",
                                              "1 ",
                                              "1e17",
                                              "9223372036854775807",
                                              "9223372036854775808",
                                              "18446744073709551616",
                                              "9007199254740993",
                                              "8000000",
                                              std::to_string(tv::estados - 2),
                                              std::to_string(tv::estados - 1),
                                              e,
                                              std::to_string(tv::estados + 1),
                                              "4294967295",
                                              "4294967296",
                                              "arrived",
                                              "stopped",
                                              "cycles",
                                              "nan",
                                              "<b>",
                                              "\"1\"",
                                              "\xEF\xBB\xBF"};
    std::mt19937 g(20261225);
    int aceitas = 0, recusadas = 0;
    for (int caso = 0; caso < 600; caso++) {
        const std::string &base = bases[static_cast<std::size_t>(caso) % bases.size()];
        std::vector<std::string> l;
        for (std::size_t i = 0; i < base.size();) {
            const std::size_t f = base.find('\n', i);
            l.push_back(base.substr(i, f - i));
            i = f + 1;
        }
        auto linha = [&] { return 1 + g() % (l.size() - 1); };
        std::string t;
        const unsigned como = g() % 10;
        if (como <= 2) {
            // One field of one row, twice in one table one time in three.
            for (unsigned vez = 0; vez < (como == 2 ? 2u : 1u); vez++) {
                std::string &s = l[linha()];
                std::vector<std::string> c = campos(s);
                c[g() % c.size()] = valores[g() % valores.size()];
                s = c[0];
                for (std::size_t j = 1; j < c.size(); j++)
                    s += "," + c[j];
            }
        } else if (como >= 8) {
            // Steps (and a cycle's period) anywhere a walk allows, its borders most of all, in
            // several rows: a table a hostile user could write that must still draw.
            for (int vez = 0; vez < 5; vez++) {
                std::string &s = l[linha()];
                std::vector<std::string> c = campos(s);
                const bool ciclo = c[5] == "cycles";
                const std::uint64_t teto = ciclo ? tv::estados - 2 : tv::estados - 1;
                const std::uint64_t passos = g() % 3 == 0 ? 0 : g() % 3 == 0 ? g() % teto : teto;
                c[6] = std::to_string(passos);
                if (ciclo) c[9] = std::to_string(tv::estados - std::stoull(c[6]));
                s = c[0];
                for (std::size_t j = 1; j < c.size(); j++)
                    s += "," + c[j];
            }
        } else if (como == 3) {
            std::swap(l[linha()], l[linha()]);
        } else if (como == 4) {
            l.insert(l.begin() + static_cast<std::ptrdiff_t>(linha()), l[linha()]);
        }
        for (const std::string &s : l)
            t += s + "\n";
        if (como == 5) t[g() % t.size()] = static_cast<char>(g() % 256);
        if (como == 6) t.insert(g() % t.size(), 1, static_cast<char>(g() % 256));
        if (como == 7) t.erase(g() % t.size(), 1 + g() % 40);

        const lida r = le_em_pedacos(t, 1 + g() % 300);
        if (!r.ok) {
            recusadas++;
            EXPECT_FALSE(r.erro.empty());
            EXPECT_LT(r.erro.size(), 400u) << r.erro;
            continue;
        }
        aceitas++;
        const std::string sem_marca = t.rfind("\xEF\xBB\xBF", 0) == 0 ? t.substr(3) : t;
        ASSERT_EQ(tv::csv(r.p, 0, r.r), sem_marca) << "case " << caso;
        const bool um = r.p.sementes() == 1 && r.p.semente_a == 87;
        std::string png, html, erro;
        ASSERT_TRUE(mapa::png(mapa::desenha(r.p, r.r, um ? &mundo87 : nullptr), png, erro)) << erro;
        EXPECT_TRUE(pagina_varredura::pagina(r.p, r.r, png, html, erro)) << erro;
        const tv::resumo s = tv::resume(r.r);
        EXPECT_EQ(s.caminhadas, r.r.size());
        EXPECT_NE(s.mediana.rfind('-', 0), 0u) << s.mediana;
    }
    // Both kinds came up many times.
    EXPECT_GT(aceitas, 50);
    EXPECT_GT(recusadas, 200);
}

// The bounds refuse no walk there is: every target of the grid at stride 2 from the program's
// start, and every start toward a target by the corner, in two worlds each, read back whole.
TEST(LeituraTabela, EveryRealWalkOfAGridIsARow) {
    struct caso {
        varredura::varia o_que;
        unsigned semente;
    };
    for (const caso &k :
         {caso{varredura::varia::alvo, 87}, caso{varredura::varia::alvo, 4294967295u},
          caso{varredura::varia::partida, 0}, caso{varredura::varia::partida, 86}}) {
        varredura::plano p = plano(k.o_que, 2, k.semente, k.semente);
        if (k.o_que == varredura::varia::partida) {
            p.xf = 590;
            p.yf = 8;
        }
        const std::string t = tabela_de(p);
        const lida l = le_em_pedacos(t, 0);
        ASSERT_TRUE(l.ok) << "seed " << k.semente << ": " << l.erro;
        EXPECT_EQ(l.r.size(), p.linhas());
    }
}
