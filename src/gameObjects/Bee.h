#pragma once
// A bee that roams the screen and stings the glove.

#include "engine/MSprite.h"

namespace gameObjects {

class Bee : public engine::MSprite {};

}  // namespace gameObjects
