// The heading table, filled a row of dy at a time by the step's own arithmetic.
#include "varredura/rumos.h"

#include "generic.h"
#include "passo.h"

#include <memory>
#include <mutex>

namespace varredura {

namespace {

// The slot of the point (ox, oy) in the boxes laid out around the origin as the step lays them
// around the robot (9 for a point in none), for every offset a step can have (-8 to 7 each way,
// what a packed entry holds).
struct slots {
    int slot[16][16] = {};
    slots() {
        int caixa[C][IC] = {};
        int i = 0;
        for (int a = 0; a < 2; a++) {
            for (int b = 0; b < 3; b++) {
                caixa[i][1] = 5 * a - 2;
                caixa[i][2] = 5 * b - 7;
                caixa[i][3] = 5 * a + 3;
                caixa[i][4] = 5 * b - 2;
                i++;
            }
        }
        generic::troca_caixa(caixa);
        for (int ox = -8; ox < 8; ox++)
            for (int oy = -8; oy < 8; oy++)
                slot[ox + 8][oy + 8] = generic::pega_indice(caixa, ox, oy);
    }
    int de(int ox, int oy) const { return slot[ox + 8][oy + 8]; }
};
const slots kSlots;

// Whether a step by these offsets lands, from every position whose boxes lie on the grid (x 2 to
// 592, y 7 to 592), on the grid and inside its boxes (passo::destino_valido): then a walk needs
// no test of its own for it. Every heading's offsets do (ox 0 to 7, oy -6 to 6 for steps up to
// 7); one that did
// not would be marked unable to step, which ends the walk there just as that test does.
constexpr bool sempre_cabe(int ox, int oy) {
    return ox >= -2 && ox <= 7 && oy >= -7 && oy <= 7;
}

// Its pages written once before any thread walks: left to the walks' first writes, every page
// faults twice (mapped as zeros, then copied to be written), and threads filling it at once queue
// on the kernel's lock for them.
const bool rumos_mapeados = [] {
    for (std::atomic<std::uint16_t> &e : tabela_de_rumos)
        e.store(0, std::memory_order_relaxed);
    return true;
}();

} // namespace

// (Folding dy as well, by the heading's mirror, halves the table and its filling, but the
// mirror's own reads cost every step more than that saves.)
std::atomic<std::uint16_t> tabela_de_rumos[static_cast<std::size_t>(lado_da_tabela_de_rumos) *
                                           (2 * lado_da_tabela_de_rumos - 1)];

std::uint16_t entrada_de_rumo::empacota(const rumo &r) {
    const bool anda = r.valido && sempre_cabe(r.ox, r.oy);
    return static_cast<std::uint16_t>(
        1u | (anda ? entrada_de_rumo::anda : 0u) | (r.positivo ? entrada_de_rumo::positivo : 0u) |
        static_cast<unsigned>(r.ox + 8) << 3 | static_cast<unsigned>(r.oy + 8) << 7 |
        static_cast<unsigned>(r.slot < 6 ? r.slot : 15) << 11);
}

rumo entrada_de_rumo::desempacota(unsigned e) {
    return {(e & anda) != 0, (e & positivo) != 0, ox(e), oy(e),
            bit_do_slot(e) == 15 ? 9 : static_cast<int>(bit_do_slot(e))};
}

rumo rumo_calculado(int dx, int dy, int tamanho) {
    rumo r{};
    const float angulo_radi = passo::rumo_radi(0, 0, dx, dy);
    r.positivo = passo::em_graus(angulo_radi) > 0;
    r.valido = passo::deslocamento(angulo_radi, r.ox, r.oy, tamanho);
    if (!r.valido) {
        r.ox = r.oy = 0;
        r.slot = 9;
        return r;
    }
    r.slot = kSlots.de(r.ox, r.oy);
    return r;
}

__attribute__((noinline)) unsigned rumo_de_longe(int dx, int dy, int tamanho) {
    return entrada_de_rumo::empacota(rumo_calculado(dx, dy, tamanho));
}

rumo rumo_de(int dx, int dy) {
    return entrada_de_rumo::desempacota(rumo_da_tabela(dx, dy));
}

// The row of dy, dx from 0 to 599, filled at the first use of any of its entries. Along it the
// quotient dy / dx runs one way, and so do the heading and each of its truncated offsets: an
// offset that has changed never comes back, so an entry lies between two equal ones only if it
// equals them. The row is split in halves until the ends of each part agree, and each part whose
// ends agree takes their value: the arithmetic runs some 70 times a row instead of 600, each
// entry it gives still its own (the suite holds every pair against the arithmetic). Entries are
// written whole and always with the same value, so threads may fill one row at once.
__attribute__((noinline)) void enche_fileira(int dy) {
    enche_fileira_de(tabela_de_rumos, dy, static_cast<int>(TAM_PASSO));
}

std::atomic<std::uint16_t> *tabela_de_rumos_do_passo(int tamanho) {
    if (tamanho == static_cast<int>(TAM_PASSO)) return tabela_de_rumos;
    constexpr std::size_t n =
        static_cast<std::size_t>(lado_da_tabela_de_rumos) * (2 * lado_da_tabela_de_rumos - 1);
    static std::once_flag feitas[8];
    static std::unique_ptr<std::atomic<std::uint16_t>[]> tabelas[8];
    std::call_once(feitas[tamanho],
                   [tamanho] { tabelas[tamanho].reset(new std::atomic<std::uint16_t>[n]()); });
    return tabelas[tamanho].get();
}

__attribute__((noinline)) void enche_fileira_de(std::atomic<std::uint16_t> *t, int dy,
                                                int tamanho) {
    constexpr int lado = lado_da_tabela_de_rumos;
    std::atomic<std::uint16_t> *f = &t[static_cast<std::size_t>(dy + lado - 1) * lado];
    const auto calcula = [f, dy, tamanho](int dx) {
        const std::uint16_t v = entrada_de_rumo::empacota(rumo_calculado(dx, dy, tamanho));
        f[dx].store(v, std::memory_order_relaxed);
        return v;
    };
    // dx = 0, straight up or down (or no heading at all), stands apart from the quotients.
    calcula(0);
    struct parte {
        int a, b;
        std::uint16_t va, vb;
    };
    // Parts still to split: at most one a halving, about 10 of them down to single entries.
    parte pilha[32];
    int n = 0;
    pilha[n++] = {1, lado - 1, calcula(1), calcula(lado - 1)};
    while (n > 0) {
        const parte p = pilha[--n];
        if (p.b - p.a < 2) continue;
        if (p.va == p.vb) {
            for (int dx = p.a + 1; dx < p.b; dx++)
                f[dx].store(p.va, std::memory_order_relaxed);
            continue;
        }
        const int m = p.a + (p.b - p.a) / 2;
        const std::uint16_t vm = calcula(m);
        pilha[n++] = {m, p.b, vm, p.vb};
        pilha[n++] = {p.a, m, p.va, vm};
    }
}

} // namespace varredura
