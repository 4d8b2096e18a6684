// Strict options and one-line messages: every kind of value accepted at its limits and refused
// just past them, in both spellings, with the refused text echoed on one line.
#include "mensagens.h"
#include "opcoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// What one run of the parser gave: the values, or how it ended.
struct Lido {
    // Set only when the parser threw; until then fim still holds its starting values, so the tests
    // look at this flag before they read fim.
    bool terminou = false;
    mensagens::fim fim{0, "", ""};
    std::string texto = "-";
    // -7 lies outside the -3 to 50 that --count accepts, so a value the parser stored cannot be
    // mistaken for the untouched default.
    int inteiro = -7;
    // Unlike the other numeric defaults, 87 is a value its option accepts, so finding it here does
    // not by itself show that --seed was absent.
    unsigned semente = 87;
    double decimal = -1;
    int x = -1, y = -1;
    // de and ate take the two ends of --rows, k and n the two numbers of --part. The -1 is below
    // the lowest value either option accepts.
    long long de = -1, ate = -1, k = -1, n = -1;
    // First count, top and step of --patches, in that order; when no step is given, ss becomes 1.
    long long sa = -1, sb = -1, ss = -1;
    std::vector<long long> contagens;
    std::string modo = "-";
    bool rapido = false;
};

// Runs one command line through a fresh parser whose options write straight into the fields of l.
// Values and ending come back together, and nothing carries over from one case to the next. The
// names, limits and notes declared here are quoted word for word in the messages the tests expect,
// so a change to one of them has to be made in both places.
Lido le(const std::vector<std::string> &args) {
    Lido l;
    // The first string is what --help gives back as its output; the second is the hint that closes
    // the message for a stray argument, as in "unexpected argument 'walk.gif': it goes after
    // --name".
    opcoes o("usage: test\n", "it goes after --name");
    o.texto("--name", "a name", l.texto);
    // The last argument is added right after the echoed value: -4 gives "... from -3 to 50, not
    // '-4': a note".
    o.inteiro("--count", -3, 50, l.inteiro, ": a note");
    // The bounds are unsigned like the field, since 4294967295 does not fit a 32-bit int.
    o.inteiro("--seed", 0u, 4294967295u, l.semente);
    o.decimal("--hold", 0.0, 60.0, l.decimal);
    o.ponto("--at", l.x, l.y);
    o.faixa("--rows", 0, 599, l.de, l.ate);
    o.parte("--part", 64, l.k, l.n);
    o.serie("--patches", 0, 100000, l.sa, l.sb, l.ss);
    o.contagens("--counts", 0, 100000, l.contagens);
    o.escolha("--mode", {"fast", "exact"}, l.modo);
    o.chave("--quick", l.rapido);
    // The first entry stands for the program's name, which the parser skips: with no other
    // arguments it reports no stray argument and leaves the defaults alone.
    std::vector<const char *> argv{"prog"};
    // The loop must go by reference: argv keeps pointers into the strings of args, and a copy made
    // for each turn would be gone before the parser reads them.
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    // Only mensagens::fim is caught, as it is how help and usage errors end a parse. Another kind
    // of exception goes on to the test framework and fails the test.
    try {
        o.le(static_cast<int>(argv.size()), argv.data());
    } catch (const mensagens::fim &f) {
        // The ending is copied into l because the exception object does not outlive this handler.
        l.terminou = true;
        l.fim = f;
    }
    return l;
}

struct Aceito {
    std::vector<std::string> args;
    // Gets the whole result rather than one field, so that a case can check a pair such as x and
    // y, or two untouched defaults at once.
    std::function<bool(const Lido &)> confere;
    const char *o_que;
};

} // namespace

