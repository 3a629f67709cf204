#pragma once
// A screenshot the game wrote, read back for pixel checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

struct Rgb {
    int r, g, b;
};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class Screenshot {
public:
    // Empty when the file is missing or not a PNG.
    explicit Screenshot(const std::string& path);
    bool loaded() const { return width > 0; }
    Rgb at(int x, int y) const;

    // Every pixel of the square of side 2 × half + 1 around (x, y) is within `tolerance` of `expected` in
    // each channel.
    ::testing::AssertionResult regionIs(int x, int y, int half, Rgb expected, int tolerance = 12) const;
    // The bounding box, inside `area`, of the pixels whose channels are all at most `darkest`.
    Box darkPixels(const Box& area, int darkest) const;

    int width = 0, height = 0;

private:
    std::vector<uint8_t> rgba_;
};

}  // namespace scenario
