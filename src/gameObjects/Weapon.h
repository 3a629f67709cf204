#pragma once
// The weapon held by the glove, carrying the hitting points.

#include "gameObjects/ShopItem.h"

namespace gameObjects {

class Weapon : public ShopItem {};

}  // namespace gameObjects
