#pragma once
// A pinata piece that swings on an angular spring around its pivot.

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Joint : public engine::MSprite {
public:
    // ---- data fields

    // Radians the piece may turn above and below its resting angle.
    double rLimit_up = 0;
    double rLimit_down = 0;

    // Added to the swing damping factor of 0.95.
    double springPower = 0;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Joint>& b);
};

}  // namespace gameObjects
