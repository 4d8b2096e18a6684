/* The C library's generator as glibc has it, linked into the web build only, so that a seed makes
 * the same world in the browser as in the native program; the generator itself is the one the
 * sweep's engine uses (Source/sorteio.h). */
#include "sorteio.h"

#include <stdlib.h>

static sorteio estado;
static int semeado = 0;

void srand(unsigned int semente) {
    sorteio_semeia(&estado, semente);
    semeado = 1;
}

int rand(void) {
    /* Before any srand the library behaves as after srand(1). */
    if (!semeado) srand(1);
    return sorteio_proximo(&estado);
}
