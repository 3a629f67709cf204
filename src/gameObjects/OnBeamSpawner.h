#pragma once
// A spawner that gets a chance to spawn at every hit on the pinata.

#include "gameObjects/Spawner.h"

namespace gameObjects {

class OnBeamSpawner : public Spawner {};

}  // namespace gameObjects
