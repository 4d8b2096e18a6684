// Bytes as the pages carry them: numbers seven bits a byte, and bytes as base64 letters.
#include "empacota.h"

// Each three bytes as four letters, written straight into the string's room (a stride-1 page
// carries about a megabyte of them).
std::string base64(const std::string &bytes) {
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Sized once and filled by index: a sweep's rows are megabytes, and a check of the capacity
    // at every letter took most of the page's time after the walks.
    std::string s((bytes.size() + 2) / 3 * 4, '=');
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    char *o = s.data();
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3, o += 4) {
        const unsigned v = static_cast<unsigned>(b[i]) << 16 |
                           static_cast<unsigned>(b[i + 1]) << 8 | static_cast<unsigned>(b[i + 2]);
        o[0] = letras[(v >> 18) & 63];
        o[1] = letras[(v >> 12) & 63];
        o[2] = letras[(v >> 6) & 63];
        o[3] = letras[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned>(b[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned>(b[i + 1]) << 8;
        o[0] = letras[(v >> 18) & 63];
        o[1] = letras[(v >> 12) & 63];
        if (i + 1 < bytes.size()) o[2] = letras[(v >> 6) & 63];
    }
    return s;
}

// Seven bits a byte, low first; the top bit says another byte follows.
void varint(std::string &s, std::uint64_t v) {
    while (v >= 128) {
        s.push_back(static_cast<char>((v & 127) | 128));
        v >>= 7;
    }
    s.push_back(static_cast<char>(v));
}
