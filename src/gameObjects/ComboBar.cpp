#include "gameObjects/ComboBar.h"

#include <cmath>

#include "engine/Lib.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Sounder.h"
#include "gameObjects/GameState.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/Weapon.h"

namespace gameObjects {

void ComboBar::onBeam() {
    if (state.comboDelay > 0) return;
    if (!state.container) {
        if (!PlayField::running()) return;
        state.container = engine::Lib::load<engine::MSprite>("comboBar");
        if (!state.container) return;
        state.bar = state.container->find<engine::MSprite>("bar");
        state.glow = state.container->getChildrenByNameRecursive("glow");
        PlayField::running()->addOnTop(state.container);
    }
    if (state.bar) state.bar->ySpeed = -3;
    state.container->xSpeed = -1;
}

void ComboBar::updateCombo() {
    if (state.comboDelay > 0) --state.comboDelay;
    if (!state.container || !state.bar) return;
    if (state.bar->y < TOP) {
        if (state.bar->y <= COMBO_Y) {
            state.comboDelay = 100;
            state.bar->ySpeed = 5;
            if (game.currentWeapon && PlayField::running()) {
                engine::MDisplayObject* combo = engine::Lib::loadObject("combo_" + game.currentWeapon->name);
                combo->x = state.bar->x_Global;
                combo->y = state.bar->y_Global;
                PlayField::running()->addOnTop(combo);
            }
            engine::achievements::AchievementButton::giveIt("NAIL");
            engine::sound::Sounder::snd(sound::SND_COMBO);
        }
        state.bar->ySpeed += 0.35 + game.currentWeaponLvl * 0.01;
    }
    if (state.bar->y > TOP) {
        state.bar->y = TOP;
        state.bar->ySpeed = -0.3 * std::abs(state.bar->ySpeed);
        state.container->ySpeed = state.bar->ySpeed * -0.4;
    }
    state.container->ySpeed += (341 - state.container->y) / 5;
    state.container->ySpeed *= 0.95;
    state.container->xSpeed += (95 - state.container->x) / 5;
    state.container->xSpeed *= 0.95;
    if (state.glow) state.glow->scale = -(TOP - state.bar->y) / 150;
}

void ComboBar::onHide() {
    if (state.container) state.container->remove();
    state.container = nullptr;
    state.bar = nullptr;
    state.glow = nullptr;
}

}  // namespace gameObjects
