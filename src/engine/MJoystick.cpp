#include "engine/MJoystick.h"

#include <cmath>

#include "engine/system/Keys.h"
#include "engine/system/TouchPoint.h"

namespace engine {

using system::Keys;

namespace {

// An axis pulled to the threshold presses the key of its side and goes no further.
void pressPastThreshold(double& d, bool& lessKey, bool& moreKey) {
    if (d <= -MJoystick::KEY_THRESHOLD) {
        lessKey = true;
        d = -MJoystick::KEY_THRESHOLD;
    } else if (d >= MJoystick::KEY_THRESHOLD) {
        moreKey = true;
        d = MJoystick::KEY_THRESHOLD;
    }
}

}  // namespace

void MJoystick::newPreConstruction() {
    MButton::newPreConstruction();
    isKeysController = false;
    downed = false;
    angle = 0;
}

void MJoystick::constructor() {
    MButton::constructor();
    homeX_ = x;
    homeY_ = y;
}

void MJoystick::releaseDirectionKeys() {
    Keys::is_left = Keys::is_right = Keys::is_up = Keys::is_down = false;
}

void MJoystick::update() {
    MButton::update();
    // A stick the game has brightened or enlarged settles back slowly.
    if (alpha > 0.5) alpha -= 0.001;
    if (scale > 1) scale -= 0.01;

    if (!ownedTouch) {
        // A mouse press without a touch ends here too, so only touches move the stick.
        if (downed) {
            if (isKeysController) releaseDirectionKeys();
            downed = false;
        }
        xSpeed = (xSpeed + (homeX_ - x) / 4) * 0.6;
        ySpeed = (ySpeed + (homeY_ - y) / 4) * 0.6;
        return;
    }

    downed = true;
    double dx = ownedTouch->X - ownedTouch->startX;
    double dy = ownedTouch->Y - ownedTouch->startY;
    if (isKeysController) {
        releaseDirectionKeys();
        pressPastThreshold(dx, Keys::is_left, Keys::is_right);
        pressPastThreshold(dy, Keys::is_up, Keys::is_down);
    } else {
        angle = std::atan2(dy, dx);
        const double length = std::hypot(dx, dy);
        if (length > STICK_RADIUS) {
            dx *= STICK_RADIUS / length;
            dy *= STICK_RADIUS / length;
        }
    }
    x = homeX_ + dx;
    y = homeY_ + dy;
}

void MJoystick::onDown() {
    MButton::onDown();
    downed = true;
    xSpeed = ySpeed = 0;
}

void MJoystick::describe(system::ClassBuilder<MJoystick>& b) {
    b.field("isKeysController", &MJoystick::isKeysController);
}

}  // namespace engine
