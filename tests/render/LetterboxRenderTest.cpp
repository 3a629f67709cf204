// Round things stay round at any window shape: the headless host letterboxes the design like the desktop,
// drawn on a real GL ES context and read back whole, bars included.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/HostFactory.h"
#include "platform/Letterbox.h"

using engine::MEngine;
using engine::system::MT;

namespace {

// One window to test: its size in pixels, and whether the design is stretched over it instead of
// keeping its proportions.
struct Shape {
    const char* name;
    int width, height;
    bool stretch;
};

class LetterboxRenderTest : public ::testing::TestWithParam<Shape> {};

// Packs a pixel as 0xRRGGBB and drops alpha, so it compares directly with colour constants.
uint32_t rgbAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

}  // namespace

// A disc of 60 units, the shape of the game's round buttons, in the middle of the design, drawn the way the
// engine sets the screen up from what the host hands it.
TEST_P(LetterboxRenderTest, ADiscInTheDesignIsRoundOnTheScreen) {
    const Shape shape = GetParam();
    // Must come before the host is created, since SDL picks its video driver when video starts.
    // The last 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Options options;
    options.headless = true;
    options.width = shape.width;
    options.height = shape.height;
    options.stretch = shape.stretch;
    std::unique_ptr<platform::Host> host = platform::createHost(options);
    platform::GpuDevice& gpu = host->gpu();
    ASSERT_FALSE(gpu.isLost()) << "no GL ES context";
    int w = 0, h = 0;
    host->screenSize(w, h);
    // The design is 820 x 480 units. At 1230 x 720 both factors are 1.5, so the disc of 60 units
    // should be 90 pixels wide.
    MEngine::sizeMultiplierX = w / 820.0;
    MEngine::sizeMultiplierY = h / 480.0;
    gpu.configureBackBuffer(w, h);
    engine::Context::init(gpu);

    engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_disc\" id=\"1\"/></item>");
    MT::initAll();
    engine::TextureCreator::BitmapData bitmap{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Measured from texel centres, a radius of 30 gives 60 red texels across the middle
            // rows and leaves a clear margin of 2 on each side.
            const bool inside = std::hypot(x + 0.5 - 32, y + 0.5 - 32) < 30;
            const uint8_t texel[4] = {inside ? uint8_t(255) : uint8_t(0), 0, 0, inside ? uint8_t(255) : uint8_t(0)};
            bitmap.rgba.insert(bitmap.rgba.end(), texel, texel + 4);
        }
    }
    MT::overwriteTexture(1, bitmap, 0);
    engine::MDisplayObjectContainer root;
    root.newPreConstruction();
    root.recalcGlobals();
    engine::MSprite disc;
    disc.newPreConstruction();
    disc.animation = 1;
    // Half of 820 and of 480, so the disc sits where the middle row and column are sampled below.
    disc.x = 410;
    disc.y = 240;
    root.addChild(&disc);
    disc.recalcGlobals();

    // On white, red pixels can come only from the disc.
    gpu.clear(1, 1, 1, 1);
    disc.render();
    std::vector<uint8_t> rgba;
    int surfaceW = 0, surfaceH = 0;
    ASSERT_TRUE(gpu.readPixels(surfaceW, surfaceH, rgba));
    ASSERT_EQ(surfaceW, shape.width) << "the picture of the whole window, bars included";
    ASSERT_EQ(surfaceH, shape.height);

    // The disc's extent through the middle of the window, in each direction.
    const int cx = surfaceW / 2, cy = surfaceH / 2;
    // Only pure red counts. Edge pixels that filtering blends with white drop out, which is one
    // reason the comparisons below allow a small tolerance.
    auto red = [&](int x, int y) { return rgbAt(rgba, surfaceW, x, y) == 0xff0000u; };
    int across = 0, down = 0;
    for (int x = 0; x < surfaceW; ++x) across += red(x, cy);
    for (int y = 0; y < surfaceH; ++y) down += red(cx, y);
    ASSERT_GT(across, 0);
    const double expectedAcross = 60 * MEngine::sizeMultiplierX;
    EXPECT_NEAR(across, expectedAcross, 2);
    if (shape.stretch) {
        // With w and h at 1024 x 768 the factors are about 1.249 and 1.6, a ratio of 0.78: some 75
        // pixels across against 96 down.
        EXPECT_NEAR(static_cast<double>(across) / down, (w / 820.0) / (h / 480.0), 0.03) << "stretched as asked";
    } else {
        EXPECT_NEAR(across, down, 1.5) << "round";
    }

    // Fitted from the same size and stretch flag the host was given, so the box tells where the
    // bars should lie.
    const platform::Letterbox box = platform::Letterbox::fit(shape.width, shape.height, shape.stretch);
    // With the picture starting at the top row there is no bar to sample. Otherwise the middle of
    // each bar is read.
    if (box.y > 0) {
        EXPECT_EQ(rgbAt(rgba, surfaceW, cx, box.y / 2), platform::Letterbox::BAR_COLOR) << "the top bar";
        EXPECT_EQ(rgbAt(rgba, surfaceW, cx, surfaceH - 1 - box.y / 2), platform::Letterbox::BAR_COLOR);
    }
    // One row in from the picture's edge, and still far above the disc, so the white of the clear
    // must show.
    EXPECT_EQ(rgbAt(rgba, surfaceW, cx, box.y + 1), 0xffffffu) << "the picture starts after the bar";
    EXPECT_EQ(rgbAt(rgba, surfaceW, cx, box.y + box.height - 2), 0xffffffu);
}

// The first shape has the design's own proportions, 1230 / 720 = 820 / 480, and the others are
// narrower. The last two differ only in stretch. The names become test names, where GoogleTest
// takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WindowShapes, LetterboxRenderTest,
                         ::testing::Values(Shape{"default", 1230, 720, false}, Shape{"w1280x800", 1280, 800, false},
                                           Shape{"w1024x768", 1024, 768, false},
                                           Shape{"w1024x768stretched", 1024, 768, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
