// A text as a message line shows it: every byte that is no printable character escaped, so that
// a message naming what it was given (a folder, a rule) stays one line.
#ifndef QUELVANOS_VISIVEL_H
#define QUELVANOS_VISIVEL_H

#include <string>

inline std::string visivel(const std::string &texto) {
    static const char hexa[] = "0123456789abcdef";
    std::string v;
    v.reserve(texto.size());
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\') {
            v += "\\\\";
        } else if (c == '\n') {
            v += "\\n";
        } else if (c == '\r') {
            v += "\\r";
        } else if (c == '\t') {
            v += "\\t";
        } else if (b < 0x20 || b == 0x7f) {
            v += "\\x";
            v += hexa[b >> 4];
            v += hexa[b & 0xf];
        } else {
            v += c;
        }
    }
    return v;
}

#endif
