#pragma once
// The first scene: a dancing pinata and the menu buttons.

#include "engine/MScene.h"

namespace gameObjects::scenes {

class MainMenu : public engine::MScene {};

}  // namespace gameObjects::scenes
