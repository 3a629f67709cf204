#pragma once
// A rising bubble that wobbles and fades out.

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Bubble : public engine::MSprite {
public:
    // ---- data fields

    // Added to alpha every tick.
    double alphaSpeed = 0;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Bubble>& b);
};

}  // namespace gameObjects
