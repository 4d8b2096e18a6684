// Dichromacies simulated and colour distances, for the colour tests.
#include "visao.h"

#include <algorithm>
#include <cmath>

// Turns an 8-bit colour into CIELAB as seen through a 3x3 matrix, so that two colours can be
// compared by plain distance. `visto` decodes each channel to linear light, mixes the channels row
// by row, encodes and rounds, then decodes again before the CIELAB conversion. Each matrix row
// sums to one within rounding, so greys stay grey.
const matriz kProtanopia = {{0.152286, 1.052583, -0.204868},
                            {0.114503, 0.786281, 0.099216},
                            {-0.003882, -0.048116, 1.051998}};
const matriz kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                              {0.280085, 0.672501, 0.047413},
                              {-0.011820, 0.042940, 0.968881}};
const matriz kTritanopia = {{1.255528, -0.076749, -0.178779},
                            {-0.078411, 0.930809, 0.147602},
                            {0.004733, 0.691367, 0.303900}};
const matriz kNormal = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

namespace {

double linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double codifica(double l) {
    // Negative and above-one coefficients can push a mixed channel out of range: pure green
    // through `kProtanopia` gives red 1.052583, held to 1 and encoded as 255.
    l = std::clamp(l, 0.0, 1.0);
    return std::round((l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055) * 255);
}

} // namespace

lab visto(const std::uint8_t c[3], const matriz &m) {
    double lin[3];
    double rgb[3];
    for (int i = 0; i < 3; i++)
        lin[i] = linear(c[i]);
    for (int i = 0; i < 3; i++)
        rgb[i] = linear(codifica(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]));
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const double d = 6.0 / 29;
    // A straight line replaces the cube root near black: f(0) = 4/29, so y = 0 gives l = 116 *
    // 4/29 - 16 = 0.
    const auto f = [d](double t) {
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double delta_e(const lab &p, const lab &q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}
