/*
 * Rewrites the money text only when the gold differs from the value last shown, so unchanged ticks
 * leave the text alone.
 */
#include "gameObjects/GoldCounter.h"

#include "engine/system/Helpers.h"
#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

void GoldCounter::newPreConstruction() {
    engine::MTextField::newPreConstruction();
    shown_ = INT32_MIN;
}

void GoldCounter::update() {
    if (scenes::GameplayScene::gold == shown_) return;
    shown_ = scenes::GameplayScene::gold;
    setText(engine::system::formatPoints(shown_));
}

}  // namespace gameObjects
