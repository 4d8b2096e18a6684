// Splitting each step's trace text into the table's fields, and the CSV.
#include "tabela.h"

#include <sstream>

namespace {

// A field as RFC 4180 writes it: quoted, with its quotes doubled, when it holds a separator, a
// quote or a line break; as it is otherwise (every number of the trace).
std::string campo(const std::string &texto) {
    if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
    std::string q = "\"";
    for (const char c : texto) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

} // namespace

const char *tabela::cabecalho() {
    return "step,x,y,target_heading,upper,lower,ahead_lower,middle,ahead_upper,ahead_middle,"
           "heading,turned,next_x,next_y";
}

bool tabela::adiciona(int x, int y, const std::string &texto, int quero, int area, int nx, int ny) {
    // "\n" first line ending in a space, "\n" second line: split on the blanks as written.
    if (texto.size() < 2 || texto[0] != '\n') return false;
    const std::size_t quebra = texto.find('\n', 1);
    if (quebra == std::string::npos || texto.find('\n', quebra + 1) != std::string::npos)
        return false;
    const std::string primeira = texto.substr(1, quebra - 1);
    const std::string segunda = texto.substr(quebra + 1);
    std::vector<std::string> campos;
    std::size_t i = 0;
    while (i < primeira.size()) {
        const std::size_t j = primeira.find(' ', i);
        if (j == std::string::npos) return false; // every number is followed by a space
        campos.push_back(primeira.substr(i, j - i));
        i = j + 1;
    }
    if (campos.size() != 7 || segunda.empty() || segunda.find(' ') != std::string::npos)
        return false;
    for (const std::string &c : campos)
        if (c.empty()) return false;
    linha l{
        static_cast<int>(linhas_.size()) + 1, x, y, campos[0], {}, segunda, quero, area, nx, ny};
    for (int k = 0; k < 6; k++)
        l.caixa[static_cast<std::size_t>(k)] = campos[static_cast<std::size_t>(k) + 1];
    linhas_.push_back(l);
    return true;
}

std::string tabela::csv() const {
    std::ostringstream s;
    s << cabecalho() << '\n';
    for (const linha &l : linhas_) {
        s << l.passo << ',' << l.x << ',' << l.y << ',' << campo(l.rumo_alvo);
        for (const std::string &d : l.caixa)
            s << ',' << campo(d);
        s << ',' << campo(l.rumo) << ',' << (l.area >= 0 ? 1 : 0) << ',' << l.nx << ',' << l.ny
          << '\n';
    }
    return s.str();
}
