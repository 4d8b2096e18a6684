// The walk as a page to step through: one self-contained HTML file with the first frame, the
// table, how the walk ended and a small script, opened straight from disk.
#ifndef QUELVANOS_VISOR_H
#define QUELVANOS_VISOR_H

#include "caminhada.h"
#include "filme.h"
#include "tabela.h"

#include <string>

class visor {
  public:
    // The page for a recorded walk: frame 1 of `f` and the steps of `t`, each step's cell shown
    // in the colour it has in the last frame, and how the walk ended, `fim`: for a cycle the
    // table holds the `passos` steps and then one period, which the page marks as the loop.
    // Every text of the table reaches the page as text, whatever it holds.
    static std::string pagina(const filme &f, const tabela &t, const caminhada::desfecho &fim);
    // The page for a walk that arrived after the table's last step.
    static std::string pagina(const filme &f, const tabela &t);

    // `texto` as a JSON string that is safe anywhere in a script element: quotes, backslashes
    // and control characters escaped, `<`, `>` and `&` as \u escapes (so no `</script>` or `<!--`
    // can appear), U+2028 and U+2029 escaped, and each byte that is not part of valid UTF-8
    // replaced by U+FFFD.
    static std::string texto_json(const std::string &texto);
};

#endif
