#pragma once
// A sprite that spins when the pinata loses health.

#include <cstdint>

#include "engine/MSprite.h"

namespace gameObjects {

class Spinner : public engine::MSprite {
public:
    // Spin speeds above this show the fast frame.
    static constexpr double FAST = 0.3;

    void newPreConstruction() override;
    void update() override;

private:
    // The pinata's health on the previous tick; -1 before one was seen.
    int32_t lastHP_ = -1;
};

}  // namespace gameObjects
