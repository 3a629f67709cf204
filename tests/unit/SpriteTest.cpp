/*
 * Runs one MSprite against a fake host and a recording device. The fixture turns two pictures into
 * animations 1 and 2 and hangs the sprite under a root container; each test then sets public
 * fields and reads back what the engine made of them. recalcGlobals works out just the derived
 * values, while updateInner runs a whole tick with frame step, children and speeds. The picture
 * table, the context and MT are reached through static members, so SetUp fills them anew for each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MSprite.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/headless/RecordingDevice.h"

using engine::MEngine;
using engine::MSprite;
using engine::system::MT;
using platform::StaticPictureSource;

namespace {

constexpr uint8_t OPAQUE[4] = {200, 100, 50, 255};

// Animation 1 has three frames, animation 2 one; both 64 x 32 units.
class SpriteTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    MEngine engine{host};
    platform::RecordingDevice gpu{820, 480};
    engine::MDisplayObjectContainer root;
    MSprite sprite;

    void SetUp() override {
        // Each name gets as many equal frames as its number says; the tests tell frames apart by
        // index or record, not by colour.
        for (auto [name, frames] : {std::pair{"Pic_walk", 3}, std::pair{"Pic_still", 1}}) {
            StaticPictureSource::Picture picture{{0, 0, 64, 32}, {}, {}};
            for (int i = 0; i < frames; ++i)
                picture.frames.push_back(StaticPictureSource::solidFrame(64, 32, 0, 0, OPAQUE));
            host.pictureSource.set(name, picture);
        }
        engine::reest::Reests::greest.fromXML(
            "<item><item cn=\"Pic_walk\" id=\"1\"/><item cn=\"Pic_still\" id=\"2\"/></item>");
        engine::reest::Reests::greest.initTextureRectangleData();
        engine::Context::init(gpu);
        MT::initAll();

        // The root's globals are worked out once here, so a test can call recalcGlobals on the
        // sprite alone and still have a parent standing at the origin.
        root.newPreConstruction();
        root.recalcGlobals();
        sprite.newPreConstruction();
        root.addChild(&sprite);
    }
};

}  // namespace

TEST_F(SpriteTest, FramesStepOncePerTickWhateverTheSpeed) {
    struct Case {
        double speed;
        std::vector<int> frames;  // after each tick
        double counter;           // after the last one
    };
    // The expected values agree with a counter that grows by the speed each tick and, once above
    // 1, gives up 1 for one frame. At 0.5 it goes 0.5, 1, then 1.5 steps and leaves 0.5. At 2 it
    // gains one more than it gives up, so it ends at 5 after five ticks. Below 0 it steps back and
    // gets 1 added.
    const Case cases[] = {
        {1, {0, 1, 2, 0, 1}, 1},
        {0.5, {0, 0, 1, 1, 2}, 0.5},
        {2, {1, 2, 0, 1, 2}, 5},
        {-1, {2, 1, 0, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("animSpeed " + std::to_string(c.speed));
        // Without this reset the next case would start from the frame and counter the last one
        // ended with.
        sprite.newPreConstruction();
        sprite.animation = 1;
        sprite.setAnimSpeed(c.speed);
        std::vector<int> frames;
        for (size_t tick = 0; tick < c.frames.size(); ++tick) {
            sprite.updateInner();
            frames.push_back(sprite.frame);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_DOUBLE_EQ(sprite.animCounter, c.counter);
    }
}

TEST_F(SpriteTest, ChangingTheAnimationResetsTheCounterButKeepsTheFrame) {
    sprite.animation = 1;
    sprite.frame = 1;
    EXPECT_EQ(sprite.totalFrames(), 3) << "known before the first global computation";
    sprite.recalcGlobals();
    ASSERT_EQ(sprite.totalFrames(), 3);
    EXPECT_EQ(sprite.currentPic, (*MT::getAnim(1))[1]);
    sprite.animCounter = 0.75;

    sprite.animation = 2;
    sprite.recalcGlobals();
    EXPECT_EQ(sprite.animCounter, 0);
    EXPECT_EQ(sprite.frame, 1);
    EXPECT_EQ(sprite.totalFrames(), 1);
    EXPECT_EQ(sprite.currentPic, MT::getAnim(2)->back()) << "a frame past the end shows the last one";
}

TEST_F(SpriteTest, ExtentsAreHalfTheFrameTimesScaleXAndScaleY) {
    struct Case {
        int animation;
        double scaleX, scaleY, scale;
        double w, h;
    };
    // Half of 64 x 32 is 32 x 16, so scaleX 2 and scaleY 0.5 give 64 and 8.
    const Case cases[] = {
        {1, 1, 1, 1, 32, 16},
        {1, 2, 0.5, 1, 64, 8},
        {1, 1, 1, 3, 32, 16},  // the inherited scale turns the quad, not the extents
        {0, 2, 2, 1, 0, 0},    // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("animation " + std::to_string(c.animation) + " scaleX " + std::to_string(c.scaleX));
        sprite.animation = c.animation;
        sprite.scaleX = c.scaleX;
        sprite.scaleY = c.scaleY;
        sprite.scale = c.scale;
        sprite.recalcGlobals();
        EXPECT_DOUBLE_EQ(sprite.w_Global, c.w);
        EXPECT_DOUBLE_EQ(sprite.h_Global, c.h);
    }
}

TEST_F(SpriteTest, SpeedsApplyAfterTheChildrenAndTurnsWrapOncePerTick) {
    MSprite child;
    child.newPreConstruction();
    child.x = 5;
    sprite.addChild(&child);
    sprite.xSpeed = 10;

    sprite.updateInner();
    EXPECT_EQ(sprite.x, 10);
    EXPECT_EQ(sprite.x_Global, 0) << "drawn where it stood before this tick's step";
    // 0 + 5: the child, too, was placed before the parent moved to 10.
    EXPECT_EQ(child.x_Global, 5);
    sprite.updateInner();
    EXPECT_EQ(sprite.x_Global, 10);
    EXPECT_EQ(child.x_Global, 15);

    struct Turn {
        double r, after;
    };
    // One turn at most is added or taken off per tick: 13 becomes about 6.72, which is still more
    // than a full turn. Exactly one turn already wraps to 0.
    for (const Turn& t : {Turn{-0.1, MEngine::PI2 - 0.1}, Turn{13, 13 - MEngine::PI2}, Turn{MEngine::PI2, 0}}) {
        sprite.r = t.r;
        sprite.updateInner();
        EXPECT_DOUBLE_EQ(sprite.r, t.after) << "r " << t.r;
    }
}
