// The table's CSV read back by a real CSV reader (Python's csv module, as a process): fields that
// hold separators, quotes and line breaks come back whole, and the trace's numbers stay unquoted.
#include "processo.h"
#include "tabela.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The CSV's rows as Python's csv module reads them, one field a line, escaped with repr() so
// that every character shows; "" when the reader could not run.
std::string lido_pelo_python(const std::string &csv) {
    const std::string caminho =
        ::testing::TempDir() + "quelvanos_tabela_" + std::to_string(getpid()) + ".csv";
    std::ofstream(caminho, std::ios::binary) << csv;
    Processo p({"/usr/bin/python3", "-c",
                "import csv, sys\n"
                "with open(sys.argv[1], newline='') as f:\n"
                "    for row in csv.reader(f, strict=True):\n"
                "        print(len(row), *map(repr, row), sep='\\n')\n",
                caminho});
    const auto status = p.espera(milliseconds(30000));
    std::remove(caminho.c_str());
    if (!status || codigo(*status) != 0) return "";
    return p.saida();
}

std::string como_python(const std::vector<std::string> &linha) {
    std::string s = std::to_string(linha.size()) + "\n";
    for (const std::string &c : linha) {
        std::string r = "'";
        for (const char ch : c) {
            if (ch == '\r') {
                r += "\\r";
            } else if (ch == '\'') {
                r += "\\'";
            } else {
                r += ch;
            }
        }
        s += r + "'\n";
    }
    return s;
}

} // namespace

// Text that no trace writes, in every text column: a comma, quotes, a carriage return (a line
// break to a CSV reader), quotes alone and at both ends. The step text is split at its spaces
// and line feeds, so those cannot reach a field.
TEST(Tabela, HostileTextReadsBackFieldForField) {
    tabela t;
    const std::vector<std::string> hostis = {"1,5", "\"",     "a\"b\"", "x\ry",      "\r",
                                             ",",   "\"\"\"", "=1+1",   "\"q\",\"r", "-0.5"};
    const std::string texto = "\n" + hostis[0] + " " + hostis[1] + " " + hostis[2] + " " +
                              hostis[3] + " " + hostis[4] + " " + hostis[5] + " " + hostis[6] +
                              " \n" + hostis[8];
    ASSERT_TRUE(t.adiciona(16, 300, texto, 2, 4, 16, 296));
    ASSERT_TRUE(t.adiciona(16, 296, "\n-0.5 0 0 0.15 0 0.12 0.15 \n-90", 2, 0, 16, 292));
    const std::string esperado =
        como_python({"step", "x", "y", "target_heading", "upper", "lower", "ahead_lower", "middle",
                     "ahead_upper", "ahead_middle", "heading", "turned", "next_x", "next_y"}) +
        como_python({"1", "16", "300", hostis[0], hostis[1], hostis[2], hostis[3], hostis[4],
                     hostis[5], hostis[6], hostis[8], "1", "16", "296"}) +
        como_python({"2", "16", "296", "-0.5", "0", "0", "0.15", "0", "0.12", "0.15", "-90", "1",
                     "16", "292"});
    const std::string csv = t.csv();
    EXPECT_EQ(lido_pelo_python(csv), esperado) << csv;
    // Numbers as the trace writes them are never quoted: the fixed walk's table is unchanged.
    EXPECT_NE(csv.find("\n2,16,296,-0.5,0,0,0.15,0,0.12,0.15,-90,1,16,292\n"), std::string::npos)
        << csv;
}
