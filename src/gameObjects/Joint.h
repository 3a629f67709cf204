#pragma once
// A pinata piece that swings on an angular spring around its pivot.

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Joint : public engine::MSprite {
public:
    static constexpr double UNKNOWN = -100000;

    // ---- data fields

    // Radians the piece may turn above and below its resting angle.
    double rLimit_up = 0;
    double rLimit_down = 0;
    // Added to the swing damping factor of 0.95.
    double springPower = 0;

    // ---- swing state
    double baseR = 0;
    double R = 0;
    double angularSpeed = 0;
    double damping = 0.95;
    double upLimit = 0;
    double downLimit = 0;
    // UNKNOWN until the first swing step.
    double prevX = UNKNOWN;
    double prevY = 0;

    // Spreads a hit's swing impulse over this joint and every joint above it.
    void beam(double pow, double xGlobal, double yGlobal, double xS, double yS);
    void forceReact() { angularSpeed += 0.1; }
    void forceReactRev() { angularSpeed -= 0.1; }

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Joint>& b);

protected:
    // Takes the resting angle and the limits from the current rotation and data.
    void setupJoint();
    // One step of the angular spring; the rotation follows R.
    void swing();
};

}  // namespace gameObjects
