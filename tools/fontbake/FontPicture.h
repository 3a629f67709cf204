#pragma once
// The picture of one font: its glyph cells packed into one frame of 512 x 512 design units, baked as the
// picture source reads pictures (a JSON description and one PNG per scale), red fill and green outline.

#include <optional>
#include <string>
#include <vector>

#include "GlyphRasterizer.h"

namespace fontbake {

// A glyph's place in the frame, as texture coordinates from 0 to 1.
struct GlyphRect {
    uint32_t code = 0;
    double l = 0;
    double t = 0;
    double r = 0;
    double b = 0;
};

class FontPicture {
public:
    static constexpr int DESIGN_SIZE = 512;
    // Pixels at the larger scale; the smaller one is its 2 x 2 average.
    static constexpr int PIXELS = DESIGN_SIZE * 2;
    // Between cells and around the frame's border, in pixels of the larger scale.
    static constexpr int PADDING = 2;

    // Shelf-packs the cells in their order; none when they do not fit.
    static std::optional<FontPicture> pack(std::vector<GlyphCell> cells);

    const std::vector<GlyphRect>& rects() const { return rects_; }
    // Writes <name>.json, <name>.0@1x.png and <name>.0@2x.png into the folder.
    void write(const std::string& folder, const std::string& name) const;

private:
    std::vector<GlyphCell> cells_;
    std::vector<int> xs_;
    std::vector<int> ys_;
    std::vector<GlyphRect> rects_;
};

}  // namespace fontbake
