/*
 * Tests how buttons take part in the mouse and keyboard handling: hit tests, press and release,
 * hover, hot keys, click actions and the highlight. Each test builds a small tree under a scene,
 * ticks it so that the buttons enter MButton's static list, and then feeds events through the
 * press, move and release helpers or onKeyDown. The hovered, pressed and clicked button are static
 * too, so SetUp clears what an earlier test left behind.
 */
#include "engine/EngineClasses.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

using engine::MButton;
using engine::MDisplayObject;
using engine::MDisplayObjectContainer;
using engine::MEngine;
using engine::MScene;
using engine::MStage;
using engine::system::ClassRegistry;

namespace {

// A button whose animation has a chosen number of frames.
struct FramesButton : MButton {
    int32_t frames = 0;
    int32_t totalFrames() const override { return frames; }
};

class ButtonTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to start each round with an empty scene and no
    // hovered button. The classes have to be registered before make can create the scene from the
    // registry.
    void SetUp() override {
        engine::registerEngineClasses();
        ClassRegistry::add<FramesButton, MButton>("test.FramesButton");
        MStage::reset();
        MButton::clearAllButtonsList();
        MButton::onSceneHide();
        scene = make<MScene>();
    }
    void TearDown() override { MStage::reset(); }

    template <class T>
    static T* make(const std::string& name = "") {
        auto* o = static_cast<T*>(ClassRegistry::get<T>()->create());
        o->newPreConstruction();
        o->name = name;
        return o;
    }
    template <class T = MButton>
    T* button(MDisplayObjectContainer* parent, double x, double y, const std::string& name = "") {
        T* b = make<T>(name);
        b->x = x;
        b->y = y;
        parent->addChild(b);
        return b;
    }
    // What the scene stage does every tick.
    void tick() {
        // The buttons enlist again during the update, so the list matches the current tree. A test
        // must therefore tick after building or changing the tree and before sending events.
        MButton::clearAllButtonsList();
        scene->updateInner();
    }
    static void pointAt(double x, double y) {
        MEngine::mouseX = x;
        MEngine::mouseY = y;
    }
    static void press(double x, double y) {
        pointAt(x, y);
        // The release is judged by its distance from this point, so it has to be set along with
        // the pointer.
        MStage::mouseDownX = x;
        MStage::mouseDownY = y;
        MButton::onMouseDown();
    }
    static void move(double x, double y) {
        pointAt(x, y);
        MButton::onMouseMove();
    }
    static void release(double x, double y) {
        pointAt(x, y);
        MButton::onMouseUp();
    }
    // The callback keeps a reference to the counter, which must live as long as the button can
    // still be clicked.
    static void countClicks(MButton* b, int& clicks) {
        b->clickCallback = [&clicks] { ++clicks; };
    }

    MScene* scene = nullptr;
};

TEST_F(ButtonTest, OverlappingPressGoesToTheButtonLaterInTheTree) {
    MButton* earlier = button(scene, 100, 100);
    MButton* later = button(scene, 120, 100);
    tick();

    EXPECT_EQ(MButton::buttonUnderMouse(), nullptr);
    // With the default half-width of 70, x = 110 lies in both buttons: one spans 30 to 170, the
    // other 50 to 190.
    press(110, 100);

    EXPECT_EQ(MButton::downedButton, later);
    EXPECT_EQ(MButton::overedButton, later);
    EXPECT_EQ(later->scale, MButton::PRESSED_SCALE);
    EXPECT_EQ(earlier->scale, 1);
    EXPECT_EQ(MButton::buttonUnderMouse(), later);
}

TEST_F(ButtonTest, HitTestIsInTheParentSpaceAndIgnoresTheButtonsOwnTransform) {
    auto* box = make<MDisplayObjectContainer>();
    box->x = 100;
    box->y = 50;
    box->scale = 2;
    scene->addChild(box);
    MButton* b = button(box, 10, 0);
    // The tripled scale and the quarter turn would move the edges if the hit test used them; the
    // cases expect the unscaled, unturned rectangle.
    b->scale = 3;
    b->r = std::numbers::pi / 2;
    tick();

    // Default rect: -70 < lx < 70, -26 < ly < 26, in the box's units.
    const struct {
        double lx, ly;
        bool hit;
    } cases[] = {{69, 0, true}, {71, 0, false}, {-69, 25, true}, {0, 27, false}, {70, 0, false}};
    for (const auto& c : cases) {
        // Turns box units into scene units: lx = 69 becomes 100 + 2 * (10 + 69) = 258. The edge
        // itself does not count, so lx = 70 misses.
        pointAt(100 + 2 * (10 + c.lx), 50 + 2 * c.ly);
        EXPECT_EQ(b->isHit(), c.hit) << c.lx << ", " << c.ly;
    }
}

