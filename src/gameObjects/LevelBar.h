#pragma once
// A bar whose width shows a value read through a call path.

#include "engine/MSprite.h"

namespace gameObjects {

class LevelBar : public engine::MSprite {};

}  // namespace gameObjects
