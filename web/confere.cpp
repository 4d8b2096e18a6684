// Prints what the C-library differences between the browser build and the native one decide:
// rand() after many seeds, the trace's number text for many floats, the sweep's heading of every
// pair a walk can meet (the math library's atan, sin and cos, and the table the sweep fills from
// them), and walks by rules of every key, with their measures, by the plain walk and by the
// sweep's engine. Built natively and with em++, the two outputs must be the same bytes.
#include "caminhada.h"
#include "formato.h"
#include "inicio.h"
#include "regra_texto.h"
#include "varredura/caminhos.h"
#include "varredura/mundo.h"
#include "varredura/rumos.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

// A fixed generator of our own for the cases, the same in both builds.
std::uint64_t proximo(std::uint64_t &s) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
}

void sorteios(unsigned semente) {
    std::srand(semente);
    // 1200 draws make a world; a few more show the sequence goes on alike.
    std::uint64_t h = 1469598103934665603ull;
    int primeiros[3] = {};
    for (int k = 0; k < 2000; k++) {
        const int r = std::rand();
        if (k < 3) primeiros[k] = r;
        h = (h ^ static_cast<std::uint32_t>(r)) * 1099511628211ull;
    }
    std::printf("seed %u %d %d %d %016llx\n", semente, primeiros[0], primeiros[1], primeiros[2],
                static_cast<unsigned long long>(h));
}

void numero(float v) {
    char b[32];
    char *fim = formato::formata_numero(b, b + sizeof b, v);
    *fim = '\0';
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    std::printf("float %08x %s\n", static_cast<unsigned>(bits), b);
}

std::uint64_t mistura(std::uint64_t h, const varredura::rumo &r) {
    const int v[5] = {r.valido, r.positivo, r.ox, r.oy, r.slot};
    for (int x : v)
        h = (h ^ static_cast<std::uint32_t>(x)) * 1099511628211ull;
    return h;
}

// Every (dx, dy) from -599 to 599: a hash of the headings the arithmetic gives, and how many
// pairs the table gives otherwise (0 in a sound build).
void rumos() {
    std::uint64_t h = 1469598103934665603ull;
    long diferem = 0;
    for (int dx = -599; dx <= 599; dx++)
        for (int dy = -599; dy <= 599; dy++) {
            const varredura::rumo c = varredura::rumo_calculado(dx, dy);
            const varredura::rumo t = varredura::rumo_de(dx, dy);
            h = mistura(h, c);
            diferem += mistura(0, c) != mistura(0, t);
        }
    std::printf("headings %016llx, %ld from the table differ\n", static_cast<unsigned long long>(h),
                diferem);
}

std::uint64_t junta(std::uint64_t h, long long v) {
    return (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
}

std::uint64_t junta_fim(std::uint64_t h, const caminhada::desfecho &d) {
    for (long long v : {static_cast<long long>(d.como), static_cast<long long>(d.passos),
                        static_cast<long long>(d.x), static_cast<long long>(d.y),
                        static_cast<long long>(d.periodo), d.comprimento, d.vegetacao})
        h = junta(h, v);
    return h;
}

int grade[X][Y][IT];

// Walks of two worlds by each rule, from starts to targets the fixed generator draws (half of
// them back toward smaller x, where aim=both turns round): for each rule, a hash of every end,
// measure and trace byte by the plain walk, and of every end and measure by the sweep's engine,
// and how many walks the two walk otherwise (0 in a sound build).
void regras(std::uint64_t &estado) {
    const char *const textos[] = {"program",
                                  "box=3,step=4",
                                  "box=7,step=3",
                                  "box=15,step=22",
                                  "step=1",
                                  "step=2,arrive=0",
                                  "arrive=50",
                                  "headings=boxes",
                                  "reversal=off",
                                  "aim=both",
                                  "steer=off",
                                  "box=9,step=7,aim=both",
                                  "headings=boxes,reversal=off,aim=both,steer=off"};
    for (const char *texto : textos) {
        regra r;
        std::string erro;
        if (!regra_texto::le(texto, r, erro)) {
            std::printf("rule %s refused: %s\n", texto, erro.c_str());
            continue;
        }
        std::uint64_t passo_a_passo = 1469598103934665603ull, pelo_motor = passo_a_passo;
        long diferem = 0, passos = 0;
        for (unsigned semente : {87u, 4294967295u}) {
            const varredura::mundo m(semente, varredura::manchas_padrao, false, {}, r);
            for (int k = 0; k < 30; k++) {
                varredura::par p;
                p.xi = static_cast<int>(proximo(estado) % X);
                p.yi = static_cast<int>(proximo(estado) % Y);
                p.xf = static_cast<int>(proximo(estado) % X);
                p.yf = static_cast<int>(proximo(estado) % Y);
                inicio::prepara_mundo(grade, semente, p.xi, p.yi, p.xf, p.yf,
                                      varredura::manchas_padrao);
                std::ostringstream rastro;
                const caminhada::desfecho d =
                    caminhada::ate_o_fim(grade, p.xi, p.yi, p.xf, p.yf, &rastro, r);
                passo_a_passo = junta_fim(passo_a_passo, d);
                for (const char c : rastro.str())
                    passo_a_passo = junta(passo_a_passo, c);
                const caminhada::desfecho e = varredura::caminha(m, p);
                pelo_motor = junta_fim(pelo_motor, e);
                diferem += junta_fim(0, d) != junta_fim(0, e);
                passos += d.passos;
            }
        }
        std::printf("rule %s: %ld steps, walks %016llx, engine %016llx, %ld walks differ\n",
                    regra_texto::nome(r).c_str(), passos,
                    static_cast<unsigned long long>(passo_a_passo),
                    static_cast<unsigned long long>(pelo_motor), diferem);
    }
}

} // namespace

int main() {
    // rand() before any srand is the sequence of seed 1.
    std::printf("unseeded %d\n", std::rand());
    for (unsigned s : {0u, 1u, 2u, 87u, 127773u, 127774u, 2147483646u, 2147483647u, 2147483648u,
                       2147483649u, 4294967294u, 4294967295u})
        sorteios(s);
    std::uint64_t estado = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 1000; i++)
        sorteios(static_cast<unsigned>(proximo(estado) >> 32));

    // Every hundredth of the trace's range, then the borders of float and random bit patterns.
    for (int n = -100000; n <= 100000; n += 7)
        numero(static_cast<float>(n) / 100.0f);
    for (float v : {0.0f, -0.0f, 1e-45f, 1.17549435e-38f, 3.40282347e38f, 1e-5f, 0.0001f, 123456.0f,
                    999999.5f, 1234567.0f, 0.1f, 2.5e-7f, 100000.0f, 999999.0f, 1e6f})
        numero(v), numero(-v);
    for (int i = 0; i < 20000; i++) {
        const std::uint32_t bits = static_cast<std::uint32_t>(proximo(estado));
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        // NaN payloads print as "nan" or "-nan" in both; keep them, they are a border too.
        numero(v);
    }
    rumos();
    regras(estado);
    return 0;
}
