#pragma once
// One piece of candy in flight; its value becomes gold when caught.

#include "engine/MSprite.h"

namespace gameObjects {

class Candy : public engine::MSprite {};

}  // namespace gameObjects
