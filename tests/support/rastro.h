// Reading the step trace: its steps, the reference walk, and the program under test.
#ifndef QUELVANOS_TESTS_RASTRO_H
#define QUELVANOS_TESTS_RASTRO_H

#include <string>
#include <vector>

const char *const kChegada = "\n_chegou_no_fim_";

// The reference walk of the generated world, from the first step to the arrival text.
std::string rastro_de_referencia();

// The steps of a trace, each "first line\nsecond line" without the leading newline; a trailing
// arrival text is left out.
std::vector<std::string> passos(const std::string &rastro);

// True when `parcial` is the reference cut right after a whole step (or the whole of it).
bool corte_em_passo(const std::string &parcial, const std::string &referencia);

// The first `n` steps of the reference, as the program writes them.
std::string primeiros_passos(const std::string &referencia, std::size_t n);

// Describes the first step at which two traces differ, for failure messages.
std::string primeira_diferenca(const std::string &a, const std::string &b);

#endif
