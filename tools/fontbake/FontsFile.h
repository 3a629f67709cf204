#pragma once
// The fonts file: per font its number, the animation ID of its picture and the texture rectangle of every glyph.

#include <string>
#include <vector>

#include "FontPicture.h"

namespace fontbake {

struct BakedFont {
    int id = 0;
    int texture = 0;
    std::vector<GlyphRect> glyphs;
};

class FontsFile {
public:
    // Coordinates are written in their shortest exact decimal form.
    static std::string toXml(const std::vector<BakedFont>& fonts);
};

}  // namespace fontbake
