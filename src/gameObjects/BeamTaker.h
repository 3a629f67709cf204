#pragma once
// An invisible hit circle inside a pinata piece.

#include "engine/MSprite.h"

namespace gameObjects {

class BeamTaker : public engine::MSprite {};

}  // namespace gameObjects
