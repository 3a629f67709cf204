#pragma once
// A textured node: one frame of an animation from the animation table, moved by its speeds.

#include "engine/MDisplayObjectContainer.h"

namespace engine {

class MSprite : public MDisplayObjectContainer {};

}  // namespace engine
