#pragma once
// Spawns a library object when its timeline calls it.

#include "engine/MMovieClip.h"

namespace gameObjects {

class Spawner : public engine::MMovieClip {};

}  // namespace gameObjects
