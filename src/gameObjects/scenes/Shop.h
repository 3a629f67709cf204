#pragma once
// The shop scene: item tabs, skill bars and the item panel.

#include "engine/MScene.h"

namespace gameObjects::scenes {

class Shop : public engine::MScene {};

}  // namespace gameObjects::scenes
