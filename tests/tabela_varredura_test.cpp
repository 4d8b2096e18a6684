// The sweep's table (outputs/tabela_varredura.h): each end as its row, the table read back, the
// summary, the text formatted on several threads, and patch counts read back.
#include "caminhada.h"
#include "caminhadas.h"
#include "generic.h"
#include "inicio.h"
#include "passo.h"
#include "regra_texto.h"
#include "sorteio.h"
#include "tabela_varredura.h"
#include "terreno.h"
#include "varredura/caminhos.h"
#include "varredura/memoria.h"
#include "varredura/mundo.h"
#include "varredura/plano.h"
#include "varredura/rumos.h"
#include "varredura_apoio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace apoio;

// Holds the sweep's CSV to exact text in both directions. Ends made by hand are written out and
// compared with literal rows, and whole tables are written, read back into a plan and its ends,
// and written again, where equal text shows that nothing was lost. Altered copies of a good table
// must be refused for the expected reason. The summary line and the mapping from row number to
// patch count and seed are checked against small cases that can be worked out by hand.
TEST(TabelaVarredura, EachEndIsWrittenAsItsRow) {
    struct caso {
        caminhada::desfecho d;
        int manchas;
        const char *linha;
    };
    // The values of an end are its kind, steps, x, y, period, length in billionths and vegetation.
    // A period of 0 leaves the cycle field empty, while the 2 of the cycling walk is written. For
    // the rounding, 500000 billionths are 0.0005 and go up to 0.001, 499999 go down to 0.000, and
    // 999999999999 carry into the whole part as 1000.000.
    const caso casos[] = {
        {{caminhada::fim::chegou, 134, 527, 280, 0},
         300,
         "87,16,300,530,280,arrived,134,527,280,,300,0.000,0,program\n"},
        {{caminhada::fim::parou, 0, 599, 0, 0},
         0,
         "87,16,300,530,280,stopped,0,599,0,,0,0.000,0,program\n"},
        {{caminhada::fim::ciclo, 51, 74, 139, 2},
         100000,
         "87,16,300,530,280,cycles,51,74,139,2,100000,0.000,0,program\n"},
        // The length to three decimals, its billionths rounded half up; the vegetation whole.
        {{caminhada::fim::chegou, 134, 527, 280, 0, 612345678901, 4000},
         300,
         "87,16,300,530,280,arrived,134,527,280,,300,612.346,4000,program\n"},
        {{caminhada::fim::chegou, 1, 527, 280, 0, 500000, 1},
         300,
         "87,16,300,530,280,arrived,1,527,280,,300,0.001,1,program\n"},
        {{caminhada::fim::chegou, 1, 527, 280, 0, 499999, 0},
         300,
         "87,16,300,530,280,arrived,1,527,280,,300,0.000,0,program\n"},
        {{caminhada::fim::chegou, 1, 527, 280, 0, 999999999999, 0},
         300,
         "87,16,300,530,280,arrived,1,527,280,,300,1000.000,0,program\n"},
        // Not known (a table from before the measures, read back): empty fields.
        {{caminhada::fim::chegou, 1, 527, 280, 0, -1, -1},
         300,
         "87,16,300,530,280,arrived,1,527,280,,300,,,program\n"},
    };
    for (const caso &k : casos) {
        std::string s;
        tabela_varredura::escreve_linha(s, 87, {16, 300, 530, 280}, k.d, k.manchas);
        EXPECT_EQ(s, k.linha);
    }
    // A rule's field: its canonical spelling, quoted where it holds commas.
    const std::pair<const char *, const char *> regras[] = {
        {"program", "program"},
        {"step=5,box=5", "program"},
        {"steer=off", "steer=off"},
        {"steer=off,box=7", "\"box=7,steer=off\""}};
    for (const auto &[texto, campo] : regras) {
        // A new rule for each spelling, so that no setting read from one case carries over to the
        // next.
        regra r;
        std::string erro;
        ASSERT_TRUE(regra_texto::le(texto, r, erro)) << erro;
        EXPECT_EQ(tabela_varredura::campo_da_regra(r), campo);
    }
    // The later columns came last, so the first ten are where they were.
    EXPECT_STREQ(tabela_varredura::cabecalho(),
                 "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle,patches,"
                 "length,vegetation,rule\n");
    // This header stops at the patches column, so it lacks the length and the vegetation as well
    // as the rule.
    EXPECT_STREQ(
        tabela_varredura::cabecalho_sem_regra(),
        "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle,patches\n");
    EXPECT_STREQ(tabela_varredura::cabecalho_sem_manchas(),
                 "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle\n");
}

