#pragma once
// A coin thrown at the glove: it falls under gravity, and where it meets the glove it hurts the hand.

#include <cstdint>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class GorillaCoin : public engine::MSprite {
public:
    static constexpr double GRAVITY = 0.4;
    // Distance from the glove's point at which the coin strikes it.
    static constexpr double HIT_DISTANCE = 30;
    static constexpr double OFF_SCREEN_Y = 540;

    // ---- data fields

    // Hand pain added by a strike.
    int32_t pain = 0;

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<GorillaCoin>& b);

private:
    void strike();
};

}  // namespace gameObjects
