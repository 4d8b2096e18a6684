// A sweep's walks spread over threads: rows of the plan taken in small blocks by whichever thread
// is free, each result stored at its row, so the output is the same for any number of threads.
#ifndef QUELVANOS_EXECUCAO_VARREDURA_H
#define QUELVANOS_EXECUCAO_VARREDURA_H

#include "caminhada.h"
#include "tabela_varredura.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class execucao_varredura {
  public:
    // Told now and then, on the calling thread, how many of the walks are done.
    using progresso = std::function<void(std::uint64_t feitas, std::uint64_t total)>;

    // The walks of rows [inicio, fim) of `p`, in row order, on `tarefas` threads. Each world (a
    // patch count and a seed) is generated once, when a thread first needs it, and dropped when
    // no thread does.
    static std::vector<caminhada::desfecho> executa(const tabela_varredura::plano &p,
                                                    std::uint64_t inicio, std::uint64_t fim,
                                                    unsigned tarefas, const progresso &avisa);

    // The table of rows [inicio, inicio + resultados.size()) of `p`, header first, byte for byte
    // tabela_varredura::csv, its rows formatted in pieces on `tarefas` threads (on one, a
    // stride-1 table takes longer to format than to write).
    static std::string csv(const tabela_varredura::plano &p, std::uint64_t inicio,
                           const std::vector<caminhada::desfecho> &resultados, unsigned tarefas);
};

#endif
