/*
 * Turns one character of a font into a cell with two coverage maps, the glyph itself and the
 * outline around it. The loaded glyph is copied, the copy is grown by a stroker, and both are
 * stretched vertically and rasterised separately. The two bitmaps have different origins, so they
 * are lined up again by pen and baseline when the cell is filled. The FreeType library and face
 * live as long as the object, and each rendering sets the face's size anew.
 */
#include "GlyphRasterizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include FT_GLYPH_H
#include FT_STROKER_H

namespace fontbake {

namespace {

constexpr int VERTICAL_STRETCH = 2;

// 7 becomes 8, and 8 stays. With even cell sizes and a padding of 2, packed cells start on even
// pixels, so halving the picture never mixes a cell's edge with its neighbour.
int evenUp(int v) { return v + (v & 1); }

struct Coverage {
    int left = 0;  // pixels from the pen, x to the right
    int top = 0;   // pixels above the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> pixels;
};

// Stretches the glyph vertically and rasterises it; consumes the glyph.
Coverage rasterise(FT_Glyph glyph) {
    // The matrix is in 16.16 fixed point, where 0x10000 is 1.
    FT_Matrix stretch{0x10000, 0, 0, 0x10000 * VERTICAL_STRETCH};
    FT_Glyph_Transform(glyph, &stretch, nullptr);
    // The last argument frees the outline glyph on success and puts the bitmap glyph in its place.
    // On failure the outline glyph is still there and has to be freed.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
        FT_Done_Glyph(glyph);
        throw std::runtime_error("FreeType cannot rasterise a glyph");
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    Coverage c{bitmapGlyph->left, bitmapGlyph->top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    c.pixels.resize(static_cast<size_t>(c.width) * c.rows);
    // Copied row by row, because the bitmap's pitch can be larger than its width.
    for (int y = 0; y < c.rows; ++y)
        std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, c.width,
                    c.pixels.begin() + static_cast<ptrdiff_t>(y) * c.width);
    FT_Done_Glyph(glyph);
    return c;
}

// Outside the bitmap the coverage is 0, so callers may ask for any pixel of the larger cell.
uint8_t at(const Coverage& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.rows) return 0;
    return c.pixels[static_cast<size_t>(y) * c.width + x];
}

}  // namespace

GlyphRasterizer::GlyphRasterizer(const std::string& fontFile) {
    if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_)) {
        // The destructor does not run when a constructor throws, so the library is released by
        // hand.
        FT_Done_FreeType(library_);
        throw std::runtime_error(fontFile + ": FreeType cannot open the font");
    }
}

GlyphRasterizer::~GlyphRasterizer() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

// Index 0 is the font's missing-glyph shape. Rendering does not test for it and would draw that
// shape, so ask here first.
bool GlyphRasterizer::hasGlyph(uint32_t code) const { return FT_Get_Char_Index(face_, code) != 0; }

GlyphCell GlyphRasterizer::render(uint32_t code, int em, double stroke) const {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em)))
        throw std::runtime_error("FreeType cannot size the font");
    // The stroker needs an outline, so bitmaps embedded in the font are refused.
    if (FT_Load_Char(face_, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        throw std::runtime_error("FreeType cannot load glyph " + std::to_string(code));

    FT_Glyph fillGlyph = nullptr;
    FT_Glyph grownGlyph = nullptr;
    if (FT_Get_Glyph(face_->glyph, &fillGlyph) || FT_Glyph_Copy(fillGlyph, &grownGlyph))
        throw std::runtime_error("FreeType cannot copy glyph " + std::to_string(code));
    const double radius = stroke * em;
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library_, &stroker);
    // The radius is in 1/64 pixel: stroke 0.05 at em 64 is 3.2 pixels, passed as 205.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(radius * 64)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Takes the outer border, so the result is the whole glyph grown by the radius, not just a
    // ring. It replaces the unstroked copy.
    FT_Glyph_StrokeBorder(&grownGlyph, stroker, 0, 1);
    FT_Stroker_Done(stroker);

    const Coverage fill = rasterise(fillGlyph);
    const Coverage grown = rasterise(grownGlyph);

    // The cell spans the advance and the grown shape across, and the line's ascent and descent plus the
    // outline from top to bottom, all stretched.
    const double ascender = face_->size->metrics.ascender / 64.0;
    // FreeType gives the descender as negative below the baseline; negated, it counts downwards.
    // Height depends on the font's metrics rather than the glyph, so all cells of one em and
    // stroke are equally tall.
    const double descender = -face_->size->metrics.descender / 64.0;
    const int above = static_cast<int>(std::ceil((ascender + radius) * VERTICAL_STRETCH)) + 1;
    const int below = static_cast<int>(std::ceil((descender + radius) * VERTICAL_STRETCH)) + 1;
    const int advance = static_cast<int>(std::lround(face_->glyph->advance.x / 64.0));
    // A shape reaching 3 pixels left of the pen moves the pen to column 3, so that nothing is cut
    // off.
    const int penAt = std::max(0, -grown.left);
    const int right = std::max(advance, grown.left + grown.width);

    GlyphCell cell;
    cell.code = code;
    cell.width = evenUp(penAt + right);
    cell.height = evenUp(above + below);
    cell.fill.resize(static_cast<size_t>(cell.width) * cell.height);
    cell.outline.resize(cell.fill.size());
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const int gx = x - penAt;
            const int gy = y - above;  // down from the baseline
            // With above = 107 and fill.top = 80, cell row 27 is 80 above the baseline and reads
            // bitmap row 0.
            const int f = at(fill, gx - fill.left, gy + fill.top);
            const int g = at(grown, gx - grown.left, gy + grown.top);
            const size_t i = static_cast<size_t>(y) * cell.width + x;
            cell.fill[i] = static_cast<uint8_t>(f);
            // The outline gets only what the fill leaves free, rounded: fill 100 under grown 255
            // gives 155, and full fill gives 0. The two therefore never add up to more than 255.
            cell.outline[i] = static_cast<uint8_t>((std::max(g, f) * (255 - f) + 127) / 255);
        }
    }
    return cell;
}

}  // namespace fontbake
