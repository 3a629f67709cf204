// The bees of the later levels.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>

#include "engine/Lib.h"

namespace gameObjects::scenes {

namespace {

// One bee for every five levels, topped up at tick 15 and then every three minutes.
constexpr int32_t BEE_LEVELS = 5;
constexpr int32_t BEE_PERIOD = 10800;
constexpr int32_t BEE_TICK = 15;

}  // namespace

using engine::Lib;

void GameplayScene::updateBees() {
    const size_t wanted = static_cast<size_t>(std::max(0, game.currentLevel / BEE_LEVELS));
    if (wanted == 0) return;
    std::erase_if(bees_, [this](engine::MDisplayObject* bee) { return bee->findParent<GameplayScene>() != this; });
    if (game.time % BEE_PERIOD != BEE_TICK || !handLayer) return;
    while (bees_.size() < wanted) {
        engine::MDisplayObject* bee = Lib::loadObject("bee");
        handLayer->addChild(bee);
        bees_.push_back(bee);
    }
}

}  // namespace gameObjects::scenes
