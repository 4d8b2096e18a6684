// Random start-target pairs at a set distance: the count of the pairs by dy, and one drawn.
#include "varredura/pares.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace varredura {

namespace {

// The largest t with t * t <= n (n >= 0), exactly.
long raiz(long n) {
    auto t = static_cast<long>(std::sqrt(static_cast<double>(n)));
    while (t * t > n)
        t--;
    while ((t + 1) * (t + 1) <= n)
        t++;
    return t;
}

constexpr long kLx = pares_a_distancia::x_ate - pares_a_distancia::x_de + 1;
constexpr long kLy = pares_a_distancia::y_ate - pares_a_distancia::y_de + 1;

} // namespace

std::uint64_t pares_a_distancia::mistura(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

pares_a_distancia::pares_a_distancia(int a, int b) {
    const long a2 = static_cast<long>(a) * a, b2 = static_cast<long>(b) * b;
    for (long dy = -(kLy - 1); dy <= kLy - 1; dy++) {
        if (dy * dy > b2) continue;
        const long de = a2 > dy * dy ? raiz(a2 - dy * dy - 1) + 1 : 0;
        const long ate = std::min(kLx - 1, raiz(b2 - dy * dy));
        if (de > ate) continue;
        // Each |dx| from de to ate twice (dx and -dx), 0 once, each with kLx - |dx| starts.
        const long n = ate - de + 1;
        auto soma = static_cast<std::uint64_t>(n * kLx - (de + ate) * n / 2);
        soma *= 2;
        if (de == 0) soma -= static_cast<std::uint64_t>(kLx);
        const std::uint64_t peso = soma * static_cast<std::uint64_t>(kLy - std::labs(dy));
        filas_.push_back(
            {static_cast<int>(dy), static_cast<int>(de), static_cast<int>(ate), peso, total_});
        total_ += peso;
    }
}

par pares_a_distancia::sorteia(unsigned semente, std::uint64_t k) const {
    std::uint64_t estado = mistura(mistura(semente) + k);
    const auto proximo = [&estado] {
        estado += 0x9E3779B97F4A7C15u;
        return mistura(estado);
    };
    // Below the last whole multiple of the count, so every pair is as likely.
    const std::uint64_t piso = (0 - total_) % total_;
    std::uint64_t v = proximo();
    while (v < piso)
        v = proximo();
    std::uint64_t u = v % total_;
    const auto f = std::upper_bound(filas_.begin(), filas_.end(), u,
                                    [](std::uint64_t x, const fila &l) { return x < l.antes; }) -
                   1;
    u -= f->antes;
    const auto hy = static_cast<std::uint64_t>(kLy - std::abs(f->dy));
    const auto sy = static_cast<long>(u % hy);
    u /= hy;
    long dx = -f->dx_ate;
    for (;; dx++) {
        if (std::labs(dx) < f->dx_de) dx = f->dx_de;
        const auto w = static_cast<std::uint64_t>(kLx - std::labs(dx));
        if (u < w) break;
        u -= w;
    }
    const auto sx = static_cast<long>(u);
    par p;
    p.xi = static_cast<int>(x_de + (dx >= 0 ? sx : -dx + sx));
    p.yi = static_cast<int>(y_de + (f->dy >= 0 ? sy : -f->dy + sy));
    p.xf = p.xi + static_cast<int>(dx);
    p.yf = p.yi + f->dy;
    return p;
}

} // namespace varredura
