// Sprites drawn on a real GL ES context (Mesa llvmpipe through SDL's offscreen driver), checked pixel by pixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/HostFactory.h"

using engine::Context;
using engine::MSprite;
using engine::system::MT;

namespace {

using Rgb = std::array<int, 3>;

constexpr int TOLERANCE = 3;
// Premultiplied: the left half opaque, the right half the same colour at half coverage.
constexpr uint8_t OPAQUE[4] = {200, 100, 50, 255};
constexpr uint8_t HALF[4] = {100, 50, 25, 128};

class RenderTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::Host> host;
    platform::GpuDevice* gpu = nullptr;
    engine::MDisplayObjectContainer root;
    MSprite sprite;
    int width = 0;
    int height = 0;

    // A screen of w x h pixels with animation 1: a 64 x 64 unit frame, opaque left and half covered right
    // unless `solid`.
    void open(int w, int h, bool solid = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Options options;
        options.headless = true;
        options.width = width = w;
        options.height = height = h;
        host = platform::createHost(options);
        gpu = &host->gpu();
        ASSERT_FALSE(gpu->isLost()) << "no GL ES context";
        engine::MEngine::sizeMultiplierX = w / 820.0;
        engine::MEngine::sizeMultiplierY = h / 480.0;
        gpu->configureBackBuffer(w, h);
        Context::init(*gpu);

        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_test\" id=\"1\"/></item>");
        MT::initAll();
        engine::TextureCreator::BitmapData bitmap{64, 64, {}};
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const uint8_t* texel = x < 32 || solid ? OPAQUE : HALF;
                bitmap.rgba.insert(bitmap.rgba.end(), texel, texel + 4);
            }
        }
        MT::overwriteTexture(1, bitmap, 0);

        root.newPreConstruction();
        root.recalcGlobals();
        sprite.newPreConstruction();
        sprite.animation = 1;
        sprite.x = 410;
        sprite.y = 240;
        root.addChild(&sprite);
    }

    // Clears, draws the sprite and reads the picture back.
    std::vector<uint8_t> draw(const Rgb& clear) {
        sprite.recalcGlobals();
        gpu->clear(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1);
        sprite.render();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(gpu->readPixels(w, h, rgba));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        return rgba;
    }

    Rgb at(const std::vector<uint8_t>& rgba, int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

void expectNear(const Rgb& actual, const Rgb& expected, const std::string& where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], TOLERANCE)
            << where << ": (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ")";
}

}  // namespace

TEST_F(RenderTest, TintAndOpacityWorkOnPremultipliedTexels) {
    open(820, 480);
    struct Case {
        const char* what;
        double tint;
        double alpha;
        Rgb clear;
        Rgb opaque;                // left half of the sprite
        std::optional<Rgb> half;  // right half
    };
    const Case cases[] = {
        {"untinted", 0, 1, {0, 0, 0}, {200, 100, 50}, Rgb{100, 50, 25}},
        // Black where opaque; the half-covered texels keep their coverage and let half the white through.
        {"tint -1", -1, 1, {255, 255, 255}, {0, 0, 0}, Rgb{127, 127, 127}},
        {"tint 1", 1, 1, {0, 0, 0}, {255, 255, 255}, {}},
        // The tint goes to the straight colour, so half coverage keeps half of what an opaque texel shows.
        {"tint -0.5", -0.5, 1, {0, 0, 0}, {72, 0, 0}, Rgb{36, 0, 0}},
        {"alpha 0.5", 0, 0.5, {0, 0, 0}, {100, 50, 25}, Rgb{50, 25, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite.setTint(c.tint);
        sprite.alpha = c.alpha;
        const std::vector<uint8_t> picture = draw(c.clear);
        // The sprite covers x 378..442 and y 208..272; sample well inside each half.
        expectNear(at(picture, 390, 240), c.opaque, "opaque half");
        if (c.half) expectNear(at(picture, 430, 240), *c.half, "half-covered half");
        expectNear(at(picture, 300, 240), c.clear, "beside the sprite");
    }
}

TEST_F(RenderTest, AWideScreenStretchesDesignSpaceInXOnly) {
    open(1640, 480, true);
    const std::vector<uint8_t> picture = draw({0, 0, 0});
    // Design x 378..442 becomes pixels 756..884; y 208..272 stays.
    struct Probe {
        int x, y;
        bool inside;
    };
    const Probe probes[] = {{758, 240, true},  {753, 240, false}, {881, 240, true},  {887, 240, false},
                            {820, 210, true},  {820, 205, false}, {820, 270, true},  {820, 275, false}};
    for (const Probe& p : probes) {
        const Rgb expected = p.inside ? Rgb{200, 100, 50} : Rgb{0, 0, 0};
        expectNear(at(picture, p.x, p.y), expected, "pixel " + std::to_string(p.x) + ", " + std::to_string(p.y));
    }
}
