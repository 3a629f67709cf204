#pragma once
// A rising bubble that wobbles and fades out.

#include "engine/MSprite.h"

namespace gameObjects {

class Bubble : public engine::MSprite {};

}  // namespace gameObjects
