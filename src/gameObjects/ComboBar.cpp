#include "gameObjects/ComboBar.h"

#include <cmath>

#include "engine/Lib.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Sounder.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

using scenes::GameplayScene;

void ComboBar::onBeam() {
    if (comboDelay > 0) return;
    if (!container_) {
        if (!game.instance) return;
        container_ = dynamic_cast<engine::MSprite*>(engine::Lib::loadObject("comboBar"));
        if (!container_) return;
        bar_ = dynamic_cast<engine::MSprite*>(container_->getChildrenByNameRecursive("bar"));
        glow_ = container_->getChildrenByNameRecursive("glow");
        game.instance->addChild(container_);
    }
    if (bar_) bar_->ySpeed = -3;
    container_->xSpeed = -1;
}

void ComboBar::updateCombo() {
    if (comboDelay > 0) --comboDelay;
    if (!container_ || !bar_) return;
    if (bar_->y < TOP) {
        if (bar_->y <= COMBO_Y) {
            comboDelay = 100;
            bar_->ySpeed = 5;
            if (game.currentWeapon && game.instance) {
                engine::MDisplayObject* combo = engine::Lib::loadObject("combo_" + game.currentWeapon->name);
                combo->x = bar_->x_Global;
                combo->y = bar_->y_Global;
                game.instance->addChild(combo);
            }
            engine::achievements::AchievementButton::giveIt("NAIL");
            engine::sound::Sounder::snd(sound::SND_COMBO);
        }
        bar_->ySpeed += 0.35 + game.currentWeaponLvl * 0.01;
    }
    if (bar_->y > TOP) {
        bar_->y = TOP;
        bar_->ySpeed = -0.3 * std::abs(bar_->ySpeed);
        container_->ySpeed = bar_->ySpeed * -0.4;
    }
    container_->ySpeed += (341 - container_->y) / 5;
    container_->ySpeed *= 0.95;
    container_->xSpeed += (95 - container_->x) / 5;
    container_->xSpeed *= 0.95;
    if (glow_) glow_->scale = -(TOP - bar_->y) / 150;
}

void ComboBar::onHide() {
    if (container_) container_->remove();
    container_ = nullptr;
    bar_ = nullptr;
    glow_ = nullptr;
}

}  // namespace gameObjects
