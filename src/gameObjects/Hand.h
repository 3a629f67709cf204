#pragma once
// The glove that follows the pointer and holds the weapon.

#include "gameObjects/ShopItem.h"

namespace gameObjects {

class Hand : public ShopItem {};

}  // namespace gameObjects
