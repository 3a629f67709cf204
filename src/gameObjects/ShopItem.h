#pragma once
// Anything sold in the shop: a glove, a weapon or a container, with its stats and price.

#include "engine/MSprite.h"

namespace gameObjects {

class ShopItem : public engine::MSprite {};

}  // namespace gameObjects
