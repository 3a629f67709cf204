#include "gameObjects/Economy.h"

#include <algorithm>

#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

using scenes::GameplayScene;

void Economy::earn(int32_t amount) {
    GameplayScene::gold += amount;
    if (GameplayScene::gold > GameplayScene::bagVol) GameplayScene::gold = GameplayScene::bagVol;
}

bool Economy::spend(int32_t price) {
    if (price < 0 || price > GameplayScene::gold) return false;
    GameplayScene::gold -= price;
    return true;
}

void Economy::spill(int32_t parts) {
    GameplayScene::gold = static_cast<int32_t>(GameplayScene::gold - GameplayScene::gold / static_cast<double>(parts));
}

void Economy::spillAll() { GameplayScene::gold = 0; }

void Economy::set(int32_t gold) { GameplayScene::gold = std::max(0, gold); }

}  // namespace gameObjects
