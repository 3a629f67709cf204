/*
 * Drives a scroll layer through stage ticks and checks where it goes, when it stops and what it
 * reports. The fixture puts three shelves in the layer, the layer in a scene and the scene on the
 * stage, so that MStage::updateGlobal moves them. Motion comes from two sources: scrollTo, which
 * glides to a target kept inside the content and calls back on arrival, and MStage::scrollX and
 * scrollY, a static velocity that outlives a single case. Loops whose cases move the layer
 * therefore put it back before the next case.
 */
#include "engine/achievements/MScrollLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "FakeHost.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/system/CallPath.h"
#include "engine/system/Helpers.h"
#include "engine/system/Keys.h"

using engine::MScene;
using engine::MSprite;
using engine::MStage;
using engine::achievements::MScrollLayer;
using engine::system::joinPath;

namespace {

class TestEngine : public engine::MEngine {
public:
    using MEngine::MEngine;
};

// The trophy room's shelf: the current scene > container (window 820 wide, content from -50 to 2080)
// holding shelves at x = 100, 900 and 1910.
class ScrollLayerTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    // Declared after host because members are built in this order and the engine takes the host in
    // its constructor.
    TestEngine engine{host};
    MScene scene;
    MScrollLayer layer;
    MSprite near, middle, far;
    int arrivals = 0;

    void SetUp() override {
        layer.name = "container";
        layer.fullArea = {-50, 0, 2130, 480};
        scene.addChild(&layer);
        // Only the first element spells out std::tuple: the list's type is deduced from it, and
        // the bare braces after it convert to that type.
        for (auto [shelf, name, x] : {std::tuple{&near, "near", 100.0}, {&middle, "middle", 900.0},
                                      {&far, "far", 1910.0}}) {
            shelf->name = name;
            shelf->x = x;
            shelf->y = 190;
            layer.addChild(shelf);
        }
        scene.recalcGlobalsRecursive();
        MStage::currentScene = &scene;
        engine::system::Keys::is_click = false;
    }
    // The stage's static pointer refers to a member of this fixture, so it must be cleared before
    // the scene is destroyed.
    void TearDown() override { MStage::currentScene = nullptr; }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) MStage::updateGlobal();
    }
    auto countArrival() {
        return [this] { ++arrivals; };
    }
};

}  // namespace

