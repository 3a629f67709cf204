#pragma once
// A pinata piece that swings on an angular spring around its pivot.

#include "engine/MSprite.h"

namespace gameObjects {

class Joint : public engine::MSprite {};

}  // namespace gameObjects
