#pragma once
// The combo meter fed by combo weapons.

#include "engine/MSprite.h"

namespace gameObjects {

class ComboBar : public engine::MSprite {};

}  // namespace gameObjects