TEST(Opcoes, ValuesAtTheirLimitsAreTakenInBothSpellings) {
    // Besides the limits, the rows fix three rules of reading. The word after an option that needs
    // a value is that value even if it looks like an option, so --name --count stores "--count".
    // Only the first = separates name from value, so --name=x=y stores "x=y". When an option is
    // repeated, the last value stays.
    const std::vector<Aceito> casos = {
        {{"--count", "-3"}, [](const Lido &l) { return l.inteiro == -3; }, "lowest"},
        {{"--count=50"}, [](const Lido &l) { return l.inteiro == 50; }, "highest"},
        {{"--count", "007"}, [](const Lido &l) { return l.inteiro == 7; }, "leading zeros"},
        {{"--seed", "0"}, [](const Lido &l) { return l.semente == 0u; }, "seed 0"},
        {{"--seed=4294967295"}, [](const Lido &l) { return l.semente == 4294967295u; }, "max"},
        {{"--hold", "0"}, [](const Lido &l) { return l.decimal == 0.0; }, "hold 0"},
        {{"--hold=60"}, [](const Lido &l) { return l.decimal == 60.0; }, "hold 60"},
        {{"--hold", "1.25"}, [](const Lido &l) { return l.decimal == 1.25; }, "decimal"},
        {{"--at", "0,599"}, [](const Lido &l) { return l.x == 0 && l.y == 599; }, "corner"},
        {{"--at=599,0"}, [](const Lido &l) { return l.x == 599 && l.y == 0; }, "other corner"},
        {{"--rows", "5-5"}, [](const Lido &l) { return l.de == 5 && l.ate == 5; }, "one row"},
        {{"--rows=0-599"}, [](const Lido &l) { return l.de == 0 && l.ate == 599; }, "all"},
        {{"--part", "1/1"}, [](const Lido &l) { return l.k == 1 && l.n == 1; }, "whole"},
        {{"--part=64/64"}, [](const Lido &l) { return l.k == 64 && l.n == 64; }, "last"},
        {{"--mode", "exact"}, [](const Lido &l) { return l.modo == "exact"; }, "choice"},
        {{"--quick"}, [](const Lido &l) { return l.rapido; }, "flag"},
        {{"--name", "a b"}, [](const Lido &l) { return l.texto == "a b"; }, "text"},
        {{"--name=x=y"}, [](const Lido &l) { return l.texto == "x=y"; }, "text with ="},
        {{"--name", "--count"}, [](const Lido &l) { return l.texto == "--count"; }, "as value"},
        {{"--count", "1", "--count", "2"}, [](const Lido &l) { return l.inteiro == 2; }, "last"},
        {{}, [](const Lido &l) { return l.inteiro == -7 && l.texto == "-"; }, "defaults kept"},
    };
    for (const Aceito &c : casos) {
        const Lido l = le(c.args);
        EXPECT_FALSE(l.terminou) << c.o_que << ": " << l.fim.erro;
        EXPECT_TRUE(c.confere(l)) << c.o_que;
    }
}

// A series: one count, every count of a range, or every S-th from A up to B, at the limits.
TEST(Opcoes, ASeriesIsOneNumberARangeOrARangeWithAStep) {
    struct Caso {
        std::vector<std::string> args;
        // The expected first count, top and step. A single number N is read as the range N-N with
        // step 1, so "300" gives 300, 300, 1.
        long long de, ate, passo;
    };
    // The step has its own limit and need not fit the range: 10-20:100000 is accepted. Nor must it
    // reach the top: steps of 3 from 0 pass through 99999 and miss 100000, yet the top is stored
    // as it was typed.
    const std::vector<Caso> casos = {
        {{"--patches", "300"}, 300, 300, 1},
        {{"--patches=0"}, 0, 0, 1},
        {{"--patches", "100000"}, 100000, 100000, 1},
        {{"--patches", "0-1500"}, 0, 1500, 1},
        {{"--patches", "0-1500:50"}, 0, 1500, 50},
        {{"--patches=7-7:1"}, 7, 7, 1},
        {{"--patches", "10-20:100000"}, 10, 20, 100000},
        {{"--patches", "0-100000:3"}, 0, 100000, 3},
        {{"--patches", "005-010:02"}, 5, 10, 2},
        {{"--patches", "1", "--patches", "2-4:2"}, 2, 4, 2},
    };
    for (const Caso &c : casos) {
        const Lido l = le(c.args);
        EXPECT_FALSE(l.terminou) << c.args.back() << ": " << l.fim.erro;
        EXPECT_EQ(l.sa, c.de) << c.args.back();
        EXPECT_EQ(l.sb, c.ate) << c.args.back();
        EXPECT_EQ(l.ss, c.passo) << c.args.back();
    }
    const Lido nada = le({});
    EXPECT_EQ(nada.sa, -1) << "not given: the defaults stay";
    EXPECT_EQ(nada.ss, -1);
}

