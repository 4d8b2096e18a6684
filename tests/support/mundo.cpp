// Test grids and trace capture shared by the unit suites.
#include "mundo.h"

#include "inicio.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Builds grids that fault when a test runs off their end, fills or walks them, and records what a
// step writes. The step helper goes through captura, which swaps the buffer of standard output for
// a Coletor; captura_fluxo gives the same record for a separate stream.
std::size_t pagina() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Collects output and notes whether a sync (flush) came after the last write.
class Coletor : public std::streambuf {
  public:
    std::string texto;
    bool pendente = false;

  protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            texto.push_back(static_cast<char>(c));
            pendente = true;
        }
        return c;
    }
    std::streamsize xsputn(const char *s, std::streamsize n) override {
        texto.append(s, static_cast<std::size_t>(n));
        if (n > 0) pendente = true;
        return n;
    }
    int sync() override {
        pendente = false;
        return 0;
    }
};

} // namespace

GradeGuardada::GradeGuardada(int vegetacao) {
    const std::size_t bytes = sizeof(int) * X * Y * IT;
    const std::size_t p = pagina();
    // Rounds up to whole pages, as protection works only by page: 5000 bytes with pages of 4096
    // become 8192. The two extra pages stay inaccessible, one on each side.
    const std::size_t meio = (bytes + p - 1) / p * p;
    total_ = meio + 2 * p;
    base_ = mmap(nullptr, total_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) throw std::runtime_error("mmap failed");
    char *inicio = static_cast<char *>(base_) + p;
    if (mprotect(inicio, meio, PROT_READ | PROT_WRITE) != 0)
        throw std::runtime_error("mprotect failed");
    // Put the grid's end flush against the trailing guard page.
    grade_ = reinterpret_cast<Grade>(inicio + (meio - bytes));
    enche(vegetacao, vegetacao, 0);
}

GradeGuardada::~GradeGuardada() {
    munmap(base_, total_);
}

void GradeGuardada::enche(int camada0, int camada1, int camada2) {
    for (std::uint32_t x = 0; x < X; x++) {
        for (std::uint32_t y = 0; y < Y; y++) {
            grade_[x][y][0] = camada0;
            grade_[x][y][1] = camada1;
            grade_[x][y][2] = camada2;
        }
    }
}

void mundo_inicial(Grade t) {
    inicio::prepara_mundo(t, quelvano());
}

void mundo_caminhado(Grade t, int passos) {
    mundo_inicial(t);
    quelvano r;
    int caixa[C][IC];
    int chegou = 0;
    float anterior = 360.0f;
    for (int i = 0; i < passos && chegou == 0; i++)
        passo(r, t, caixa, chegou, anterior);
}

Saida captura(const std::function<void()> &f) {
    Coletor coletor;
    std::streambuf *antes = std::cout.rdbuf(&coletor);
    try {
        f();
    } catch (...) {
        // The collector dies with this function, so standard output must get its old buffer back
        // on a throw too, or it would keep a dangling pointer.
        std::cout.rdbuf(antes);
        throw;
    }
    std::cout.rdbuf(antes);
    // Flushed means no write since the last sync, so a call that writes nothing also counts as
    // flushed.
    return Saida{coletor.texto, !coletor.pendente};
}

Saida captura_fluxo(const std::function<void(std::ostream &)> &f) {
    Coletor coletor;
    std::ostream fluxo(&coletor);
    f(fluxo);
    return Saida{coletor.texto, !coletor.pendente};
}

Saida passo(quelvano &r, Grade t, int (*caixa)[IC], int &chegou, float &anterior) {
    return captura([&] { r.anda(t, caixa, &chegou, &anterior); });
}

// A file that cannot be opened gives an empty string, not an error, so the caller's comparison has
// to catch it.
std::string le_arquivo(const std::string &caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
