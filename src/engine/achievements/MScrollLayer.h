#pragma once
// A strip of content larger than the screen that follows the drag and springs back at its ends.

#include "engine/MSprite.h"

namespace engine::achievements {

class MScrollLayer : public MSprite {};

}  // namespace engine::achievements