// Negative, past the limit, B before A, a step of 0, and anything that is not a series: refused
// with the value echoed and what the option takes.
TEST(Opcoes, ABadSeriesIsAUsageErrorThatEchoesTheValue) {
    // The rows break the form, the limits or the order. The last one is larger than a long long
    // can hold, and must be refused like any other value past the limit instead of wrapping round
    // into the range.
    const std::vector<std::string> casos = {
        "-1",       "-5-10",    "5--10",       "100001", "0-100001", "100001-100002",
        "20-10",    "0-10:0",   "0-10:-1",     "0-10:",  ":5",       "0-:5",
        "-10:2",    "5:2",      "many",        "1.5",    "1e3",      "0-1.5",
        "0-10:1.5", "0-10:2:3", "0-10-20",     "",       "0 - 10",   " 5",
        "+5",       "0x10",     "0-10:100001", "1,5",    "0-10;2",   "99999999999999999999"};
    for (const std::string &v : casos) {
        // Joined with =, so that the empty value and those that begin with a minus sign plainly
        // belong to --patches.
        const Lido l = le({"--patches=" + v});
        ASSERT_TRUE(l.terminou) << v;
        EXPECT_EQ(l.fim.status, 2) << v;
        EXPECT_EQ(l.fim.saida, "") << v;
        // The range in this sentence comes from the limits that le gives to --patches. The value
        // is compared together with its quotes, so a lost space or a shortened echo would fail.
        EXPECT_NE(l.fim.erro.find("--patches takes N, A-B or A-B:S (A, A + S, ... up to B), whole "
                                  "numbers from 0 to 100000 with A no more than B and S from 1, "
                                  "not '" +
                                  v + "'"),
                  std::string::npos)
            << l.fim.erro;
    }
}

TEST(Opcoes, HelpWritesTheUsageAndEndsWithStatusZero) {
    // The second line shows that parsing stops at --help: the valid --count before it does not
    // matter, and the unknown --bogus after it is not reported.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"--count", "3", "--help", "--bogus"}}) {
        const Lido l = le(args);
        ASSERT_TRUE(l.terminou);
        EXPECT_EQ(l.fim.status, 0);
        EXPECT_EQ(l.fim.saida, "usage: test\n");
        EXPECT_EQ(l.fim.erro, "");
    }
}

// The piece is searched for anywhere in the message, so one row per option can hold the full
// wording and the others just the quoted value.
struct Recusa {
    std::vector<std::string> args;
    const char *diz; // a piece the message must hold
};

