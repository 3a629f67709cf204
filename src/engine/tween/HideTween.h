#pragma once
// Fades and shrinks the object it holds to nothing, then removes it.

#include <cstdint>

#include "engine/MDisplayObjectContainer.h"

namespace engine::tween {

class HideTween : public MDisplayObjectContainer {
public:
    // After delay ticks, fades and shrinks object over len ticks, then disposes it. The tween takes the
    // object's place in its parent and owns it from the start; a button stops reacting at once.
    static void hideIt(MDisplayObject* object, double len = 20, int32_t delay = 0);

    void newPreConstruction() override;
    void update() override;

private:
    int32_t delay_ = 0;
    double speed_ = 0;
};

}  // namespace engine::tween
