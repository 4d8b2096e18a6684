// Start-up shared by the programs and tests: the world before the first frame, the descriptors.
#include "inicio.h"

#include "terreno.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// rand() keeps one state for the whole process: a seed and its draws must not interleave with
// another world's.
std::mutex sorteio;

} // namespace

void inicio::gera_mundo(int (*terreno)[Y][IT], unsigned semente, int manchas) {
    {
        const std::lock_guard<std::mutex> trava(sorteio);
        std::srand(semente);
        terreno::cria_terreno(terreno, manchas);
    }
    terreno::joga_terreno_3d(terreno);
    terreno::zera_posicao_rbb(terreno);
}

void inicio::limpa_quadrados(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf) {
    // Corners in 64 bits, held to the int range: a start or target near INT_MIN cannot wrap onto
    // the grid (the squares are cut at the grid's edge anyway).
    auto canto = [](int v, int recuo) {
        const long long c = static_cast<long long>(v) - recuo;
        return static_cast<int>(c < INT_MIN ? INT_MIN : c);
    };
    terreno::limpa_quadrado(terreno, canto(xi, 15), canto(yi, 15), 30);
    terreno::limpa_quadrado(terreno, canto(xf, 30), canto(yf, 30), 60);
}

void inicio::prepara_mundo(int (*terreno)[Y][IT], unsigned semente, int xi, int yi, int xf, int yf,
                           int manchas) {
    gera_mundo(terreno, semente, manchas);
    limpa_quadrados(terreno, xi, yi, xf, yf);
}

void inicio::prepara_mundo(int (*terreno)[Y][IT], const quelvano &r) {
    prepara_mundo(terreno, SEMENTE_PADRAO, r.xi, r.yi, r.xf, r.yf);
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
