/* A reentrant copy of the C library's default rand(): each state its own, so that worlds build on
 * many threads at once. Plain C, so the explorer's own rand() (web/rand_glibc.c) is this very code.
 */
#ifndef QUELVANOS_SORTEIO_H
#define QUELVANOS_SORTEIO_H

#include <stdint.h>

/* The generator keeps 31 words and adds the word three places back into each one it hands out
 * (an additive lagged generator), after filling the words from the seed with the minimal standard
 * multiplier 16807 modulo 2^31 - 1 and throwing the first 310 results away. */
enum { SORTEIO_GRAU = 31, SORTEIO_DISTANCIA = 3, SORTEIO_DESCARTE = 10 * SORTEIO_GRAU };

typedef struct sorteio {
    int32_t palavras[SORTEIO_GRAU];
    int frente; /* the word that receives the sum */
    int tras;   /* the word added to it */
} sorteio;

static inline int32_t sorteio_proximo(sorteio *s) {
    /* The sum wraps modulo 2^32, as the library's does; the lowest bit, the least random, goes. */
    const uint32_t soma = (uint32_t)s->palavras[s->frente] + (uint32_t)s->palavras[s->tras];
    s->palavras[s->frente] = (int32_t)soma;
    s->frente = s->frente + 1 == SORTEIO_GRAU ? 0 : s->frente + 1;
    s->tras = s->tras + 1 == SORTEIO_GRAU ? 0 : s->tras + 1;
    return (int32_t)(soma >> 1);
}

static inline void sorteio_semeia(sorteio *s, unsigned int semente) {
    int32_t palavra;
    int i;
    if (semente == 0) semente = 1;
    /* The seed is kept as a signed 32-bit word, so a seed of 2^31 or more starts negative, and
     * the division below truncates toward zero on it as the library's does. */
    palavra = (int32_t)semente;
    s->palavras[0] = palavra;
    for (i = 1; i < SORTEIO_GRAU; i++) {
        /* 16807 * palavra mod (2^31 - 1) without overflow (Schrage's method). */
        const int32_t alto = palavra / 127773;
        const int32_t baixo = palavra % 127773;
        palavra = 16807 * baixo - 2836 * alto;
        if (palavra < 0) palavra += 2147483647;
        s->palavras[i] = palavra;
    }
    s->frente = SORTEIO_DISTANCIA;
    s->tras = 0;
    for (i = 0; i < SORTEIO_DESCARTE; i++)
        (void)sorteio_proximo(s);
}

#endif
