#include "gameObjects/BagHeawy.h"

#include <cmath>

#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

using scenes::GameplayScene;

void BagHeawy::update() {
    if (GameplayScene::isShown()) {
        const double w = std::sin(game.time) * 2;
        leftMovementLimit = 15 - C - w;
        rightMovementLimit = -15 + C + w;
        xSpeed += (C - x) / 8;
        xSpeed *= 0.7;
        GameplayScene::refreshBagsBounds();
    }
    Bag::update();
}

}  // namespace gameObjects
