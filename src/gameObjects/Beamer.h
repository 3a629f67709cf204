#pragma once
// An invisible hitting point on a weapon's striking part.

#include "engine/MSprite.h"

namespace gameObjects {

class Beamer : public engine::MSprite {};

}  // namespace gameObjects