TEST_F(ButtonTest, ReleaseClicksOnlyNearThePressWithoutHitTestingTheRelease) {
    // The limit is 36 on each axis separately and exclusive: (-35.9, 35.9) still clicks although
    // it is about 51 away in a straight line, while 36 on one axis does not.
    const struct {
        double dx, dy;
        int clicks;
    } cases[] = {{30, 0, 1}, {40, 0, 0}, {0, -30, 1}, {0, 40, 0}, {-35.9, 35.9, 1}, {36, 0, 0}};
    for (const auto& c : cases) {
        MButton* b = button(scene, 100, 100);
        // The small rectangle ends 10 units from the centre, so a release 30 away is outside the
        // button and still has to click.
        b->rect = {-10, -10, 20, 20};
        int clicks = 0;
        countClicks(b, clicks);
        tick();

        press(100, 100);
        move(100 + c.dx, 100 + c.dy);
        release(100 + c.dx, 100 + c.dy);

        EXPECT_EQ(clicks, c.clicks) << c.dx << ", " << c.dy;
        EXPECT_EQ(MButton::downedButton, nullptr);
        EXPECT_EQ(b->scale, 1);
        // Leaves the scene empty, so that the next case's button has no overlapping neighbour.
        b->detachFromParent();
    }
}

TEST_F(ButtonTest, RefusedHits) {
    enum Refusal { InvisibleParent, Disabled, FaderRuns };
    for (Refusal refusal : {InvisibleParent, Disabled, FaderRuns}) {
        SetUp();
        auto* box = make<MDisplayObjectContainer>();
        scene->addChild(box);
        MButton* b = button(box, 100, 100);
        b->hotKey = 13;
        int clicks = 0;
        countClicks(b, clicks);
        if (refusal == InvisibleParent) box->visible = false;
        if (refusal == Disabled) b->disable();
        tick();
        auto* fader = make<MDisplayObjectContainer>();
        // The fader starts after the tick, so the button is already listed and it is the fader
        // alone that refuses the hit.
        if (refusal == FaderRuns) MStage::currentFader = fader;

        press(100, 100);
        release(100, 100);
        MButton::onKeyDown(13);
        // A running fader blocks even a direct click, not just the mouse and key handling.
        if (refusal == FaderRuns) b->executeOnClick();

        EXPECT_FALSE(b->isHit()) << refusal;
        EXPECT_EQ(MButton::buttonUnderMouse(), nullptr) << refusal;
        EXPECT_EQ(MButton::overedButton, nullptr) << refusal;
        EXPECT_EQ(clicks, 0) << refusal;
        MStage::currentFader = nullptr;
    }
}

TEST_F(ButtonTest, HoverShowsTheSecondFrameOnlyForTwoFramesAndFadesTheTip) {
    for (int32_t frames : {2, 3}) {
        SetUp();
        auto* b = button<FramesButton>(scene, 100, 100);
        b->frames = frames;
        MDisplayObject* tip = make<MDisplayObject>("tip");
        b->addChild(tip);
        tip->linkNameToParent();
        tip->alpha = 0;
        tick();

        move(100, 100);
        EXPECT_EQ(MButton::overedButton, b);
        EXPECT_EQ(b->frame, frames == 2 ? 1 : 0) << frames;
        // The tip gains 0.1 per tick while hovered and loses 0.1 per tick afterwards: 0.3 after
        // three ticks, then 0.2 after one.
        for (int i = 0; i < 3; ++i) tick();
        EXPECT_NEAR(tip->alpha, 0.3, 1e-9);

        move(300, 100);
        EXPECT_EQ(MButton::overedButton, nullptr);
        EXPECT_EQ(b->frame, 0) << frames;
        tick();
        EXPECT_NEAR(tip->alpha, 0.2, 1e-9);
    }
}

