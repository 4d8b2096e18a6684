// A rule as users write it, "key=value,key=value" (or "program", the program's own rule): read
// strictly, and written back in one canonical spelling, so that a table names each rule one way.
#ifndef QUELVANOS_REGRA_TEXTO_H
#define QUELVANOS_REGRA_TEXTO_H

#include "regra.h"

#include <string>
#include <string_view>

namespace regra_texto {

// The word that names the program's rule, which the canonical spelling gives it.
inline constexpr std::string_view do_programa = "program";

// Reads `texto` into `r` (a key left out keeps the program's value). False, with `erro` a line
// that names the key at fault and what it takes, for an unknown key, a repeated key, a key
// without a value, a value out of range, or a step longer than its box allows.
bool le(std::string_view texto, regra &r, std::string &erro);

// The canonical spelling of `r`: its keys in a fixed order (box, step, arrive, headings,
// reversal, aim, steer), those at their defaults left out; "program" when all of them are. It
// reads back as `r`. A rule whose slot headings are neither table has no spelling: "" then.
std::string nome(const regra &r);

// The longest step that still lands in a box of side `caixa`, from every heading: B + (B - 1) / 2.
inline int passo_maximo(int caixa) {
    return caixa + (caixa - 1) / 2;
}

} // namespace regra_texto

#endif
