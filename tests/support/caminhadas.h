// Every walk of a sweep's plan at once, in row order: how the tests and the benchmarks take a
// sweep's ends without its files.
#ifndef QUELVANOS_CAMINHADAS_H
#define QUELVANOS_CAMINHADAS_H

#include "caminhada.h"
#include "tabela_varredura.h"

#include <vector>

// The ends of every row of `p`, walked by the sweep's own threads (`tarefas` of them).
std::vector<caminhada::desfecho> caminhadas_de(const varredura::plano &p, unsigned tarefas);

#endif
