#pragma once
// One piece of candy in flight; its value becomes gold when caught.

#include <cstdint>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Candy : public engine::MSprite {
public:
    // ---- data fields

    // Gold added when caught.
    int32_t value = 1;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Candy>& b);
};

}  // namespace gameObjects
