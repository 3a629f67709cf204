#pragma once
// One font face rendered glyph by glyph into cells of a common height: fill coverage and the coverage of
// the outline ring around it. Glyphs are drawn twice as tall as wide, because text fields draw a font unit
// half as high as it is wide.

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontbake {

// A glyph in its cell: every cell of one size has the same height and the same baseline.
struct GlyphCell {
    uint32_t code = 0;
    int width = 0;   // pixels, even
    int height = 0;  // pixels, even
    std::vector<uint8_t> fill;     // width * height coverage of the glyph itself
    std::vector<uint8_t> outline;  // coverage of the grown shape where the fill does not cover
};

class GlyphRasterizer {
public:
    // Throws std::runtime_error when FreeType cannot open the file.
    explicit GlyphRasterizer(const std::string& fontFile);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool hasGlyph(uint32_t code) const;
    // The cell of a code at an em size of `em` pixels across, the outline `stroke` ems wide.
    GlyphCell render(uint32_t code, int em, double stroke) const;

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace fontbake
