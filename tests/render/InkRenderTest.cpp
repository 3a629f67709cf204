// Sprites and fills draw only the part of their texture that holds colour. Drawn on a real GL ES context
// (Mesa llvmpipe through SDL's offscreen driver) at the game's 1280 x 720, the picture is the one the whole
// texture gives, up to the rounding of the filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MFillSprite.h"
#include "engine/MSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/HostFactory.h"

using engine::Context;
using engine::MFillSprite;
using engine::MSprite;
using engine::MTexture;
using engine::system::MT;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

// Premultiplied colour in the rectangle [left, right) x [top, bottom) of a width x height bitmap, clear
// around it: a gradient with a soft edge, so that filtering mixes ink and clear texels.
engine::TextureCreator::BitmapData blob(int width, int height, int left, int top, int right, int bottom) {
    engine::TextureCreator::BitmapData bitmap{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0)};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const bool edge = x == left || y == top || x == right - 1 || y == bottom - 1;
            const int alpha = edge ? 90 : 255;
            uint8_t* texel = bitmap.rgba.data() + (size_t(y) * width + x) * 4;
            texel[0] = static_cast<uint8_t>((x * 7) % 256 * alpha / 255);
            texel[1] = static_cast<uint8_t>((y * 11) % 256 * alpha / 255);
            texel[2] = static_cast<uint8_t>(alpha / 2);
            texel[3] = static_cast<uint8_t>(alpha);
        }
    }
    return bitmap;
}

class InkRenderTest : public ::testing::Test {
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
        engine::MEngine::sizeMultiplierX = W / 820.0;
        engine::MEngine::sizeMultiplierY = H / 480.0;
        gpu->configureBackBuffer(W, H);
        Context::init(*gpu);
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_test\" id=\"1\"/></item>");
        MT::initAll();
        root.newPreConstruction();
        root.recalcGlobals();
    }

    MTexture& picture(const engine::TextureCreator::BitmapData& bitmap) {
        MT::overwriteTexture(1, bitmap, 0);
        return *MT::getAnim(1)->at(0);
    }

    // Clears to grey, draws the node and reads the picture back.
    std::vector<uint8_t> draw(engine::MDisplayObject& node) {
        node.recalcGlobals();
        gpu->clear(0.5f, 0.5f, 0.5f, 1);
        node.render();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(gpu->readPixels(w, h, rgba));
        return rgba;
    }

    // The node drawn with the texture's ink and with the whole texture: bytes that differ, and whether
    // anything was drawn at all.
    void expectSamePicture(engine::MDisplayObject& node, MTexture& frame, const std::string& what) {
        const std::vector<uint8_t> inked = draw(node);
        const float ink[4] = {frame.ink[0], frame.ink[1], frame.ink[2], frame.ink[3]};
        std::fill(std::begin(frame.ink), std::end(frame.ink), 0.0f);
        frame.ink[2] = frame.ink[3] = 1;
        const std::vector<uint8_t> whole = draw(node);
        std::copy(std::begin(ink), std::end(ink), frame.ink);
        size_t differing = 0, drawn = 0;
        int most = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            differing += inked[i] != whole[i];
            most = std::max(most, std::abs(inked[i] - whole[i]));
            drawn += (i % 4 != 3) && whole[i] != 127 && whole[i] != 128;
        }
        // Interpolating from other corners rounds the filter weights differently now and then: by a step, two
        // where the tint divides by a small coverage, in a few channels near the picture's edge.
        EXPECT_LE(most, 2) << what;
        EXPECT_LT(differing, drawn / 100) << what;
        EXPECT_GT(drawn, 1000u) << what << ": nothing drawn";
    }
};

}  // namespace

