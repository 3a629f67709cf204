#pragma once
// A sprite that copies its parent's motion with a delay.

#include "engine/MSprite.h"

namespace gameObjects {

class Inhiriter : public engine::MSprite {};

}  // namespace gameObjects
