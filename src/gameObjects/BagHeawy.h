#pragma once
// The heavy container that stays in the middle of the screen.

#include "gameObjects/Bag.h"

namespace gameObjects {

class BagHeawy : public Bag {};

}  // namespace gameObjects
