/*
 * Removes the sprite on its first update during the gameplay scene.
 */
#include "gameObjects/ShopShadow.h"

#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

void ShopShadow::update() {
    if (scenes::GameplayScene::isShown()) remove();
}

}  // namespace gameObjects
