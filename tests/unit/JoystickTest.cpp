/*
 * Puts one joystick into a small scene, feeds it touches and steps the scene tick by tick to check
 * where the stick goes and which direction flags it sets. Touches, keys and the button list are
 * static, so the fixture clears them before each test. Without isKeysController the stick follows
 * the drag up to a radius of 40, and with it each axis is limited to 20 and drives Keys.
 */
#include "engine/EngineClasses.h"
#include "engine/MButton.h"
#include "engine/MJoystick.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Keys.h"
#include "engine/system/TouchPoint.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::MButton;
using engine::MJoystick;
using engine::MScene;
using engine::system::ClassRegistry;
using engine::system::Keys;
using engine::system::TouchPoint;

namespace {

// The stick's rest position. Touches begin exactly here, so a drag's offset from home equals the
// distance the finger moved.
constexpr double HOME_X = 100;
constexpr double HOME_Y = 300;

class JoystickTest : public ::testing::Test {
protected:
    // The classes have to be registered before the registry can create the scene and the stick.
    // The stick gets its position and its parent before constructorInner runs, and the tests
    // expect it to spring back to that position.
    void SetUp() override {
        engine::registerEngineClasses();
        engine::MStage::reset();
        TouchPoint::clear();
        Keys::resetAll();
        MButton::clearAllButtonsList();
        scene = static_cast<MScene*>(ClassRegistry::get<MScene>()->create());
        scene->newPreConstruction();
        stick = static_cast<MJoystick*>(ClassRegistry::get<MJoystick>()->create());
        stick->newPreConstruction();
        stick->x = HOME_X;
        stick->y = HOME_Y;
        scene->addChild(stick);
        scene->constructorInner();
    }
    // The touch made by drag names the stick as its target, so it must not be left for the next
    // test.
    void TearDown() override { TouchPoint::clear(); }

    void tick() {
        // Emptied before each update, so a tick starts without the buttons listed in the one
        // before.
        MButton::clearAllButtonsList();
        scene->updateInner();
    }
    // A touch on the stick, dragged by (dx, dy) and held for a tick.
    void drag(double dx, double dy) {
        TouchPoint::touchBegin(1, HOME_X, HOME_Y, stick);
        TouchPoint::touchMove(1, HOME_X + dx, HOME_Y + dy);
        tick();
    }

    MScene* scene = nullptr;
    MJoystick* stick = nullptr;
};

TEST_F(JoystickTest, StickDraggedFarSitsAtItsRadiusThenSpringsBack) {
    // The drag of 100 is cut to the radius of 40, so the stick stands at 140.
    drag(100, 0);

    EXPECT_TRUE(stick->downed);
    EXPECT_DOUBLE_EQ(stick->x, HOME_X + 40);
    EXPECT_DOUBLE_EQ(stick->y, HOME_Y);
    EXPECT_EQ(stick->angle, 0);
    // Holding the finger still must not let the stick creep back.
    tick();
    EXPECT_DOUBLE_EQ(stick->x, HOME_X + 40);

    TouchPoint::touchEnd(1);
    tick();
    EXPECT_FALSE(stick->downed);
    // Speed (0 + -40 / 4) * 0.6.
    EXPECT_DOUBLE_EQ(stick->x, HOME_X + 34);
    // By the same formula the next tick has speed (-6 - 34 / 4) * 0.6 = -8.7, so the stick gains
    // speed and needs a number of ticks to settle.
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_NEAR(stick->x, HOME_X, 0.01);
    EXPECT_NEAR(stick->xSpeed, 0, 0.01);
}

TEST_F(JoystickTest, StickKeepsTheDirectionOfTheDrag) {
    drag(-30, -30);
    // Left and up is -135 degrees, that is -3π/4, and atan(1) is π/4. The drag is about 42.4 long,
    // so it is cut to 40, which leaves 40 / √2 on each axis.
    EXPECT_DOUBLE_EQ(stick->angle, -3 * std::atan(1.0));
    EXPECT_NEAR(stick->x, HOME_X - 40 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(stick->y, HOME_Y - 40 / std::sqrt(2.0), 1e-9);
    EXPECT_FALSE(Keys::is_left || Keys::is_up);
}

TEST_F(JoystickTest, KeysControllerPressesTheDirectionsPastTheThreshold) {
    // The axes are limited one by one here: (-30, 25) becomes (-20, 20). A direction counts as
    // pressed when its axis reaches 20, so 20 presses and 19 does not.
    const struct {
        double dx, dy;
        bool left, right, up, down;
        double offX, offY;
    } cases[] = {
        {-30, 25, true, false, false, true, -20, 20},
        {20, -20, false, true, true, false, 20, -20},
        {19, -19, false, false, false, false, 19, -19},
    };
    for (const auto& c : cases) {
        // Run again for each row, so that every row starts with a new scene, a stick at home and
        // no keys pressed.
        SetUp();
        stick->isKeysController = true;
        drag(c.dx, c.dy);

        EXPECT_EQ(Keys::is_left, c.left) << c.dx << ", " << c.dy;
        EXPECT_EQ(Keys::is_right, c.right) << c.dx << ", " << c.dy;
        EXPECT_EQ(Keys::is_up, c.up) << c.dx << ", " << c.dy;
        EXPECT_EQ(Keys::is_down, c.down) << c.dx << ", " << c.dy;
        EXPECT_DOUBLE_EQ(stick->x, HOME_X + c.offX);
        EXPECT_DOUBLE_EQ(stick->y, HOME_Y + c.offY);

        // The release takes effect in the next tick, which has to clear all four directions.
        TouchPoint::touchEnd(1);
        tick();
        EXPECT_FALSE(Keys::is_left || Keys::is_right || Keys::is_up || Keys::is_down);
    }
}

}  // namespace
