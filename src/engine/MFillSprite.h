#pragma once
// A quad covered with a repeated, continuously scrolling picture, for backgrounds.

#include "engine/MSprite.h"

namespace engine {

class MFillSprite : public MSprite {};

}  // namespace engine
