// The walk as a page to step through: one self-contained HTML file with the first frame, the
// table and a small script, opened straight from disk.
#ifndef QUELVANOS_VISOR_H
#define QUELVANOS_VISOR_H

#include "filme.h"
#include "tabela.h"

#include <string>

class visor {
  public:
    // The page for a recorded walk: frame 1 of `f` and the steps of `t`, each step's cell shown
    // in the colour it has in the last frame.
    static std::string pagina(const filme &f, const tabela &t);
};

#endif
