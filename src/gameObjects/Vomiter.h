#pragma once
// A clip that replays its timeline at long random intervals while the pinata is left alone.

#include "engine/MMovieClip.h"

namespace gameObjects {

class Vomiter : public engine::MMovieClip {};

}  // namespace gameObjects