// A target is 410 (half the window) minus the shelf's x, clamped to 50 at the left end and 820 -
// 2080 = -1260 at the right. Near gives 310, cut to 50; middle gives -490 and stays; far gives
// -1500, cut to -1260.
TEST_F(ScrollLayerTest, ScrollToAimsAtTheScreenCentreKeptInsideTheContent) {
    struct Case {
        std::string child;
        double targetX;
    };
    // The shelves stand at y 190: 240 - 190 = 50 would show above the content, so y stays at its top.
    const Case cases[] = {{"near", 50}, {"middle", -490}, {"far", -1260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        layer.scrollTo(c.child);
        EXPECT_TRUE(layer.scrolling);
        EXPECT_DOUBLE_EQ(layer.targetX, c.targetX);
        EXPECT_DOUBLE_EQ(layer.targetY, 0);
        // scrollTo only sets the target; without a tick the layer has not moved.
        EXPECT_DOUBLE_EQ(layer.x, 0);
    }
}

TEST_F(ScrollLayerTest, GlideEndsWithinEightUnitsAndCallsBackOnce) {
    struct Case {
        const char* name;
        MSprite* child;
        double startX;
        bool instantly;
        double targetX;
    };
    // The second case already stands at its target: instantly backs off 30 units on each axis first.
    const Case cases[] = {{"far glide", &far, 0, false, -1260}, {"instant from the target", &near, 50, true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer.x = c.startX;
        layer.y = 0;
        MStage::scrollX = MStage::scrollY = 0;
        arrivals = 0;
        layer.scrollTo(c.child, countArrival(), c.instantly);
        if (c.instantly) {
            EXPECT_DOUBLE_EQ(layer.x, c.targetX - 30);
            EXPECT_DOUBLE_EQ(layer.y, -30);
        }
        int tick = 0;
        // The bound of 1000 ticks turns a glide that never arrives into a failed assertion instead
        // of an endless loop.
        while (arrivals == 0 && tick < 1000) {
            ticks(1);
            ++tick;
        }
        ASSERT_EQ(arrivals, 1);
        EXPECT_FALSE(layer.scrolling);
        EXPECT_GT(tick, 1);
        // The layer moves after its update, so its position at the arrival check is one step behind.
        EXPECT_LT(std::abs(layer.x - layer.xSpeed - c.targetX), 8);
        ticks(300);
        EXPECT_EQ(arrivals, 1);
        EXPECT_NEAR(layer.x, c.targetX, 8);
        // The content is exactly as high as the window, so 0 is the only y within bounds and the
        // tolerance is far tighter than the 8 units allowed on x.
        EXPECT_NEAR(layer.y, 0, 1e-6);
    }
}

TEST_F(ScrollLayerTest, ContentFlungPastAnEndIsDampedAndSpringsBack) {
    struct Case {
        const char* name;
        double startX;
        double fling;
        double end;
    };
    const Case cases[] = {{"left end", 0, 30, 50}, {"right end", -1200, -30, -1260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer.x = c.startX;
        MStage::scrollX = c.fling;
        bool pulledPast = false;
        for (int i = 0; i < 300; ++i) {
            // Sampled before the tick, because the damping depends on where the layer stood when
            // the tick began.
            const bool past = c.fling > 0 ? layer.x > c.end : layer.x < c.end;
            const double before = MStage::scrollX;
            ticks(1);
            if (past) {
                pulledPast = true;
                // The usual decay towards 0 comes first, then the factor: a velocity that decays
                // to 10 is left at 6.
                EXPECT_DOUBLE_EQ(MStage::scrollX, engine::system::stepTo(before, 0, MStage::SCROLL_DECAY) * 0.6);
            }
        }
        // Without this the damping check could be skipped on all 300 ticks and the case would
        // still pass.
        EXPECT_TRUE(pulledPast);
        EXPECT_NEAR(layer.x, c.end, 1e-6);
        EXPECT_DOUBLE_EQ(MStage::scrollX, 0);
    }
}

TEST_F(ScrollLayerTest, StoppingAGlideDropsItsCallback) {
    struct Case {
        const char* name;
        void (*stop)(MScrollLayer&);
    };
    const Case cases[] = {{"no target", [](MScrollLayer& l) { l.scrollTo(nullptr); }},
                          {"unknown child", [](MScrollLayer& l) { l.scrollTo("nobody"); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer.x = 0;
        arrivals = 0;
        layer.scrollTo(&middle, countArrival());
        ticks(5);
        c.stop(layer);
        EXPECT_FALSE(layer.scrolling);
        EXPECT_EQ(layer.xSpeed, 0);
        ticks(300);
        EXPECT_EQ(arrivals, 0);
        // A finished glide rests within 8 units of -490, so any x above -482 shows that it was cut
        // short.
        EXPECT_GT(layer.x, -490 + 8) << "the glide went on to the target";
    }
}

TEST_F(ScrollLayerTest, HiddenLayerNeitherMovesNorGlides) {
    layer.visible = false;
    scene.recalcGlobalsRecursive();
    // The request is still accepted while hidden: scrolling stays true, but neither the glide nor
    // the velocity of 12 moves the layer.
    layer.scrollTo(&far, countArrival());
    MStage::scrollX = 12;
    ticks(200);
    EXPECT_EQ(layer.x, 0);
    EXPECT_TRUE(layer.scrolling);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(ScrollLayerTest, ArrowOperationsReachTheSharedVelocityThroughACallPath) {
    struct Case {
        const char* operation;
        double scrollX;
        double scrollY;
    };
    const Case cases[] = {
        {"scrollLeft", 16, 0}, {"scrollRight", -16, 0}, {"scrollUp", 0, 16}, {"scrollDown", 0, -16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        MStage::scrollX = MStage::scrollY = 0;
        // The path goes from the stage to its current scene, then to the child that SetUp named
        // "container", and ends in the method to call. Left is positive because the content moves
        // right to show what lies on its left.
        engine::system::call(joinPath({"engine.MStage", "currentScene", "$container", c.operation}), nullptr);
        EXPECT_EQ(MStage::scrollX, c.scrollX);
        EXPECT_EQ(MStage::scrollY, c.scrollY);
    }
    EXPECT_TRUE(host.debugLines.empty());
}

TEST_F(ScrollLayerTest, OneArrowPressGlidesAbout419Units) {
    // From -500 the glide ends near -81, well short of the left end at 50, so no damping or spring
    // shortens the distance.
    layer.x = -500;
    layer.scrollLeft();
    ticks(100);
    EXPECT_NEAR(layer.x, -500 + 419, 8);
    EXPECT_EQ(MStage::scrollX, 0);
}