// Each refusal is a usage error (status 2) whose message names the option and echoes the value;
// `mensagens` makes it one line when it is written.
TEST(Opcoes, BadValuesAreUsageErrorsThatEchoTheValue) {
    // Several rows are refused for their form although the number would fit: 1e1 would be 10, and
    // -0 would be 0. An empty --name= and a --name with nothing after it get different messages.
    // The last row has two errors and expects the leftmost, so the parser must stop at 'x' before
    // it gets to --loud.
    const std::vector<Recusa> casos = {
        {{"--count", "-4"}, "--count takes a whole number from -3 to 50, not '-4': a note"},
        {{"--count", "51"}, "not '51'"},
        {{"--count", "+5"}, "not '+5'"},
        {{"--count", " 5"}, "not ' 5'"},
        {{"--count", "5 "}, "not '5 '"},
        {{"--count", "0x10"}, "not '0x10'"},
        {{"--count", "99999999999999999999999"}, "not '99999999999999999999999'"},
        {{"--count="}, "not ''"},
        {{"--count", "-"}, "not '-'"},
        {{"--seed", "-1"}, "from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--hold", "60.01"}, "--hold takes a number from 0 to 60 (decimals allowed), not"},
        {{"--hold", "1e1"}, "not '1e1'"},
        {{"--hold", "nan"}, "not 'nan'"},
        {{"--hold", "inf"}, "not 'inf'"},
        {{"--hold", ".5"}, "not '.5'"},
        {{"--hold", "3."}, "not '3.'"},
        {{"--hold", "1.2.3"}, "not '1.2.3'"},
        {{"--hold", "-0"}, "not '-0'"},
        {{"--at", "600,0"}, "--at takes a cell X,Y with X from 0 to 599 and Y from 0 to 599"},
        {{"--at", "0,600"}, "not '0,600'"},
        {{"--at", "-1,5"}, "not '-1,5'"},
        {{"--at", "5"}, "not '5'"},
        {{"--at", "1,2,3"}, "not '1,2,3'"},
        {{"--at", ",5"}, "not ',5'"},
        {{"--at", "5, 6"}, "not '5, 6'"},
        {{"--rows", "6-5"}, "A no more than B, not '6-5'"},
        {{"--rows", "0-600"}, "not '0-600'"},
        {{"--rows", "5"}, "not '5'"},
        {{"--rows", "1-2-3"}, "not '1-2-3'"},
        {{"--part", "0/4"}, "--part takes K/N, part K of N, with 1 <= K <= N <= 64, not '0/4'"},
        {{"--part", "5/4"}, "not '5/4'"},
        {{"--part", "1/65"}, "not '1/65'"},
        {{"--part", "1/"}, "not '1/'"},
        {{"--mode", "Fast"}, "--mode takes one of fast, exact, not 'Fast'"},
        {{"--mode="}, "not ''"},
        {{"--quick=yes"}, "--quick takes no value"},
        {{"--name="}, "--name needs a name"},
        {{"--name"}, "--name needs a value"},
        {{"--count"}, "--count needs a value"},
        {{"--loud"}, "unknown option '--loud'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        {{"-c", "3"}, "unknown option '-c'"},
        {{"-"}, "unknown option '-'"},
        {{"walk.gif"}, "unexpected argument 'walk.gif': it goes after --name"},
        {{""}, "unexpected argument '': it goes after --name"},
        {{"--count", "3", "--count", "x", "--loud"}, "not 'x'"},
    };
    for (const Recusa &c : casos) {
        const Lido l = le(c.args);
        // Stops the whole test at the first case that is wrongly accepted, since fim would then
        // hold no message to compare.
        ASSERT_TRUE(l.terminou) << c.diz;
        EXPECT_EQ(l.fim.status, 2) << c.diz;
        EXPECT_EQ(l.fim.saida, "") << c.diz;
        EXPECT_NE(l.fim.erro.find(c.diz), std::string::npos) << l.fim.erro;
        EXPECT_NE(l.fim.erro.find("(see --help)"), std::string::npos) << l.fim.erro;
    }
}

// Control characters and backslashes come out as escapes; everything else, UTF-8 included, as it
// is. So an echoed argument can neither break the line nor pass for another.
TEST(Mensagens, VisibleTextIsOneLineAndSaysExactlyWhatWasGiven) {
    // The second and third rows belong together: a real newline becomes \n, while a typed
    // backslash and n become \\n, so the two stay distinct. The row with control bytes passes its
    // length, 8, because a string built from the literal alone would end at its leading zero byte.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"plain text, 1.5", "plain text, 1.5"},
        {"a\nb", "a\\nb"},
        {"a\\nb", "a\\\\nb"},
        {"\r\t", "\\r\\t"},
        {std::string("\0\x01\x1b[31m\x7f", 8), "\\x00\\x01\\x1b[31m\\x7f"},
        {"caf\xc3\xa9 \xe2\x86\x92", "caf\xc3\xa9 \xe2\x86\x92"},
    };
    for (const auto &[dado, visto] : casos)
        EXPECT_EQ(mensagens::visivel(dado), visto);
    // Every byte value: what comes out is printable ASCII or a byte from 0x80 up.
    for (int b = 0; b < 256; b++) {
        const std::string v = mensagens::visivel(std::string(1, static_cast<char>(b)));
        for (const char c : v) {
            // Plain char may be signed, which would make bytes from 0x80 up negative and fail both
            // comparisons below.
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE((u >= 0x20 && u < 0x7f) || u >= 0x80) << "byte " << b;
        }
    }
}

// How each end of a run becomes a status: said, then the status; an allocation failure is
// "out of memory" and 1.
TEST(Mensagens, EachEndGivesItsStatus) {
    EXPECT_EQ(mensagens::executa([] { return 0; }), 0);
    // The return type is spelled out because the body has no return statement and would otherwise
    // be deduced as void.
    EXPECT_EQ(mensagens::executa([]() -> int { mensagens::uso("bad"); }), 2);
    EXPECT_EQ(mensagens::executa([]() -> int { mensagens::falha("broken"); }), 1);
    EXPECT_EQ(mensagens::executa([]() -> int { throw std::bad_alloc(); }), 1);
}

