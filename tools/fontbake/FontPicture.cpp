/*
 * Arranges glyph cells in rows on a square of 1024 pixels and writes that square as two PNG images
 * with a JSON description. Packing comes first and fixes the positions; writing then draws each
 * cell at its position, averages the large image down to the small one and encodes both. Cells,
 * positions and rectangles are parallel lists, so one index must mean the same glyph in all of
 * them.
 */
#include "FontPicture.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "picbake/PngEncoder.h"

namespace fontbake {

namespace {

// Premultiplied: the colour channels never exceed the coverage of the grown shape.
std::vector<uint8_t> compose(const std::vector<GlyphCell>& cells, const std::vector<int>& xs,
                             const std::vector<int>& ys) {
    // Starts fully transparent, so the padding stays empty. The blue channel is not written later
    // and remains 0.
    std::vector<uint8_t> rgba(static_cast<size_t>(FontPicture::PIXELS) * FontPicture::PIXELS * 4, 0);
    for (size_t c = 0; c < cells.size(); ++c) {
        const GlyphCell& cell = cells[c];
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                const size_t from = static_cast<size_t>(y) * cell.width + x;
                // There is no bounds check here: the write stays inside the image because pack has
                // already refused any cell that would cross the border.
                uint8_t* to = &rgba[(static_cast<size_t>(ys[c] + y) * FontPicture::PIXELS + xs[c] + x) * 4];
                to[0] = cell.fill[from];
                to[1] = cell.outline[from];
                // Fill 100 and outline 155 give alpha 255. The cap keeps the sum from wrapping
                // round in a byte.
                to[3] = static_cast<uint8_t>(std::min(255, cell.fill[from] + cell.outline[from]));
            }
        }
    }
    return rgba;
}

// Averages each 2 x 2 block channel by channel, which is right for premultiplied colours without
// weighting by alpha. The size must be even, or the last row and column are lost.
std::vector<uint8_t> halve(const std::vector<uint8_t>& rgba, int size) {
    const int half = size / 2;
    std::vector<uint8_t> out(static_cast<size_t>(half) * half * 4);
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            for (int k = 0; k < 4; ++k) {
                // Starting at 2 makes the division by 4 round to nearest: 255, 0, 0, 0 sum to 257
                // and give 64. Four times 255 gives 1022 and still 255.
                int sum = 2;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += rgba[(static_cast<size_t>(2 * y + dy) * size + 2 * x + dx) * 4 + k];
                out[(static_cast<size_t>(y) * half + x) * 4 + k] = static_cast<uint8_t>(sum / 4);
            }
        }
    }
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its error state, so this one test covers both opening and
    // writing.
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

nlohmann::json frameBounds() {
    return {{"x", 0.0}, {"y", 0.0}, {"width", double(FontPicture::DESIGN_SIZE)},
            {"height", double(FontPicture::DESIGN_SIZE)}};
}

}  // namespace

std::optional<FontPicture> FontPicture::pack(std::vector<GlyphCell> cells) {
    FontPicture picture;
    int x = PADDING;
    int y = PADDING;
    int shelf = 0;
    for (const GlyphCell& cell : cells) {
        // Starts a new shelf below the tallest cell of the current one. At x = 922 a cell 100 wide
        // just fits (922 + 100 + 2 = 1024); at 923 it wraps.
        if (x + cell.width + PADDING > PIXELS) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        // The width is tested again after the wrap to catch a cell too wide even for an empty
        // shelf, that is over 1020 pixels.
        if (x + cell.width + PADDING > PIXELS || y + cell.height + PADDING > PIXELS) return std::nullopt;
        picture.xs_.push_back(x);
        picture.ys_.push_back(y);
        // The rectangle covers the cell without its padding; a cell at x = 2 has l = 2 / 1024.
        picture.rects_.push_back({cell.code, double(x) / PIXELS, double(y) / PIXELS, double(x + cell.width) / PIXELS,
                                  double(y + cell.height) / PIXELS});
        x += cell.width + PADDING;
        shelf = std::max(shelf, cell.height);
    }
    // Moved only after the loop, which still reads the cells.
    picture.cells_ = std::move(cells);
    return picture;
}

void FontPicture::write(const std::string& folder, const std::string& name) const {
    const std::vector<uint8_t> large = compose(cells_, xs_, ys_);
    const std::vector<uint8_t> small = halve(large, PIXELS);
    // A failure on either image throws before the description is written.
    writeFile(folder + "/" + name + ".0@2x.png", picbake::PngEncoder::encode(PIXELS, PIXELS, large));
    writeFile(folder + "/" + name + ".0@1x.png", picbake::PngEncoder::encode(PIXELS / 2, PIXELS / 2, small));

    nlohmann::json bitmaps = nlohmann::json::array();
    for (int scale : {1, 2}) {
        bitmaps.push_back({{"scale", scale},
                           {"file", name + ".0@" + std::to_string(scale) + "x.png"},
                           {"width", DESIGN_SIZE * scale},
                           {"height", DESIGN_SIZE * scale},
                           {"offsetX", 0.0},
                           {"offsetY", 0.0}});
    }
    nlohmann::json description = {
        {"version", 1},
        {"bounds", frameBounds()},
        {"frameCount", 1},
        {"loopFrame", nullptr},
        {"frames", nlohmann::json::array({{{"bounds", frameBounds()},
                                           {"marks", nlohmann::json::object()},
                                           {"bitmaps", bitmaps}}})},
    };
    writeFile(folder + "/" + name + ".json", description.dump(2) + "\n");
}

}  // namespace fontbake
