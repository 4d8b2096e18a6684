// The robot record and its step toward the target.
#ifndef QUELVANOS_QUELVANO_H
#define QUELVANOS_QUELVANO_H

#include "constantes.h"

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
    // The same step; `desviou`, when given, is set to whether the robot took a box's fixed
    // heading instead of aiming at its target (false when it did not step at all).
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
              float *ang_grau_anterior, bool *desviou);
};

#endif