TEST(TabelaVarredura, AWholeTableReadsBackAndAnythingElseIsRefused) {
    varredura::plano p;
    // Three values for each coordinate give the 9 targets, and two seeds make 18 rows in all.
    p.passo = 200; // 0, 200, 400: 9 targets a seed
    p.semente_a = 3;
    p.semente_b = 4;
    // The rows of real walks: a table may only hold what a walk can be.
    const std::vector<caminhada::desfecho> r = caminhadas_de(p, 1);
    const std::string csv = tabela_varredura::csv(p, 0, r);
    varredura::plano lido;
    std::vector<caminhada::desfecho> lidos;
    std::string erro;
    ASSERT_TRUE(tabela_varredura::le(csv, varredura::varia::alvo, lido, lidos, erro)) << erro;
    // Comparing the rewritten text checks every field of every row at once; the lines after it
    // check the plan, which the reader had to work out from the rows.
    EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), csv);
    EXPECT_EQ(lido.passo, 200);
    EXPECT_EQ(lido.semente_a, 3u);
    EXPECT_EQ(lido.semente_b, 4u);

    const std::string cab = tabela_varredura::cabecalho();
    // The header text includes its own line end, so the search from `cab.size()` finds the end of
    // the first row, and `segunda` is where the second row begins.
    const std::size_t segunda = csv.find('\n', cab.size()) + 1;
    const std::string primeira_linha = csv.substr(cab.size(), segunda - cab.size());
    // Changes only the first place where `de` occurs, so a single row is altered. If `de` is not
    // in the table, `replace` throws on the npos position, and the case cannot pass by testing an
    // unaltered table.
    auto troca = [&](const std::string &de, const std::string &para) {
        std::string t = csv;
        t.replace(t.find(de), de.size(), para);
        return t;
    };
    // The header and the first `n` rows. With 9 rows a seed, `primeiras(5)` stops in the middle of
    // seed 3.
    auto primeiras = [&](int n) {
        std::size_t fim = cab.size();
        for (int i = 0; i < n; i++)
            fim = csv.find('\n', fim) + 1;
        return csv.substr(0, fim);
    };
    // `motivo` is a fragment looked for inside the error, so the rest of the message may change
    // freely.
    struct caso {
        const char *o_que;
        std::string tabela;
        const char *motivo;
    };
    // The refusals fall into kinds: a line that cannot be read as a row, rows that read well
    // singly but do not form one plan, and text that reads but would be written otherwise, such as
    // "box=5" for "program". The pattern ",arrived,88,198,4,,300," is taken from a real walk of
    // this plan: 88 steps, end at 198,4, no cycle, 300 patches. A change to the world or to the
    // robot's step can move that end, and the pattern must then be taken again from the new table.
    const caso casos[] = {
        {"no header", csv.substr(cab.size()), "header"},
        {"only the header", cab, "no rows"},
        {"a row dropped", csv.substr(0, cab.size()) + csv.substr(segunda), "not a whole sweep"},
        {"a row twice", csv + csv.substr(csv.rfind('\n', csv.size() - 2) + 1), "not a whole"},
        {"the first rows of a seed", primeiras(5), "not a whole sweep"},
        {"no final line end", csv.substr(0, csv.size() - 1), "no line end"},
        {"a leading zero", troca("3,16,300,0,0,", "3,16,300,0,00,"), "not a row"},
        {"a period on an arrival", troca(",arrived,88,198,4,,300,", ",arrived,88,198,4,1,300,"),
         "not a row"},
        {"no patch count", troca(",arrived,88,198,4,,300,", ",arrived,88,198,4,,"), "not a row"},
        {"a patch count past the limit",
         troca(",arrived,88,198,4,,300,", ",arrived,88,198,4,,100001,"), "not a row"},
        {"a patch count with a sign", troca(",arrived,88,198,4,,300,", ",arrived,88,198,4,,+300,"),
         "not a row"},
        {"another patch count in a row",
         troca(",arrived,88,198,4,,300,", ",arrived,88,198,4,,301,"), "not a whole sweep"},
        {"the old header over new rows",
         tabela_varredura::cabecalho_sem_manchas() + csv.substr(cab.size()), "not a row"},
        {"the header from before the measures over new rows",
         tabela_varredura::cabecalho_sem_regra() + csv.substr(cab.size()), "not a row"},
        {"no length", troca(",,300,", ",,300,,"), "not a row"},
        {"a length of two decimals", troca(",,300,", ",,300,1.00,"), "not a row"},
        {"a length with a sign", troca(",,300,", ",,300,+1.000,"), "not a row"},
        {"a length of four decimals", troca(",,300,", ",,300,1.0000,"), "not a row"},
        {"a vegetation with a sign", troca(",program\n", "-1,program\n"), "not a row"},
        {"no rule", troca(",program\n", ",\n"), "not a row"},
        {"a rule not in its canonical spelling", troca(",program\n", ",box=5\n"),
         "not written as the table writes its rows"},
        {"a quoted rule without its commas", troca(",program\n", ",\"steer=off\"\n"),
         "not written as the table writes its rows"},
        {"an unclosed quote", troca(",program\n", ",\"box=7,steer=off\n"), "not a row"},
        {"another rule in a row", troca(",program\n", ",steer=off\n"), "not a whole sweep"},
        {"an unknown end", troca("arrived", "arrives"), "not a row"},
        {"a point off the grid", troca("3,16,300,0,0,", "3,16,600,0,0,"), "not a row"},
        {"CRLF line ends",
         troca(primeira_linha, primeira_linha.substr(0, primeira_linha.size() - 1) + "\r\n"),
         "not a row"},
        {"rows out of order",
         [&] {
             // The second and third rows, each whole, the other way round.
             const std::size_t b = csv.find('\n', segunda) + 1, c = csv.find('\n', b) + 1;
             // The first row stays, then come the third and the second, then the rest. No row is
             // lost or repeated, so the order alone has to cause the refusal.
             return csv.substr(0, segunda) + csv.substr(b, c - b) +
                    csv.substr(segunda, b - segunda) + csv.substr(c);
         }(),
         "not a whole sweep"},
        {"another start in a row", troca("4,16,300,0,0,", "4,17,300,0,0,"), "not a whole sweep"},
    };
    for (const caso &k : casos) {
        // Emptied so that a message left by the case before cannot satisfy the search for
        // `motivo`.
        erro.clear();
        EXPECT_FALSE(tabela_varredura::le(k.tabela, varredura::varia::alvo, lido, lidos, erro))
            << k.o_que;
        EXPECT_NE(erro.find(k.motivo), std::string::npos) << k.o_que << ": " << erro;
    }
}

