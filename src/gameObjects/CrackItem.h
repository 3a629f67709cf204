#pragma once
// A crack picture inside a pinata piece, shown as health falls.

#include "engine/MSprite.h"

namespace gameObjects {

class CrackItem : public engine::MSprite {};

}  // namespace gameObjects
