// A sweep's walks spread over threads: rows of the plan taken in small blocks by whichever thread
// is free, each result stored at its row, so the output is the same for any number of threads.
#ifndef QUELVANOS_CAMINHADAS_EM_FIOS_H
#define QUELVANOS_CAMINHADAS_EM_FIOS_H

#include "caminhada.h"
#include "tabela_varredura.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class caminhadas_em_fios {
  public:
    // Told now and then, on the calling thread, how many of the walks are done.
    using progresso = std::function<void(std::uint64_t feitas, std::uint64_t total)>;

    // Rows a thread takes at a time, at most: enough to make the shared counter and the
    // hand-over cheap and a block's text worth a write, few enough that the threads finish
    // together.
    static constexpr std::uint64_t linhas_por_bloco = 2048;

    // A block of finished rows: the first row's number, their ends, and their text as the table
    // has it (when asked for).
    struct bloco {
        std::uint64_t primeira = 0;
        std::vector<caminhada::desfecho> fins;
        std::string texto;
    };
    // Takes each block on the calling thread, in row order.
    using recebe = std::function<void(const bloco &)>;

    // The walks of rows [inicio, fim) of `p` on `tarefas` threads, handed to `entrega` block by
    // block in row order as they finish (fios::em_ordem); the threads walk (and format, with
    // `com_texto`) only a few blocks ahead of the one handed over, so memory does not grow with
    // the rows. Each world (a patch count and a seed) is generated once, when a thread first
    // needs it, and dropped when no thread does. Threads the system will not start leave the
    // walks to the others (to the calling thread when none starts); `em_quantas`, when given, is
    // told how many ran. An exception from `entrega` or a walk stops every thread and goes on to
    // the caller.
    static void corre(const varredura::plano &p, std::uint64_t inicio, std::uint64_t fim,
                      unsigned tarefas, bool com_texto, const progresso &avisa,
                      const recebe &entrega, unsigned *em_quantas = nullptr);
};

#endif
