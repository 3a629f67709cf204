#pragma once
// A falling particle, such as a coin, removed below the screen.

#include "engine/MSprite.h"

namespace gameObjects {

class Particle : public engine::MSprite {
public:
    void update() override;
};

}  // namespace gameObjects
