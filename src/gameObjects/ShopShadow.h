#pragma once
// An item's shadow, shown in the shop only.

#include "engine/MSprite.h"

namespace gameObjects {

class ShopShadow : public engine::MSprite {
public:
    void update() override;
};

}  // namespace gameObjects
