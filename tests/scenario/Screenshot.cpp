/*
 * Decodes a picture file into a private RGBA buffer and answers questions about its pixels. The
 * constructor sets buffer and sizes once; at turns a point into an offset, and regionIs and
 * darkPixels read through it after keeping their coordinates inside the picture.
 */
#include "Screenshot.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace scenario {

Screenshot::Screenshot(const std::string& path) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    // Zero sizes make loaded() false and let regionIs fail at its bounds check before it touches
    // the empty buffer.
    if (!pixels) {
        width = height = 0;
        return;
    }
    rgba_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
}

// The point must lie inside the picture; nothing is checked here. At width 820, (3, 2) starts at
// byte (2 × 820 + 3) × 4 = 6572, and the alpha byte is dropped.
Rgb Screenshot::at(int x, int y) const {
    const uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Screenshot::regionIs(int x, int y, int half, Rgb expected, int tolerance) const {
    if (x - half < 0 || y - half < 0 || x + half >= width || y + half >= height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is not inside the " << width << " x "
                                             << height << " screenshot";
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px) {
            const Rgb c = at(px, py);
            if (std::abs(c.r - expected.r) > tolerance || std::abs(c.g - expected.g) > tolerance ||
                std::abs(c.b - expected.b) > tolerance)
                return ::testing::AssertionFailure()
                       << "pixel (" << px << ", " << py << ") is " << c.r << " " << c.g << " " << c.b << ", expected "
                       << expected.r << " " << expected.g << " " << expected.b << " ± " << tolerance;
        }
    return ::testing::AssertionSuccess();
}

Box Screenshot::darkPixels(const Box& area, int darkest) const {
    // The sides start inverted, so the first dark pixel sets all four and finding none leaves the
    // box empty. Dark pixels at (10, 5) and (14, 7) give a box 5 wide and 3 high.
    Box found;
    found.left = width;
    found.top = height;
    for (int y = std::max(0, area.top); y <= std::min(height - 1, area.bottom); ++y)
        for (int x = std::max(0, area.left); x <= std::min(width - 1, area.right); ++x) {
            const Rgb c = at(x, y);
            if (c.r > darkest || c.g > darkest || c.b > darkest) continue;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
        }
    return found;
}

}  // namespace scenario
