#pragma once
// A projectile that may carry a hitting point.

#include "engine/MSprite.h"

namespace gameObjects {

class Bullet : public engine::MSprite {};

}  // namespace gameObjects
