#pragma once
// A sprite that spins when the pinata loses health.

#include "engine/MSprite.h"

namespace gameObjects {

class Spinner : public engine::MSprite {};

}  // namespace gameObjects
