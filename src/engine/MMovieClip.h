#pragma once
// A sprite that plays a keyframe timeline written in the library data.

#include "engine/MSprite.h"

namespace engine {

class MMovieClip : public MSprite {};

}  // namespace engine
