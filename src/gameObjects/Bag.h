#pragma once
// The container at the bottom of the screen that catches candy and caps the gold.

#include "gameObjects/ShopItem.h"

namespace gameObjects {

class Bag : public ShopItem {};

}  // namespace gameObjects
