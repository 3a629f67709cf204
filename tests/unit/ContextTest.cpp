/*
 * Checks the drawing state and the GPU resources that Context keeps, by reading back what a
 * recording device was told to do. Context is used through static members, so SetUp points it at
 * the new device of each test before textures and sprites are made. Tests then render sprites and
 * compare the recorded call texts or the last uniform values, mostly after clearing the calls that
 * the setup left behind.
 */
#include <gtest/gtest.h>

#include <deque>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/headless/RecordingDevice.h"

using engine::Context;
using engine::MSprite;
using engine::system::MT;

namespace {

class ContextTest : public ::testing::Test {
protected:
    // Has the size of the design area, 820 x 480, the two numbers that the projection test uses
    // for its bottom-right corner.
    platform::RecordingDevice gpu{820, 480};
    engine::MDisplayObjectContainer root;

    void SetUp() override {
        Context::init(gpu);
        // Animation 1: one 64 x 64 frame.
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_test\" id=\"1\"/></item>");
        MT::initAll();
        // Four bytes per pixel, 64 * 64 * 4 = 16384 in all, each 255: an opaque white picture. Its
        // side of 64 is where the half extents of 32 in the sprite test come from.
        engine::TextureCreator::BitmapData bitmap{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
        MT::overwriteTexture(1, bitmap, 0);
        root.newPreConstruction();
        root.recalcGlobals();
    }

    // Makes a sprite at (400, 200) under the root with its globals already computed, so it can be
    // rendered at once. A tint of 0 leads to the plain sprite program, another value to the tint
    // program. A test that changes the placement afterwards must call recalcGlobals() again.
    MSprite& sprite(double tint = 0) {
        MSprite& s = sprites_.emplace_back();
        s.newPreConstruction();
        s.animation = 1;
        s.x = 400;
        s.y = 200;
        s.setTint(tint);
        root.addChild(&s);
        s.recalcGlobals();
        return s;
    }

    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : gpu.calls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

private:
    // A deque and not a vector, because growing at the end leaves the existing elements in place:
    // the root holds pointers to them and the tests hold references.
    std::deque<MSprite> sprites_;
};

std::string use(platform::ProgramId program) { return "useProgram " + std::to_string(program); }

}  // namespace

TEST_F(ContextTest, InitMakesTheProgramsIndexBuffersAndProjection) {
    EXPECT_EQ(gpu.counters().programsCreated, 4);
    std::vector<std::string> sizes;
    // The size is the last word of the recorded call. Six indices make one quad, so 54 is the nine
    // cells of a sliced panel, and 288 and 384 are 48 and 64 quads.
    for (const std::string& call : callsStartingWith("createIndexBuffer"))
        sizes.push_back(call.substr(call.rfind(' ') + 1));
    EXPECT_EQ(sizes, (std::vector<std::string>{"6", "54", "288", "384"}));
    EXPECT_EQ(Context::currentPROGRAMM, Context::D_SPRITE_PROGRAMM);
    EXPECT_EQ(Context::currentVB, Context::D_SPRITE_BUFFER);

    EXPECT_EQ(Context::quadIndices(2), (std::vector<uint16_t>{2, 1, 0, 1, 2, 3, 6, 5, 4, 5, 6, 7}));
    // The sixteen vertices form a 4 x 4 grid numbered row by row. A cell whose first corner is v
    // gives v+4, v+1, v, v+1, v+4, v+5: the first cell has v = 0, the last one v = 10.
    const std::vector<uint16_t> cells = Context::slice9Indices();
    ASSERT_EQ(cells.size(), 54u);
    EXPECT_EQ(std::vector<uint16_t>(cells.begin(), cells.begin() + 6), (std::vector<uint16_t>{4, 1, 0, 1, 4, 5}));
    EXPECT_EQ(std::vector<uint16_t>(cells.end() - 6, cells.end()), (std::vector<uint16_t>{14, 11, 10, 11, 14, 15}));

    // Design (0, 0) is the clip space's top-left corner, (820, 480) its bottom-right one.
    for (platform::ProgramId program :
         {Context::spriteProgramm, Context::spriteTintProgramm, Context::textProgramm, Context::fillProgramm}) {
        const std::vector<float>* rows = gpu.uniformValues(program, Context::U_PROJECTION);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), 16u);
        // Multiplies one matrix row, stored row by row, with the point (x, y, 0, 1); the third
        // column drops out because z is 0.
        auto clip = [&](int row, double x, double y) {
            return (*rows)[row * 4] * x + (*rows)[row * 4 + 1] * y + (*rows)[row * 4 + 3];
        };
        EXPECT_NEAR(clip(0, 0, 0), -1, 1e-6);
        EXPECT_NEAR(clip(1, 0, 0), 1, 1e-6);
        EXPECT_NEAR(clip(0, 820, 480), 1, 1e-6);
        EXPECT_NEAR(clip(1, 820, 480), -1, 1e-6);
    }
}

