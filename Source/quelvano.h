// The robot record and its step toward the target.
#ifndef QUELVANOS_QUELVANO_H
#define QUELVANOS_QUELVANO_H

#include "constantes.h"
#include "regra.h"

#include <cstddef>
#include <iosfwd>

class quelvano {
  public:
    int xi; // current x
    int yi; // current y
    int xf; // target x
    int yf; // target y

    quelvano();
    // A robot at (xi, yi) whose target is (xf, yf).
    quelvano(int xi, int yi, int xf, int yf);

    // One step: arrival test, target heading, boxes, possible deviation, move, trail mark,
    // and the two trace lines on standard output.
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim,
              float *ang_grau_anterior);
    // What a step chose, for a caller that records the walk; -1 where it did not get that far.
    struct escolha {
        int quero_ir_pra_onde = -1;       // slot of the point one step ahead on the target heading
        int area_de_menor_densidade = -1; // slot whose fixed heading it took, or -1 if none
    };
    // The same step, also telling what it chose.
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim, float *ang_grau_anterior,
              escolha *e);
    // The same step with its trace written to `saida` and flushed, or nowhere (and not even
    // formatted) when `saida` is null.
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim, float *ang_grau_anterior,
              std::ostream *saida, escolha *e = nullptr);
    // The same step by rule `r` (the overloads above walk the program's): its boxes, step,
    // arrival, headings, reversal, aim and steering. A step that would leave the robot where it
    // stood with the same last heading (a standstill) writes nothing and changes nothing.
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim, float *ang_grau_anterior,
              std::ostream *saida, escolha *e, const regra &r);
    // A bare nullptr after the heading could mean "no choice wanted" or "no trace": say which
    // with a typed pointer.
    void anda(int (*terreno)[Y][IT], int (*caixa)[IC], int *chegou_no_fim, float *ang_grau_anterior,
              std::nullptr_t) = delete;
};

#endif