TEST_F(InkRenderTest, TheInkIsWhatHoldsColourGrownByATexelAndNothingForAClearPicture) {
    // 100 x 60 becomes a 128 x 64 texture; the colour lies in x 20 to 69, y 10 to 44, and filtering
    // reaches a little over half a texel further.
    MTexture& frame = picture(blob(100, 60, 20, 10, 70, 45));
    EXPECT_FLOAT_EQ(frame.ink[0], 19.4375f / 128);
    EXPECT_FLOAT_EQ(frame.ink[1], 9.4375f / 64);
    EXPECT_FLOAT_EQ(frame.ink[2], 70.5625f / 128);
    EXPECT_FLOAT_EQ(frame.ink[3], 45.5625f / 64);
    // Colour up to the texture's edges reaches past them, where wrapped sampling shows it.
    MTexture& full = picture(blob(64, 32, 0, 0, 64, 32));
    EXPECT_EQ(std::vector<float>(full.ink, full.ink + 4),
              (std::vector<float>{-0.5625f / 64, -0.5625f / 32, 64.5625f / 64, 32.5625f / 32}));
    MTexture& clear = picture(blob(64, 32, 0, 0, 0, 0));
    EXPECT_EQ(clear.ink[2] - clear.ink[0], 0);

    MSprite sprite;
    sprite.newPreConstruction();
    sprite.animation = 1;
    sprite.x = 410;
    sprite.y = 240;
    root.addChild(&sprite);
    const std::vector<uint8_t> nothing = draw(sprite);
    EXPECT_TRUE(std::all_of(nothing.begin(), nothing.end(), [](uint8_t v) { return v == 127 || v == 128 || v == 255; }));
}

TEST_F(InkRenderTest, SpritesShowTheSamePictureAsWithTheWholeTexture) {
    struct Case {
        const char* what;
        double r, scale, alpha, tint;
    };
    const Case cases[] = {
        {"plain", 0, 1, 1, 0},
        {"turned and grown", 0.7, 1.37, 1, 0},
        {"shrunk and faded", 2.9, 0.61, 0.45, 0},
        {"tinted", 5.1, 1.9, 1, 0.4},
    };
    MTexture& frame = picture(blob(100, 60, 20, 10, 70, 45));
    MSprite sprite;
    sprite.newPreConstruction();
    sprite.animation = 1;
    root.addChild(&sprite);
    for (const Case& c : cases) {
        sprite.x = 403.3;
        sprite.y = 251.7;
        sprite.midX = 7.25;
        sprite.midY = -3.5;
        sprite.r = c.r;
        sprite.scale = c.scale;
        sprite.alpha = c.alpha;
        sprite.tintR = sprite.tintB = c.tint;
        expectSamePicture(sprite, frame, c.what);
    }
}

TEST_F(InkRenderTest, FillsShowTheSamePictureAsWithTheWholeTexture) {
    struct Case {
        const char* what;
        int right, bottom;  // of the colour in a 128 x 64 picture that starts at 20, 10
        double xRepeat, yRepeat, xShift, yShift, r, y, scaleY;
        bool cutInY;  // the drawn part is less than the quad's height
    };
    const Case cases[] = {
        {"less than a repetition", 70, 45, 0.8, 0.9, 0.1, 0.05, 0.3, 240, 2.7, true},
        {"across the end of a repetition", 70, 45, 0.9, 0.7, 0.6, 0.55, 0.3, 240, 2.7, false},
        {"repeated", 70, 45, 2.3, 1.6, 0.3, 0.2, 0.3, 240, 2.7, true},
        {"colour to the bottom edge, shifted past its wrap", 128, 64, 0.8, 0.9, 0.1, 0.05, 0.3, 240, 2.7, true},
        // Unturned: the sliver of the bottom row that wraps round past the top edge lies between that edge
        // and the first pixel centre when the picture is shrunk, and within reach when it is grown.
        {"unturned and shrunk", 128, 64, 1, 1, 0, 0, 0, 169.733, 0.5, true},
        {"unturned and grown", 128, 64, 1, 1, 0, 0, 0, 240.02, 7.1, false},
        {"unturned and shifted", 100, 64, 1.4, 1, 0.45, 0.3, 0, 233.1, 2.7, false},
    };
    MFillSprite fill;
    fill.newPreConstruction();
    fill.animation = 1;
    fill.x = 410;
    fill.scaleX = 3.1;
    root.addChild(&fill);
    for (const Case& c : cases) {
        MTexture& frame = picture(blob(128, 64, 20, 10, c.right, c.bottom));
        fill.x_repeat = c.xRepeat;
        fill.y_repeat = c.yRepeat;
        fill.x_shift = c.xShift;
        fill.y_shift = c.yShift;
        fill.r = c.r;
        fill.y = c.y;
        fill.scaleY = c.scaleY;
        expectSamePicture(fill, frame, c.what);
        float part[4];
        fill.drawnPart(part);
        EXPECT_EQ(part[3] < 1, c.cutInY) << c.what << ": " << part[1] << " + " << part[3];
    }
}
