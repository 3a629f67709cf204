#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PngWriter {
public:
    // RGBA pixels, top row first; false when the file cannot be written.
    static bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace platform
