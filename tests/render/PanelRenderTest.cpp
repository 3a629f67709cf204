// Nine-slice panels and fill sprites drawn on a real GL ES context (Mesa llvmpipe through SDL's offscreen
// driver), one design unit per pixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MFillSprite.h"
#include "engine/MSlice9.h"
#include "engine/MSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/HostFactory.h"

using engine::Context;
using engine::MFillSprite;
using engine::MSlice9;
using engine::system::MT;

namespace {

using Rgb = std::array<int, 3>;

constexpr int TOLERANCE = 3;
constexpr int W = 820;
constexpr int H = 480;
const Rgb RED = {255, 0, 0};
const Rgb BLUE = {0, 0, 255};

class PanelRenderTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::Host> host;
    platform::GpuDevice* gpu = nullptr;
    engine::MDisplayObjectContainer root;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Options options;
        options.headless = true;
        options.width = W;
        options.height = H;
        host = platform::createHost(options);
        gpu = &host->gpu();
        ASSERT_FALSE(gpu->isLost()) << "no GL ES context";
        engine::MEngine::sizeMultiplierX = engine::MEngine::sizeMultiplierY = 1;
        gpu->configureBackBuffer(W, H);
        Context::init(*gpu);
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_test\" id=\"1\"/></item>");
        MT::initAll();
        root.newPreConstruction();
        root.recalcGlobals();
    }

    // Animation 1 becomes a 64 x 64 frame coloured texel by texel.
    template <class Colour>
    void picture(Colour colour) {
        engine::TextureCreator::BitmapData bitmap{64, 64, {}};
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Rgb c = colour(x, y);
                bitmap.rgba.insert(bitmap.rgba.end(), {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                                       static_cast<uint8_t>(c[2]), 255});
            }
        }
        MT::overwriteTexture(1, bitmap, 0);
    }

    // Clears to black, draws the node and reads the picture back.
    std::vector<uint8_t> draw(engine::MDisplayObject& node) {
        node.recalcGlobals();
        gpu->clear(0, 0, 0, 1);
        node.render();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(gpu->readPixels(w, h, rgba));
        EXPECT_EQ(w, W);
        EXPECT_EQ(h, H);
        return rgba;
    }

    static Rgb at(const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

void expectNear(const Rgb& actual, const Rgb& expected, const std::string& where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], TOLERANCE)
            << where << ": (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ")";
}

// The picture's cells: cut at 16 and 48 texels.
int cell(int texel) { return texel < 16 ? 0 : texel < 48 ? 1 : 2; }

}  // namespace

