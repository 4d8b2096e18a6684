// Bytes as the pages carry them: numbers seven bits a byte, and bytes as base64 letters.
#ifndef QUELVANOS_EMPACOTA_H
#define QUELVANOS_EMPACOTA_H

#include <cstdint>
#include <string>

// Each three bytes as four letters, '=' padded.
std::string base64(const std::string &bytes);
// `v` appended seven bits a byte, low first; the top bit says another byte follows.
void varint(std::string &s, std::uint64_t v);

#endif
