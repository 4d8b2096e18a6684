// Step-trace helpers shared by the program and window suites.
#include "rastro.h"

#include "mundo.h"

#include <algorithm>

// Loads the reference trace and cuts traces into two-line steps. primeiros_passos and
// primeira_diferenca build on passos, while corte_em_passo works on the raw text, where each step
// is a newline, a line, a newline and a line.
std::string rastro_de_referencia() {
    return le_arquivo(QUELVANOS_TRACE_FILE);
}

std::vector<std::string> passos(const std::string &rastro) {
    std::vector<std::string> linhas;
    std::size_t i = 0;
    while (i < rastro.size()) {
        // Every line starts after a newline; the text itself starts with one.
        const std::size_t j = rastro.find('\n', i + 1);
        linhas.push_back(
            rastro.substr(i + 1, j == std::string::npos ? std::string::npos : j - i - 1));
        if (j == std::string::npos) break;
        i = j;
    }
    // Removed before pairing, or it would count as half a step.
    if (!linhas.empty() && linhas.back() == "_chegou_no_fim_") linhas.pop_back();
    std::vector<std::string> p;
    for (std::size_t k = 0; k + 1 < linhas.size(); k += 2)
        p.push_back(linhas[k] + "\n" + linhas[k + 1]);
    // An unpaired last line is kept as a step of its own: lines A, B, C give "A\nB" and "C".
    if (linhas.size() % 2 == 1) p.push_back(linhas.back());
    return p;
}

bool corte_em_passo(const std::string &parcial, const std::string &referencia) {
    if (referencia.compare(0, parcial.size(), parcial) != 0 || parcial.size() > referencia.size())
        return false;
    if (parcial.size() == referencia.size()) return true;
    // The next character must be a newline, which rules out a cut inside a line, and the even
    // count rules out half a step: "\nA\nB" has two and passes, "\nA" has one and fails.
    return referencia[parcial.size()] == '\n' &&
           std::count(parcial.begin(), parcial.end(), '\n') % 2 == 0;
}

std::string primeiros_passos(const std::string &referencia, std::size_t n) {
    std::string r;
    const std::vector<std::string> p = passos(referencia);
    for (std::size_t i = 0; i < n && i < p.size(); i++)
        r += "\n" + p[i];
    return r;
}

std::string primeira_diferenca(const std::string &a, const std::string &b) {
    const std::vector<std::string> pa = passos(a), pb = passos(b);
    for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); i++) {
        const std::string x = i < pa.size() ? pa[i] : "(none)";
        const std::string y = i < pb.size() ? pb[i] : "(none)";
        if (x != y) {
            std::string d = "step " + std::to_string(i + 1);
            d += ": [" + x;
            d += "] vs [" + y;
            return d + "]";
        }
    }
    // Equal steps can still hide a difference, such as an arrival text present in only one trace.
    return a == b ? "no difference" : "same steps, different ending";
}
