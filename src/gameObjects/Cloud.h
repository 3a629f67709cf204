#pragma once
// A drifting background cloud that wraps around the screen.

#include "engine/MSprite.h"

namespace gameObjects {

class Cloud : public engine::MSprite {
public:
    void constructor() override;
    void update() override;
};

}  // namespace gameObjects