// Counts: the series' forms, a geometric one, and lists of them, each number in order.
TEST(Opcoes, CountsAreAListOfSeriesEvenOrGeometricInIncreasingOrder) {
    using v = std::vector<long long>;
    // A series ends before the first count past its top: 12800 doubled is 25600, over 20000, and
    // 80 * 1.5 is 120, over 100. In 99999-100000:x1.5 the second count would already be too large,
    // so just the first remains.
    const std::pair<const char *, v> casos[] = {
        {"300", {300}},
        {"0-4", {0, 1, 2, 3, 4}},
        {"0-100:30", {0, 30, 60, 90}},
        {"0,300,1000", {0, 300, 1000}},
        // The top: 20000 only if the series hits it.
        {"50-20000:x2", {50, 100, 200, 400, 800, 1600, 3200, 6400, 12800}},
        {"50-12800:x2", {50, 100, 200, 400, 800, 1600, 3200, 6400, 12800}},
        {"1-1000:x10", {1, 10, 100, 1000}},
        // Each count the one before times the factor, rounded half up: 15 * 1.5 = 22.5 is 23,
        // 23 * 1.5 = 34.5 is 35 (not 10 * 1.5^3 = 33.75).
        {"10-100:x1.5", {10, 15, 23, 35, 53, 80}},
        {"2-3:x1.25", {2, 3}},
        {"1000-1003:x1.001", {1000, 1001, 1002, 1003}},
        {"7-7:x2", {7}},
        {"0,50-800:x2,1000-2000:500", {0, 50, 100, 200, 400, 800, 1000, 1500, 2000}},
        {"99999-100000:x1.5", {99999}},
    };
    for (const auto &[texto, esperado] : casos) {
        const Lido l = le({std::string("--counts=") + texto});
        EXPECT_FALSE(l.terminou) << texto << ": " << l.fim.erro;
        EXPECT_EQ(l.contagens, esperado) << texto;
    }
}

TEST(Opcoes, BadCountsAreOneLineThatSaysWhatIsWrong) {
    // The order is checked on the expanded counts, not on the text: 1-10:x2 gives 1, 2, 4, 8, so a
    // following 5 comes after 8. Equal neighbours are refused too, as in 0-300,300. A factor must
    // be above 1, and even then rounding can stall it: 1 * 1.2 is 1.2, which rounds back to 1.
    const std::pair<const char *, const char *> casos[] = {
        {"300,100", "in increasing order, each once: 100 comes after 300 in '300,100'"},
        {"0-300,300", "300 comes after 300"},
        {"1-10:x2,5", "5 comes after 8"},
        {"1-9:x1.2", "'1-9:x1.2' repeats the count 1 (1 times 1.2 rounds to it again)"},
        {"0-900:x3", "a geometric series starts from 1 or more"},
        {"1-100:x1", "not '1-100:x1'"},
        {"1-100:x0.5", "not '1-100:x0.5'"},
        {"1-100:x1.0001", "not '1-100:x1.0001'"},
        {"1-100:x", "not '1-100:x'"},
        {"1-100:x2.", "not '1-100:x2.'"},
        {"1-100:2x", "not '1-100:2x'"},
        {"5:x2", "not '5:x2'"},
        {"0,,5", "not '0,,5'"},
        {"0,", "not '0,'"},
        {",0", "not ',0'"},
        {"0,100001", "not '0,100001'"},
        {"", "not ''"},
    };
    for (const auto &[texto, diz] : casos) {
        const Lido l = le({std::string("--counts=") + texto});
        ASSERT_TRUE(l.terminou) << texto;
        EXPECT_EQ(l.fim.status, 2) << texto;
        EXPECT_EQ(l.fim.saida, "") << texto;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the option's name.
        EXPECT_EQ(l.fim.erro.rfind("--counts ", 0), 0u) << l.fim.erro;
        EXPECT_NE(l.fim.erro.find(diz), std::string::npos) << texto << ": " << l.fim.erro;
        EXPECT_EQ(l.fim.erro.find('\n'), std::string::npos) << l.fim.erro;
    }
}
