/*
 * Encodes an RGBA bitmap as a PNG held in memory. The bitmap's size is checked first; then
 * stb_image_write, whose function bodies are compiled into this file, hands its output to a
 * callback that gathers it in a string.
 */
#include "PngEncoder.h"

#include <stdexcept>

// The library's own code is not held to this project's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace picbake {

namespace {

// The context is the string that encode passes in; appending keeps the result right even if the
// output comes in several pieces.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string PngEncoder::encode(int width, int height, const std::vector<uint8_t>& rgba) {
    // The encoder reads width * height * 4 bytes without knowing the vector's size, so a 2 x 3
    // bitmap must hold exactly 24. The cast makes the product a size_t.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        throw std::runtime_error("cannot encode a PNG of " + std::to_string(width) + " x " + std::to_string(height));
    }
    std::string bytes;
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("the PNG encoder failed");
    }
    return bytes;
}

}  // namespace picbake