TEST_F(ContextTest, SettingUpAgainOnTheSameDeviceKeepsNoOldProgramsOrBuffers) {
    const size_t programs = gpu.livePrograms(), buffers = gpu.liveBuffers();
    for (int i = 0; i < 3; ++i) Context::init(gpu);  // as on every window resize
    EXPECT_EQ(gpu.livePrograms(), programs);
    EXPECT_EQ(gpu.liveBuffers(), buffers);
}

TEST_F(ContextTest, SpritesSwitchProgramAndRebindTheQuadOnlyWhenTheStateDiffers) {
    MSprite& tinted = sprite(0.5);
    MSprite& plain1 = sprite();
    MSprite& plain2 = sprite();
    MSprite& plain3 = sprite();
    const platform::BufferId ownBuffer = Context::createVertexBuffer(nullptr, 16, 4, true);
    gpu.clearCalls();

    // The order is what is tested. Setup leaves the plain program current, so the tinted sprite
    // switches away, plain1 switches back and plain2 finds everything in place.
    tinted.render();
    plain1.render();
    plain2.render();
    EXPECT_EQ(callsStartingWith("useProgram"),
              (std::vector<std::string>{use(Context::spriteTintProgramm), use(Context::spriteProgramm)}));
    EXPECT_TRUE(callsStartingWith("bindVertexBuffer").empty());

    // A drawable with its own vertex buffer, as a text field or a panel, makes the next sprite bind the quad again.
    Context::setProgramm(Context::D_TEXT_PROGRAMM);
    Context::bindVertexBuffer(ownBuffer);
    gpu.clearCalls();
    plain3.render();
    EXPECT_EQ(callsStartingWith("useProgram"), (std::vector<std::string>{use(Context::spriteProgramm)}));
    EXPECT_EQ(callsStartingWith("bindVertexBuffer").size(), 1u);
    EXPECT_EQ(callsStartingWith("setBlend"), (std::vector<std::string>{"setBlend One OneMinusSrcAlpha"}));
    EXPECT_EQ(callsStartingWith("drawTriangles"),
              (std::vector<std::string>{"drawTriangles " + std::to_string(Context::spriteIndexBuffer) + " 0 2"}));
}

TEST_F(ContextTest, ASpriteWritesItsCentreExtentsTurnOpacityAndTint) {
    // Any tint but 0 would do to select the tint program, from which both uniform blocks are read
    // below. The offset (10, 4) turns into (-4, 10) and doubles to (-8, 20), which puts the centre
    // at (392, 220).
    MSprite& s = sprite(-1);
    s.midX = 10;
    s.midY = 4;
    s.r = std::numbers::pi / 2;
    s.scale = 2;
    s.alpha = 0.5;
    s.recalcGlobals();
    s.render();

    const std::vector<float>* block = gpu.uniformValues(Context::spriteTintProgramm, Context::U_BLOCK);
    ASSERT_NE(block, nullptr);
    ASSERT_GE(block->size(), 7u);
    // A quarter turn at scale 2: sin 2, cos 0; the picture's offset turns with the node.
    const std::vector<float> expected = {400 - 2 * 4, 200 + 2 * 10, 32, 32, 2, 0, 0.5};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR((*block)[i], expected[i], 1e-5) << "value " << i;
    const std::vector<float>* tint = gpu.uniformValues(Context::spriteTintProgramm, Context::U_FRAGMENT);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(*tint, (std::vector<float>{-1, -1, -1, 1}));
}

TEST_F(ContextTest, AShaderThatDoesNotCompileRaisesTheCompilerText) {
    try {
        Context::createProgramm("void notMain() {}", "void main() {}");
        // Reached just when no exception came; without it a shader that was wrongly accepted would
        // let the test pass.
        ADD_FAILURE() << "a broken shader gave a program";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "vertex shader: no main function");
    }
}
