#pragma once
// A button that follows the finger that touched it, as an analogue stick or as four direction keys.

#include "engine/MButton.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MJoystick : public MButton {
public:
    // How far the stick leans out of its home position.
    static constexpr double STICK_RADIUS = 40;
    // How far the keys controller leans, and how far the finger must move to press a direction.
    static constexpr double KEY_THRESHOLD = 20;

    // ---- data fields

    // Drives the four direction keys instead of acting as a stick.
    bool isKeysController = false;

    // Held by a touch since the last tick.
    bool downed = false;
    // Direction of the finger from where it went down, in radians; kept by the stick only.
    double angle = 0;

    void newPreConstruction() override;
    // Takes the position it springs back to.
    void constructor() override;
    void update() override;
    void onDown() override;

    static void describe(system::ClassBuilder<MJoystick>& b);

private:
    void releaseDirectionKeys();

    double homeX_ = 0;
    double homeY_ = 0;
};

}  // namespace engine