TEST_F(PanelRenderTest, AFillShowsItsPictureRepeatedAndShifted) {
    // Left half red, right half blue.
    picture([](int x, int) { return x < 32 ? RED : BLUE; });
    MFillSprite fill;
    fill.newPreConstruction();
    fill.animation = 1;
    fill.x = 410;
    fill.y = 240;
    fill.scaleX = 4;  // 256 x 64 units from x 282
    fill.x_repeat = 2;
    fill.midX = 100;  // not used by a fill
    root.addChild(&fill);

    struct Case {
        double shift;
        std::array<Rgb, 8> colours;  // every 32 units across, starting 16 units in
    };
    const Case cases[] = {
        {0, {RED, RED, BLUE, BLUE, RED, RED, BLUE, BLUE}},
        // A quarter of a repetition to the left; the samples past the texture's right edge wrap round.
        {0.25, {RED, BLUE, BLUE, RED, RED, BLUE, BLUE, RED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shift " + std::to_string(c.shift));
        fill.x_shift = c.shift;
        const std::vector<uint8_t> rgba = draw(fill);
        for (int k = 0; k < 8; ++k) expectNear(at(rgba, 282 + 16 + 32 * k, 240), c.colours[k], "sample " + std::to_string(k));
        expectNear(at(rgba, 278, 240), {0, 0, 0}, "left of the quad");
        expectNear(at(rgba, 542, 240), {0, 0, 0}, "right of the quad");
    }
}

TEST_F(PanelRenderTest, AStretchedPanelShowsThePicturesCornersTexelForTexel) {
    // A gradient everywhere; blue only in the four corner cells.
    auto colour = [](int x, int y) {
        const bool corner = cell(x) != 1 && cell(y) != 1;
        return Rgb{4 * x + 2, 4 * y + 2, corner ? 255 : 0};
    };
    picture(colour);
    MSlice9 panel;
    panel.newPreConstruction();
    panel.animation = 1;
    panel.x = 410;
    panel.y = 240;
    panel.scaleX = 4;  // 256 x 128 units, from (282, 176) to (538, 304)
    panel.scaleY = 2;
    root.addChild(&panel);
    const std::vector<uint8_t> rgba = draw(panel);

    const int left = 282, top = 176, right = 538, bottom = 304;
    struct Corner {
        const char* what;
        int x0, y0, u0, v0;  // first pixel and first texel of the corner cell
    };
    const Corner corners[] = {{"top left", left, top, 0, 0},
                              {"top right", right - 16, top, 48, 0},
                              {"bottom left", left, bottom - 16, 0, 48},
                              {"bottom right", right - 16, bottom - 16, 48, 48}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.what);
        for (int m = 0; m < 16; ++m)
            for (int k = 0; k < 16; ++k)
                expectNear(at(rgba, c.x0 + k, c.y0 + m), colour(c.u0 + k, c.v0 + m),
                           "pixel " + std::to_string(k) + ", " + std::to_string(m));
    }
    // Just past a corner the stretched edges begin.
    EXPECT_LT(at(rgba, left + 24, top + 8)[2], TOLERANCE) << "top edge";
    EXPECT_LT(at(rgba, left + 8, top + 24)[2], TOLERANCE) << "left edge";
    EXPECT_LT(at(rgba, 410, 240)[2], TOLERANCE) << "middle";
    expectNear(at(rgba, left - 4, 240), {0, 0, 0}, "left of the panel");
    expectNear(at(rgba, 410, bottom + 4), {0, 0, 0}, "below the panel");
}

TEST_F(PanelRenderTest, AnOpaqueFillDrawnWithoutBlendingShowsTheSamePictureAndTheNextDrawBlends) {
    // A gradient stretched, repeated and shifted, so every pixel is a linear mix of texels.
    picture([](int x, int y) { return Rgb{4 * x + 2, 4 * y + 2, (x * y) % 256}; });
    engine::MTexture& frame = *MT::getAnim(1)->at(0);
    ASSERT_TRUE(frame.opaque);
    {
        // One translucent texel, or the padding of a texture larger than its picture, takes the flag away.
        engine::TextureCreator::BitmapData bitmap{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
        bitmap.rgba.back() = 254;
        EXPECT_FALSE(engine::TextureCreator::fromBitmapData(nullptr, bitmap)->opaque);
        bitmap.rgba.back() = 255;
        EXPECT_TRUE(engine::TextureCreator::fromBitmapData(nullptr, bitmap)->opaque);
        bitmap.width = 63;
        bitmap.rgba.resize(63 * 64 * 4);
        EXPECT_FALSE(engine::TextureCreator::fromBitmapData(nullptr, bitmap)->opaque);
    }
    MFillSprite fill;
    fill.newPreConstruction();
    fill.animation = 1;
    fill.x = 410;
    fill.y = 240;
    fill.scaleX = 6.3;
    fill.scaleY = 3.7;
    fill.x_repeat = 2.7;
    fill.y_repeat = 1.3;
    fill.x_shift = 0.37;
    fill.y_shift = 0.81;
    root.addChild(&fill);
    const std::vector<uint8_t> unblended = draw(fill);
    frame.opaque = false;
    const std::vector<uint8_t> blended = draw(fill);
    frame.opaque = true;
    size_t differing = 0;
    for (size_t i = 0; i < blended.size(); ++i) differing += blended[i] != unblended[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(at(unblended, 410, 240)[0] + at(unblended, 410, 240)[1], 0) << "the fill was drawn";

    // Right after the opaque fill, a half-opaque sprite is blended over it.
    engine::MSprite sprite;
    sprite.newPreConstruction();
    sprite.animation = 1;
    sprite.x = 400;
    sprite.y = 230;
    sprite.alpha = 0.5;
    root.addChild(&sprite);
    const std::vector<uint8_t> alone = draw(sprite);  // over black: half the texel
    sprite.recalcGlobals();
    gpu->clear(0, 0, 0, 1);
    fill.render();
    sprite.render();
    std::vector<uint8_t> over;
    int w = 0, h = 0;
    ASSERT_TRUE(gpu->readPixels(w, h, over));
    const Rgb below = at(unblended, 400, 230), half = at(alone, 400, 230), mixed = at(over, 400, 230);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(mixed[c], half[c] + below[c] / 2.0, TOLERANCE) << "channel " << c;
}
