#pragma once
// A background figure that dances to the beat.

#include "engine/MSprite.h"

namespace gameObjects {

class Dancer : public engine::MSprite {};

}  // namespace gameObjects