TEST_F(ButtonTest, MovingOntoALaterOverlappingButtonLeavesTheEarlierOneHovered) {
    auto* earlier = button<FramesButton>(scene, 100, 100);
    auto* later = button<FramesButton>(scene, 150, 100);
    earlier->frames = later->frames = 2;
    tick();

    // The earlier button spans 30 to 170 and the later one 80 to 220, so x = 40 hits one and x =
    // 100 both.
    move(40, 100);
    ASSERT_EQ(MButton::overedButton, earlier);
    move(100, 100);

    EXPECT_EQ(MButton::overedButton, later);
    EXPECT_EQ(later->frame, 1);
    EXPECT_EQ(earlier->frame, 1);
    // Resets both buttons, although overedButton names just the later one by now.
    MButton::onSceneHide();
    EXPECT_EQ(earlier->frame, 0);
    EXPECT_EQ(later->frame, 0);
}

TEST_F(ButtonTest, HotKeyClicksTheLastDrawnEnabledButtonWithThatKey) {
    MButton* first = button(scene, 100, 100);
    MButton* hidden = button(scene, 100, 100);
    MButton* other = button(scene, 100, 100);
    // The hidden button comes later in the tree and would win the key if it were visible.
    first->hotKey = hidden->hotKey = 27;
    other->hotKey = 13;
    hidden->visible = false;
    int firstClicks = 0, hiddenClicks = 0, otherClicks = 0;
    countClicks(first, firstClicks);
    countClicks(hidden, hiddenClicks);
    countClicks(other, otherClicks);
    tick();

    MButton::onKeyDown(27);

    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, SetHotKeyTakesTheFirstCharacterAndRefusesEscape) {
    MButton* b = button(scene, 0, 0);
    b->setHotKey("s!");
    EXPECT_EQ(b->hotKey, 's');
    try {
        // Character 27 is Escape. The refusal sits in setHotKey; assigning the hotKey field
        // directly, as other tests do, bypasses it.
        b->setHotKey("\x1b");
        FAIL() << "escape accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Esc key reserved to close current scene (back) button");
    }
}

TEST_F(ButtonTest, ClickRunsTheCallbackThenTheCallPathWithTheButtonAsThis) {
    MButton* b = button(scene, 0, 0);
    // "this" in the path stands for the clicked button, so the path disables it. The callback
    // still sees it enabled, which proves the order.
    b->onClick = engine::system::joinPath({"this", "disable"});
    bool enabledInCallback = false;
    MButton* clickedInCallback = nullptr;
    b->clickCallback = [&] {
        enabledInCallback = b->enabled;
        clickedInCallback = MButton::clickedButton;
    };

    b->executeOnClick();

    EXPECT_TRUE(enabledInCallback);
    EXPECT_EQ(clickedInCallback, b);
    EXPECT_FALSE(b->enabled);
    EXPECT_EQ(MButton::clickedButton, nullptr);
}

TEST_F(ButtonTest, HighlightWobblesFor50TicksWithinTheSizeBoundAmplitude) {
    MButton* b = button(scene, 0, 0);
    MButton* off = button(scene, 0, 0);
    off->disable();
    tick();
    MButton::highlightAllButtons();

    double peak = 0;
    int ticks = 0;
    for (; ticks < 60; ++ticks) {
        tick();
        // Brings the angle into the range from -pi to pi, so that a full turn reads as 0 and a
        // small backward tilt is not measured as almost a full turn.
        const double r = std::remainder(b->r, 2 * std::numbers::pi);
        peak = std::max(peak, std::abs(r));
        if (r == 0) break;
    }
    // 0.32 * 128 / (140 + 52)
    EXPECT_LE(peak, 0.2134);
    // The wobble is sampled once per tick and may miss its exact crest, so the lower bound leaves
    // some room.
    EXPECT_GT(peak, 0.19);
    EXPECT_GE(ticks, 49);
    EXPECT_LE(ticks, 51);
    // A disabled button is left out of the highlight.
    EXPECT_EQ(off->r, 0);
}

}  // namespace
