// Writing RGB pictures as PNG files, for screenshots and failed picture comparisons.
#ifndef QUELVANOS_TOOLS_PICTURE_H
#define QUELVANOS_TOOLS_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgb; // w * h * 3 bytes, rows from the top

    std::uint8_t *at(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
    const std::uint8_t *at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    }
};

// True when the file was written completely.
bool write_png(const std::string &path, const Picture &picture);
// The file's picture as 8-bit RGB; empty (w = h = 0) when it cannot be read.
Picture read_png(const std::string &path);

#endif
