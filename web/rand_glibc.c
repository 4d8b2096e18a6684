/* The C library's generator as glibc has it, linked into the web build only, so that a seed makes
 * the same world in the browser as in the native program. */
#include <stdint.h>
#include <stdlib.h>

/* glibc's default generator keeps 31 words and adds the word three places back into each one it
 * hands out (an additive lagged generator), after filling the words from the seed with the
 * minimal standard multiplier 16807 modulo 2^31 - 1 and throwing the first 310 results away. */
enum { GRAU = 31, DISTANCIA = 3, DESCARTE = 10 * GRAU };

static int32_t estado[GRAU];
static int frente = DISTANCIA; /* the word that receives the sum */
static int tras = 0;           /* the word added to it */
static int semeado = 0;

static int32_t sorteia(void) {
    /* The sum wraps modulo 2^32, as the library's does; the lowest bit, the least random, goes. */
    const uint32_t soma = (uint32_t)estado[frente] + (uint32_t)estado[tras];
    estado[frente] = (int32_t)soma;
    frente = (frente + 1) % GRAU;
    tras = (tras + 1) % GRAU;
    return (int32_t)(soma >> 1);
}

void srand(unsigned int semente) {
    if (semente == 0) semente = 1;
    /* The seed is kept as a signed 32-bit word, so a seed of 2^31 or more starts negative, and
     * the division below truncates toward zero on it as the library's does. */
    int32_t palavra = (int32_t)semente;
    estado[0] = palavra;
    for (int i = 1; i < GRAU; i++) {
        /* 16807 * palavra mod (2^31 - 1) without overflow (Schrage's method). */
        const int32_t alto = palavra / 127773;
        const int32_t baixo = palavra % 127773;
        palavra = 16807 * baixo - 2836 * alto;
        if (palavra < 0) palavra += 2147483647;
        estado[i] = palavra;
    }
    frente = DISTANCIA;
    tras = 0;
    for (int i = 0; i < DESCARTE; i++)
        (void)sorteia();
    semeado = 1;
}

int rand(void) {
    /* Before any srand the library behaves as after srand(1). */
    if (!semeado) srand(1);
    return sorteia();
}