// Only arrivals enter the median, and they are given unsorted. An even number of them takes the
// mean of the middle two, and none at all gives the word "none".
TEST(TabelaVarredura, TheSummaryCountsTheEndsAndTakesTheMedianOfTheArrivals) {
    using f = caminhada::fim;
    struct caso {
        std::vector<caminhada::desfecho> r;
        const char *texto;
    };
    // In the first case the arrivals 9, 3 and 5 have median 5; counting the stopped walk's single
    // step would make it 4. Arrivals 4 and 1 give 2.5, and 8, 2, 4 and 6 give (4 + 6) / 2 = 5,
    // written without decimals. A count of one also changes the wording, to "1 cycle" and "1
    // walk".
    const caso casos[] = {
        {{{f::chegou, 9, 0, 0, 0},
          {f::parou, 1, 0, 0, 0},
          {f::chegou, 3, 0, 0, 0},
          {f::chegou, 5, 0, 0, 0}},
         "4 walks: 3 arrived, 1 stopped, 0 cycles; median steps of the arrivals 5"},
        {{{f::chegou, 4, 0, 0, 0}, {f::ciclo, 100, 0, 0, 2}, {f::chegou, 1, 0, 0, 0}},
         "3 walks: 2 arrived, 0 stopped, 1 cycle; median steps of the arrivals 2.5"},
        {{{f::chegou, 8, 0, 0, 0},
          {f::chegou, 2, 0, 0, 0},
          {f::chegou, 4, 0, 0, 0},
          {f::chegou, 6, 0, 0, 0}},
         "4 walks: 4 arrived, 0 stopped, 0 cycles; median steps of the arrivals 5"},
        {{{f::parou, 8, 0, 0, 0}},
         "1 walk: 0 arrived, 1 stopped, 0 cycles; median steps of "
         "the arrivals none"},
    };
    for (const caso &k : casos)
        EXPECT_EQ(tabela_varredura::resume(k.r).texto(), k.texto);
}

