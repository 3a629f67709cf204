#pragma once
// A projectile that may carry a hitting point.

#include <cstdint>

#include "engine/MSprite.h"

namespace gameObjects {

class Bullet : public engine::MSprite {
public:
    static constexpr int32_t STAY_TICKS = 11;

    void newPreConstruction() override;
    void update() override;

private:
    int32_t ticks_ = 0;
};

}  // namespace gameObjects
