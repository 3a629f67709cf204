/*
 * Exercises a fill whose texture scrolls and repeats. The first two tests step updateInner on a
 * lone sprite, with no device or parent, and read back the shifts. The last draws through a
 * recording device, so what render sent can be read as uniform values and call strings. Its setup
 * runs from the device context through the picture table and texture to the parent's and sprite's
 * globals, with render last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MFillSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/headless/RecordingDevice.h"

using engine::Context;
using engine::MFillSprite;
using engine::system::MT;

TEST(FillSpriteTest, ShiftsAdvanceEveryTickAndWrapIntoZeroToOne) {
    // One shift and speed go to both axes, so a row covers x and y in a single tick. 0 - 0.0018
    // falls below 0 and comes back as 0.9982, while 0.5 + 0.5 must give 0, since 1 lies outside
    // the range.
    struct Case {
        const char* what;
        double shift, speed, after;
    };
    const Case cases[] = {
        {"forward", 0.3, 0.002, 0.302},
        {"backward from 0", 0, -0.0018, 0.9982},
        {"past 1", 0.999, 0.002, 0.001},
        {"reaching 1 exactly", 0.5, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MFillSprite fill;
        fill.newPreConstruction();
        fill.xSpeed = 3;
        fill.x_shift = fill.y_shift = c.shift;
        fill.x_shift_speed = fill.y_shift_speed = c.speed;
        fill.updateInner();
        EXPECT_NEAR(fill.x_shift, c.after, 1e-12);
        EXPECT_NEAR(fill.y_shift, c.after, 1e-12);
        EXPECT_EQ(fill.x, 3) << "the sprite's own tick runs too";
    }
}

TEST(FillSpriteTest, TheDefaultSpeedScrollsOneRepetitionIn500Ticks) {
    MFillSprite fill;
    fill.newPreConstruction();
    double lowest = 1;
    for (int tick = 1; tick <= 500; ++tick) {
        fill.updateInner();
        ASSERT_GE(fill.x_shift, 0);
        ASSERT_LT(fill.x_shift, 1);
        if (tick < 499) lowest = std::min(lowest, fill.x_shift);
    }
    EXPECT_GT(lowest, 0.001) << "wrapped early";
    // Adding 0.002 five hundred times gathers rounding error, so the shift may end just below 1 or
    // close to 0; taking the nearer end accepts both.
    EXPECT_NEAR(std::min(fill.x_shift, 1 - fill.x_shift), 0, 1e-9);
    EXPECT_EQ(fill.y_shift, 0);
}

TEST(FillSpriteTest, DrawsTheUnitQuadAtItsPositionWithRepeatAndShift) {
    platform::RecordingDevice gpu{820, 480};
    Context::init(gpu);
    engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_a\" id=\"1\"/></item>");
    MT::initAll();
    MT::overwriteTexture(1, {128, 64, std::vector<uint8_t>(128 * 64 * 4, 255)}, 0);
    engine::MDisplayObjectContainer root;
    root.newPreConstruction();
    root.recalcGlobals();

    MFillSprite fill;
    fill.newPreConstruction();
    fill.animation = 1;
    fill.x = 410;
    fill.y = 240;
    fill.scaleX = 6.56;
    fill.x_repeat = 6.839;
    fill.x_shift = 0.25;
    fill.y_shift = 0.5;
    // Neither the picture's offset nor the tint concerns a fill.
    fill.midX = 40;
    fill.midY = -20;
    fill.setTint(1);
    root.addChild(&fill);
    fill.recalcGlobals();
    // Binds a foreign vertex buffer and then empties the call log, so the checks below show that
    // render itself selects the sprite buffer, and the call counts belong to render alone.
    Context::bindVertexBuffer(Context::createVertexBuffer(nullptr, 4, 4));
    gpu.clearCalls();
    fill.render();

    EXPECT_EQ(Context::currentPROGRAMM, Context::D_FILL_PROGRAMM);
    EXPECT_EQ(Context::currentVB, Context::D_SPRITE_BUFFER);
    const std::vector<float>* block = gpu.uniformValues(Context::fillProgramm, Context::U_BLOCK);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->size(), 16u);
    // A picture with colour everywhere draws the whole quad.
    const std::vector<float> expected = {410, 240, 6.56f * 64, 32, 0, 1, 1, 0, 0, 0, 1, 1, 0.25f, 0.5f, 6.839f, 1};
    // Values 2 and 3 are half the drawn size: 6.56 x 64 = 419.84 for the 128-unit width, and 32
    // for the height of 64. The last four are the two shifts, then the two repeats.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i == 7) continue;  // read by no program
        EXPECT_NEAR((*block)[i], expected[i], 1e-4) << "value " << i;
    }
    // 6.56 x 128 units over 6.839 repetitions: each about 122.8 units wide.
    EXPECT_NEAR(2 * fill.w_Global / fill.x_repeat, 122.8, 0.05);
    EXPECT_EQ(gpu.uniformValues(Context::spriteTintProgramm, Context::U_FRAGMENT), nullptr);

    std::vector<std::string> binds, draws;
    for (const std::string& call : gpu.calls()) {
        if (call.rfind("bindTexture", 0) == 0) binds.push_back(call);
        if (call.rfind("drawTriangles", 0) == 0) draws.push_back(call);
    }
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_NE(binds[0].find(" repeat "), std::string::npos) << binds[0];
    EXPECT_EQ(draws, (std::vector<std::string>{"drawTriangles " + std::to_string(Context::spriteIndexBuffer) + " 0 2"}));
}