// Tables across patch counts read back whole, in their order (counts, then seeds, then points);
// a table written before the patches column still reads, as worlds of 300; counts that are not
// one evenly stepped series are refused.
TEST(TabelaVarredura, PatchCountsReadBackAndOldTablesAreWorldsOfThreeHundred) {
    varredura::plano p;
    p.passo = 300; // 0, 300: 4 targets a world
    p.semente_a = 5;
    p.semente_b = 6;
    p.manchas_a = 0;
    p.manchas_b = 1000;
    p.manchas_passo = 500;
    // Three counts by two seeds are 6 worlds, and 4 targets in each make 24 rows. These are
    // asserted because the row numbers used below depend on them.
    ASSERT_EQ(p.contagens(), 3u);
    ASSERT_EQ(p.mundos(), 6u);
    ASSERT_EQ(p.linhas(), 24u);
    // Row 13: the fourth world (count 500, seed 6), its second point.
    EXPECT_EQ(p.manchas(13), 500);
    // 13 / 4 is world 3 with point 1 left over; 3 / 2 is count index 1, which is 500, with seed
    // index 1 left over, which is 6.
    EXPECT_EQ(p.semente(13), 6u);
    EXPECT_EQ(p.manchas(23), 1000);
    EXPECT_EQ(p.semente(23), 6u);
    // Row 4 opens the second world: the seed has moved on to 6 while the count is still 0, so
    // seeds change faster than counts.
    EXPECT_EQ(p.semente(4), 6u);
    EXPECT_EQ(p.manchas(4), 0);
    std::vector<caminhada::desfecho> r;
    // The row number serves as the step count, so each end is different and a row read back out of
    // place would show in the text.
    for (std::uint64_t i = 0; i < p.linhas(); i++)
        r.push_back({caminhada::fim::parou, static_cast<long>(i), 1, 2, 0});
    const std::string csv = tabela_varredura::csv(p, 0, r);
    // The 48 characters are the whole first row with its line end, 46, and the first two of the
    // next row, which is still seed 5.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, 48),
              "5,16,300,0,0,stopped,0,1,2,,0,0.000,0,program\n5,");
    varredura::plano lido;
    std::vector<caminhada::desfecho> lidos;
    std::string erro;
    ASSERT_TRUE(tabela_varredura::le(csv, varredura::varia::alvo, lido, lidos, erro)) << erro;
    EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), csv);
    EXPECT_EQ(lido.manchas_a, 0);
    EXPECT_EQ(lido.manchas_b, 1000);
    EXPECT_EQ(lido.manchas_passo, 500);

    // The same rows as a table from before the column: the header and every row without it.
    varredura::plano um = p;
    // One count with two seeds and 4 targets is 8 rows, hence the first eight ends.
    um.manchas_a = um.manchas_b = 300;
    um.manchas_passo = 1;
    const std::vector<caminhada::desfecho> oito(r.begin(), r.begin() + 8);
    const std::string novo = tabela_varredura::csv(um, 0, oito);
    std::string antigo = tabela_varredura::cabecalho_sem_manchas();
    // A fixed cut of 20 characters works because every row here ends in the same count, zero
    // length, zero vegetation and rule. What remains ends with the comma before the empty cycle
    // field, as the old header asks.
    for (std::size_t i = novo.find('\n') + 1; i < novo.size();) {
        const std::size_t fim = novo.find('\n', i);
        antigo += novo.substr(i, fim - i - 20) + "\n"; // without ",300,0.000,0,program"
        i = fim + 1;
    }
    ASSERT_TRUE(tabela_varredura::le(antigo, varredura::varia::alvo, lido, lidos, erro)) << erro;
    EXPECT_EQ(lido.manchas_a, 300);
    EXPECT_EQ(lido.manchas_b, 300);
    EXPECT_EQ(lido.sementes(), 2u);
    // The old rows carry no measures, so writing them again leaves those two fields empty:
    // "300,0.000,0,program" is expected as "300,,,program". The count and the rule are filled in,
    // and so stay as in `novo`.
    std::string sem_medidas = novo;
    for (std::size_t i = 0; (i = sem_medidas.find(",0.000,0,", i)) != std::string::npos; i++)
        sem_medidas.replace(i, 9, ",,,");
    EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), sem_medidas)
        << "written again with the columns, its measures not known";

    // Counts 0, 500 and 1000 with one count's rows given another count: counts not evenly
    // spaced are a list, read back as one; counts out of order are no sweep.
    auto troca_contagem = [&](const std::string &de, const std::string &para) {
        // Unlike `troca` in the test above, this changes every occurrence, so all 8 rows of a
        // count move together. The two commas at the start of a pattern are the empty cycle field,
        // which ties the match to the patches column. The search resumes after the inserted text
        // and never scans it again.
        std::string t = csv;
        for (std::size_t i = t.find(de); i != std::string::npos; i = t.find(de, i + para.size()))
            t.replace(i, de.size(), para);
        return t;
    };
    // The counts become 0, 400, 1000 and then 0, 500, 900. Neither has one even step, so the plan
    // must keep them as a list to write the same table again.
    for (const auto &[de, para] :
         {std::pair<std::string, std::string>{",,500,", ",,400,"}, {",,1000,", ",,900,"}}) {
        const std::string lista = troca_contagem(de, para);
        ASSERT_TRUE(tabela_varredura::le(lista, varredura::varia::alvo, lido, lidos, erro)) << erro;
        EXPECT_EQ(tabela_varredura::csv(lido, 0, lidos), lista) << de << " as " << para;
        ASSERT_TRUE(lido.manchas_lista) << de << " as " << para;
        EXPECT_EQ(lido.contagens(), 3u);
    }
    // Here the counts become 0, 500, 400, which falls, then 0, 500, 500, which repeats, and last
    // 1000, 500, 1000, which starts above its second count. The first two must name the count of
    // 500 after which the order breaks.
    for (const auto &[de, para, motivo] : {std::tuple<std::string, std::string, std::string>{
                                               ",,1000,", ",,400,", "with more than 500 patches"},
                                           {",,1000,", ",,500,", "with more than 500 patches"},
                                           {",,0,", ",,1000,", "not a whole sweep"}}) {
        erro.clear();
        EXPECT_FALSE(tabela_varredura::le(troca_contagem(de, para), varredura::varia::alvo, lido,
                                          lidos, erro))
            << de << " as " << para;
        EXPECT_NE(erro.find(motivo), std::string::npos) << erro;
    }
}
