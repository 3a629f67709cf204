#pragma once
// PNG bytes of an RGBA bitmap, written as they are (premultiplied values stay premultiplied).

#include <cstdint>
#include <string>
#include <vector>

namespace picbake {

class PngEncoder {
public:
    // Throws std::runtime_error when the bitmap is empty or the encoder fails.
    static std::string encode(int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace picbake
