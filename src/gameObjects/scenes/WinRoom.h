#pragma once
// The scene shown after the last pinata is destroyed.

#include "engine/MScene.h"

namespace gameObjects::scenes {

class WinRoom : public engine::MScene {};

}  // namespace gameObjects::scenes
