#pragma once
// The scene in which the game is played; keeper of the game's running state.

#include "engine/MScene.h"

namespace gameObjects::scenes {

class GameplayScene : public engine::MScene {};

}  // namespace gameObjects::scenes
