// How a colour looks to a reader with a dichromacy, and how far apart two colours look: for the
// tests that hold the map's and the chart's colours apart.
#ifndef QUELVANOS_VISAO_H
#define QUELVANOS_VISAO_H

#include <cstdint>

// How a colour looks with a dichromacy (Machado, Oliveira and Fernandes 2009, severity 1): the
// matrix applied in linear sRGB, encoded back to 8 bits. Then CIE76 in CIELAB under D65.
using matriz = double[3][3];
extern const matriz kProtanopia;
extern const matriz kDeuteranopia;
extern const matriz kTritanopia;
extern const matriz kNormal;

struct lab {
    double l, a, b;
};
lab visto(const std::uint8_t c[3], const matriz &m);
double delta_e(const lab &p, const lab &q);

#endif
