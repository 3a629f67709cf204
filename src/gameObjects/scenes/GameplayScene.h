#pragma once
// The scene in which the game is played; keeper of the game's running state.

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects::scenes {

class GameplayScene : public engine::MScene {
public:
    // The menu's new-game and continue buttons call these; play itself arrives with the gameplay scene.
    static void startNewGameSafe() {}
    static void continueGame() {}

    static void describe(engine::system::ClassBuilder<GameplayScene>& b);
};

}  // namespace gameObjects::scenes
