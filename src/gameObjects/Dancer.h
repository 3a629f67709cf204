#pragma once
// A background figure that dances to the beat.

#include <cstdint>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

class DanceRythm;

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

    // ---- state

    // 1 off stage, 0 on stage.
    double hidePhase = 1;
    int32_t hideCounter = 0;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Dancer>& b);

private:
    void chooseRythms();
    void dance();
    void rest();

    DanceRythm* rythms_[4] = {};
    double dir_[4] = {};
    double base_[4] = {};
    double baseR_ = 0;
};

}  // namespace gameObjects
