#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects::scenes {

void GameplayScene::describe(engine::system::ClassBuilder<GameplayScene>& b) {
    b.staticMethod("startNewGameSafe",
                   [](const std::string*) {
                       startNewGameSafe();
                       return engine::system::Value();
                   })
        .staticMethod("continueGame", [](const std::string*) {
            continueGame();
            return engine::system::Value();
        });
}

}  // namespace gameObjects::scenes
