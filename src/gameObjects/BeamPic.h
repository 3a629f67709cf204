#pragma once
// A hit effect that stays nearly upright.

#include "engine/MMovieClip.h"

namespace gameObjects {

class BeamPic : public engine::MMovieClip {};

}  // namespace gameObjects
