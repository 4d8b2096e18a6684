// The rule's text: what each key sets, the one canonical spelling, and every refusal.
#include "regra_texto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks reading a rule from text and spelling it back, through regra_texto::le and
// regra_texto::nome. Each accepted text is paired with the canonical spelling it must produce, and
// that spelling is read again to prove that it gives an equal rule. A separate test reads keys one
// at a time and looks at the field each one sets. Refused texts are paired with the exact message
// that le must leave in its error string.
struct Lida {
    const char *texto;
    const char *canonico;
};

class RegraLida : public ::testing::TestWithParam<Lida> {};

// Any order and any subset of keys reads as one rule, whose canonical spelling reads back as it.
TEST_P(RegraLida, ReadsAndSpellsOneWay) {
    regra r;
    std::string erro;
    ASSERT_TRUE(regra_texto::le(GetParam().texto, r, erro)) << erro;
    EXPECT_EQ(regra_texto::nome(r), GetParam().canonico);
    // A fresh rule, so that nothing already set in r can hide a key that the canonical spelling
    // lost.
    regra de_novo;
    ASSERT_TRUE(regra_texto::le(regra_texto::nome(r), de_novo, erro)) << erro;
    EXPECT_TRUE(de_novo == r);
}

// The canonical spelling drops keys that hold their default and puts the rest in a fixed order:
// "steer=off,box=7" becomes "box=7,steer=off", and "box=5" leaves nothing to list, so it is
// spelled "program". Numbers lose leading zeros, as in "step=07".
INSTANTIATE_TEST_SUITE_P(
    Textos, RegraLida,
    ::testing::Values(
        Lida{"program", "program"}, Lida{"box=5", "program"},
        Lida{"box=5,step=5,arrive=5,headings=slots,reversal=on,aim=forward,steer=on", "program"},
        Lida{"steer=off,box=7", "box=7,steer=off"}, Lida{"box=15,step=22", "box=15,step=22"},
        Lida{"box=3,step=4", "box=3,step=4"}, Lida{"step=1", "step=1"},
        Lida{"arrive=0", "arrive=0"}, Lida{"arrive=50", "arrive=50"},
        Lida{"headings=boxes", "headings=boxes"}, Lida{"reversal=off", "reversal=off"},
        Lida{"aim=both,headings=boxes", "headings=boxes,aim=both"}, Lida{"step=07", "step=7"}));

TEST(Regra, EachKeySetsItsOwnValueOnly) {
    const regra padrao;
    regra r;
    std::string erro;
    ASSERT_TRUE(regra_texto::le("box=9", r, erro));
    EXPECT_EQ(r.caixa, 9);
    // Putting back the one field that box=9 changed lets the whole-rule comparison show whether
    // any other moved.
    r.caixa = padrao.caixa;
    EXPECT_TRUE(r == padrao);
    ASSERT_TRUE(regra_texto::le("step=3", r, erro));
    EXPECT_EQ(r.passo, 3);
    ASSERT_TRUE(regra_texto::le("arrive=12", r, erro));
    EXPECT_EQ(r.chegada, 12);
    ASSERT_TRUE(regra_texto::le("headings=boxes", r, erro));
    // Whole numbers like these are exact in a float, so the loop can compare with plain equality.
    const float caixas[C] = {-90.0f, 90.0f, 45.0f, 0.0f, -45.0f, 0.0f};
    for (unsigned s = 0; s < C; s++)
        EXPECT_EQ(r.angulo_do_slot[s], caixas[s]) << "slot " << s;
    ASSERT_TRUE(regra_texto::le("reversal=off", r, erro));
    EXPECT_FALSE(r.sem_reversao);
    ASSERT_TRUE(regra_texto::le("aim=both", r, erro));
    EXPECT_EQ(r.alvo, regra::mira::ambas);
    ASSERT_TRUE(regra_texto::le("steer=off", r, erro));
    EXPECT_FALSE(r.desvia);
    EXPECT_TRUE(regra_texto::nome(padrao) == "program");
}

struct Recusa {
    const char *texto;
    const char *motivo;
};

class RegraRecusada : public ::testing::TestWithParam<Recusa> {};

// Every refusal is one line that names the key at fault.
TEST_P(RegraRecusada, NamesTheKey) {
    // Only the result and the message are checked, not what r holds after a refusal.
    regra r;
    std::string erro;
    EXPECT_FALSE(regra_texto::le(GetParam().texto, r, erro));
    EXPECT_EQ(erro, GetParam().motivo);
    EXPECT_EQ(erro.find('\n'), std::string::npos);
}

// The upper limit for step depends on box: 7 for 5, 22 for 15 and 4 for 3, which is box * 3 / 2
// rounded down. "step=23,box=15" is measured against 15 although box comes later, and "box=3"
// alone fails because the default step of 5 exceeds 4. A trailing comma counts as an empty key,
// and "program" is accepted only on its own.
INSTANTIATE_TEST_SUITE_P(
    Textos, RegraRecusada,
    ::testing::Values(
        Recusa{"", "an empty rule (write key=value pairs separated by commas, or program)"},
        Recusa{
            "size=5",
            "unknown key 'size' (the keys are box, step, arrive, headings, reversal, aim, steer)"},
        Recusa{"box=5,", "unknown key '' (the keys are box, step, arrive, headings, reversal, aim, "
                         "steer)"},
        Recusa{"program,box=7", "unknown key 'program' (the keys are box, step, arrive, headings, "
                                "reversal, aim, steer)"},
        Recusa{"box=7,box=7", "the key box is given twice"},
        Recusa{"box", "the key box needs a value (box=...)"},
        Recusa{"box=4", "box takes an odd number from 3 to 15, not '4'"},
        Recusa{"box=1", "box takes an odd number from 3 to 15, not '1'"},
        Recusa{"box=17", "box takes an odd number from 3 to 15, not '17'"},
        Recusa{"box=+5", "box takes an odd number from 3 to 15, not '+5'"},
        Recusa{"box=5 ", "box takes an odd number from 3 to 15, not '5 '"},
        Recusa{"step=0", "step takes a number from 1 to 7 with box=5, not '0'"},
        Recusa{"step=8", "step takes a number from 1 to 7 with box=5, not '8'"},
        Recusa{"step=23,box=15", "step takes a number from 1 to 22 with box=15, not '23'"},
        Recusa{"step=", "step takes a number from 1 to 7 with box=5, not ''"},
        Recusa{"box=3",
               "step is 5 unless given, longer than box=3 allows: give a step from 1 to 4"},
        Recusa{"arrive=51", "arrive takes a number from 0 to 50, not '51'"},
        Recusa{"arrive=-1", "arrive takes a number from 0 to 50, not '-1'"},
        Recusa{"headings=box", "headings takes boxes or slots, not 'box'"},
        Recusa{"reversal=yes", "reversal takes on or off, not 'yes'"},
        Recusa{"aim=back", "aim takes both or forward, not 'back'"},
        Recusa{"steer=ON", "steer takes on or off, not 'ON'"}));

} // namespace
