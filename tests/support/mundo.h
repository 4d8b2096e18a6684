// Grids for the unit tests: a guarded grid, the program's start-up world, and trace capture.
#ifndef QUELVANOS_TESTS_MUNDO_H
#define QUELVANOS_TESTS_MUNDO_H

#include "constantes.h"
#include "quelvano.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

using Grade = int (*)[Y][IT];

// A grid with inaccessible pages right before and after it, so a run off either end faults.
class GradeGuardada {
  public:
    explicit GradeGuardada(int vegetacao = 1);
    ~GradeGuardada();
    GradeGuardada(const GradeGuardada &) = delete;
    GradeGuardada &operator=(const GradeGuardada &) = delete;

    Grade g() const { return grade_; }
    // Every layer of every cell set to the given values.
    void enche(int camada0, int camada1, int camada2);

  private:
    void *base_ = nullptr;
    std::size_t total_ = 0;
    Grade grade_ = nullptr;
};

// The world as the program has it before its first frame: seed 87, generation, cleared squares.
void mundo_inicial(Grade t);
// The start-up world after the fixed walk's first `passos` steps (or all of them, to the arrival),
// the trace thrown away.
void mundo_caminhado(Grade t, int passos);

// Everything written to std::cout while `f` runs; also reports whether the stream was flushed
// after its last write.
struct Saida {
    std::string texto;
    bool descarregada = true;
};
Saida captura(const std::function<void()> &f);
// Everything `f` writes to the stream it is given, and whether that stream was flushed last.
Saida captura_fluxo(const std::function<void(std::ostream &)> &f);

// One robot step with its trace captured.
Saida passo(quelvano &r, Grade t, int (*caixa)[IC], int &chegou, float &anterior);

std::string le_arquivo(const std::string &caminho);

#endif
