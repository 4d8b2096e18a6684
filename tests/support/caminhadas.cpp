// A sweep's ends collected block by block as its threads hand them over.
#include "caminhadas.h"

#include "caminhadas_em_fios.h"

std::vector<caminhada::desfecho> caminhadas_de(const varredura::plano &p, unsigned tarefas) {
    std::vector<caminhada::desfecho> saida;
    saida.reserve(p.linhas());
    caminhadas_em_fios::corre(p, 0, p.linhas(), tarefas, false, {},
                              [&](const caminhadas_em_fios::bloco &b) {
                                  saida.insert(saida.end(), b.fins.begin(), b.fins.end());
                              });
    return saida;
}
