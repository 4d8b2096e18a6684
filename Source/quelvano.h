// The robot record and its step toward the target.
#ifndef QUELVANOS_QUELVANO_H
#define QUELVANOS_QUELVANO_H

#include "constantes.h"

#include <cstddef>

class quelvano {
  public:
    int xi; // current x
    int yi; // current y
    int xf; // target x
    int yf; // target y

    quelvano();

    // One step: arrival test, target heading, boxes, possible deviation, move, trail mark,
    // and the two trace lines on standard output.
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
              float *ang_grau_anterior);
};

// Writes `v` at `inicio` exactly as a standard stream in its default state inserts a float
// (general notation, six significant digits) and returns the end; `fim` bounds the buffer.
char *formata_numero(char *inicio, char *fim, float v);

#endif
