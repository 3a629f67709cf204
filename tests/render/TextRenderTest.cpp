// A text field drawn on a real GL ES context (Mesa llvmpipe through SDL's offscreen driver): the fill
// colour where the font picture's red channel covers, the outline colour where its green channel does.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MTextField.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "engine/system/text/MFont.h"
#include "platform/HostFactory.h"

namespace {

using Rgb = std::array<int, 3>;

constexpr int TOLERANCE = 3;
constexpr int SIZE = 64;

// One glyph filling the whole 64 x 64 texture: fill in the middle 32 x 32, an outline ring 8 texels wide
// around it, nothing outside.
engine::TextureCreator::BitmapData glyphPicture() {
    engine::TextureCreator::BitmapData bitmap{SIZE, SIZE, {}};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const int rim = std::min(std::min(x, y), std::min(SIZE - 1 - x, SIZE - 1 - y));
            const bool fill = rim >= 16;
            const bool outline = rim >= 8 && !fill;
            const uint8_t texel[4] = {uint8_t(fill ? 255 : 0), uint8_t(outline ? 255 : 0), 0,
                                      uint8_t(fill || outline ? 255 : 0)};
            bitmap.rgba.insert(bitmap.rgba.end(), texel, texel + 4);
        }
    }
    return bitmap;
}

}  // namespace

TEST(TextRenderTest, FillInsideAndOutlineAtTheRim) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Options options;
    options.headless = true;
    options.width = 820;
    options.height = 480;
    std::unique_ptr<platform::Host> host = platform::createHost(options);
    platform::GpuDevice& gpu = host->gpu();
    ASSERT_FALSE(gpu.isLost()) << "no GL ES context";
    gpu.configureBackBuffer(820, 480);
    engine::Context::init(gpu);
    engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_font\" id=\"1\"/></item>");
    engine::system::MT::initAll();
    engine::system::MT::overwriteTexture(1, glyphPicture(), 0);

    // "0" spans the texture: 8 by 8 font units; at 8 design units per font unit one texel per pixel.
    engine::system::text::MFont::fromXML(
        "<fonts><font id=\"0\" texture=\"1\"><c id=\"48\" l=\"0\" r=\"1\" t=\"0\" b=\"1\"/></font></fonts>");
    engine::MTextField::resetFonts();

    engine::MDisplayObjectContainer root;
    root.newPreConstruction();
    root.recalcGlobals();
    engine::MTextField field;
    field.newPreConstruction();
    field.space = 0;
    field.scaleX = field.scaleY = 8;
    field.x = 410;
    field.y = 240;
    root.addChild(&field);
    field.setText("0");
    field.recalcGlobals();

    gpu.clear(0, 0, 1, 1);
    field.render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gpu.readPixels(w, h, rgba));
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return Rgb{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    struct Probe {
        const char* where;
        int x;
        int y;
        Rgb colour;
    };
    // The glyph covers x 378..442 and y 208..272.
    const Probe probes[] = {
        {"inside", 410, 240, {255, 255, 255}},  {"left rim", 390, 240, {0, 0, 0}},
        {"top rim", 410, 220, {0, 0, 0}},       {"right rim", 430, 240, {0, 0, 0}},
        {"around the outline", 382, 240, {0, 0, 255}}, {"beside the glyph", 300, 240, {0, 0, 255}},
    };
    for (const Probe& p : probes) {
        const Rgb got = at(p.x, p.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], p.colour[c], TOLERANCE)
                << p.where << ": (" << got[0] << ", " << got[1] << ", " << got[2] << ")";
    }
}
