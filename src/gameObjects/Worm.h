#pragma once
// A creature that sticks to the pinata's surface and bites it.

#include "gameObjects/PinataBlock.h"

namespace gameObjects {

class Worm : public PinataBlock {};

}  // namespace gameObjects
