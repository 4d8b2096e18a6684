// The trace's number formatting: a fast path for hundredths, the general conversion otherwise.
#include "formato.h"

#include <charconv>
#include <cmath>
#include <cstdio>

char *formato::formata_numero(char *inicio, char *fim, float v) {
    // Every number of the trace is a whole number of hundredths below 10000: the float nearest
    // n/100. Six significant digits then give n/100 itself, in fixed notation without trailing
    // zeros, so it is written straight from n. v * 100 is exact in double.
    const double centesimos = static_cast<double>(v) * 100.0;
    if (centesimos > -1e6 && centesimos < 1e6 && fim - inicio >= 16) {
        const long n = std::lround(centesimos);
        if (n != 0 && static_cast<float>(n) / 100.0f == v) {
            char *p = inicio;
            if (n < 0) *p++ = '-';
            const unsigned long m = static_cast<unsigned long>(n < 0 ? -n : n);
            p = std::to_chars(p, fim, m / 100).ptr;
            const unsigned long resto = m % 100;
            if (resto != 0) {
                *p++ = '.';
                *p++ = static_cast<char>('0' + resto / 10);
                if (resto % 10 != 0) *p++ = static_cast<char>('0' + resto % 10);
            }
            return p;
        }
    }
    // Otherwise the general conversion: the stream's default is printf's %g at precision 6 on
    // the value widened to double, and to_chars with a precision is defined as exactly that.
#if defined(__cpp_lib_to_chars)
    return std::to_chars(inicio, fim, v, std::chars_format::general, 6).ptr;
#else
    // A standard library without floating-point to_chars (the browser build's): printf itself.
    const int n = std::snprintf(inicio, static_cast<std::size_t>(fim - inicio), "%.6g",
                                static_cast<double>(v));
    return n < 0 ? inicio : inicio + (n < fim - inicio ? n : fim - inicio - 1);
#endif
}
