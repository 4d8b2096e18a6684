// Start-up shared by the programs and tests: the world before the first frame, the descriptors.
#include "inicio.h"

#include "terreno.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

void inicio::prepara_mundo(int (*terreno)[Y][IT], const quelvano &r) {
    std::srand(87);
    terreno::cria_terreno(terreno);
    terreno::joga_terreno_3d(terreno);
    terreno::zera_posicao_rbb(terreno);
    terreno::limpa_quadrado(terreno, r.xi - 15, r.yi - 15, 30);
    terreno::limpa_quadrado(terreno, r.xf - 30, r.yf - 30, 60);
}

void inicio::garante_descritores_padrao() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int novo = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (novo >= 0 && novo != fd) {
                dup2(novo, fd);
                close(novo);
            }
        }
    }
}
