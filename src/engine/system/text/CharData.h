#pragma once
// One glyph of a bitmap font: its rectangle in the font texture, as texture coordinates from 0 to 1.

namespace engine::system::text {

struct CharData {
    double l = 0;
    double t = 0;
    double r = 0;
    double b = 0;
};

}  // namespace engine::system::text
