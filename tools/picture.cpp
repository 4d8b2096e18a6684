// PNG output through libpng's simplified API.
#include "picture.h"

#include <png.h>

#include <cstring>
#include <utility>

// Converts between Picture's packed RGB bytes and PNG files, with libpng doing the encoding and
// decoding. Both directions zero the png_image and set its version before any libpng call, and
// both report failure by return value: false from writing, an empty Picture from reading.
bool write_png(const std::string &path, const Picture &picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.w);
    image.height = static_cast<png_uint_32>(picture.h);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(),
                                           picture.w * 3, nullptr);
    png_image_free(&image);
    return ok != 0;
}

Picture read_png(const std::string &path) {
    Picture picture;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    // Set before the size is computed, so PNG_IMAGE_SIZE counts three bytes a pixel whatever the
    // file stores.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return picture;
    }
    picture.w = static_cast<int>(image.width);
    picture.h = static_cast<int>(image.height);
    picture.rgb = std::move(rgb);
    return picture;
}
