#pragma once
// A background figure that dances to the beat.

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Dancer : public engine::MSprite {
public:
    // ---- data fields

    // Amplitudes of x, y, rotation and squash.
    double xPow = 0;
    double yPow = 0;
    double rPow = 0;
    double sPow = 0;

    // Offset at which the figure waits off stage, and the ticks before it comes on.
    double hideX = 0;
    double hideY = 0;
    double hideDelay = 0;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Dancer>& b);
};

}  // namespace gameObjects
