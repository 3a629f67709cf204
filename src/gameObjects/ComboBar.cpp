/*
 * Runs a meter whose bar jumps with each combo hit and falls back under gravity, so only quick
 * successive hits carry it up to COMBO_Y. onBeam loads the meter on the first hit and gives the
 * bar its lift; updateCombo moves it, fires the combo and settles the frame; onHide drops it all.
 * Smaller y is higher.
 */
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
    // Hits during the 100 ticks after a combo do not lift the bar.
    if (classState.comboDelay > 0) return;
    if (!classState.container) {
        if (!PlayField::running()) return;
        classState.container = engine::Lib::load<engine::MSprite>("comboBar");
        if (!classState.container) return;
        classState.bar = classState.container->find<engine::MSprite>("bar");
        classState.glow = classState.container->getChildrenByNameRecursive("glow");
        PlayField::running()->addOnTop(classState.container);
    }
    if (classState.bar) classState.bar->ySpeed = -3;
    classState.container->xSpeed = -1;
}

void ComboBar::updateCombo() {
    if (classState.comboDelay > 0) --classState.comboDelay;
    if (!classState.container || !classState.bar) return;
    if (classState.bar->y < TOP) {
        if (classState.bar->y <= COMBO_Y) {
            classState.comboDelay = 100;
            // Throws the bar downwards, so that it leaves the trigger height at once.
            classState.bar->ySpeed = 5;
            if (game.currentWeapon && PlayField::running()) {
                engine::MDisplayObject* combo = engine::Lib::loadObject("combo_" + game.currentWeapon->name);
                combo->x = classState.bar->x_Global;
                combo->y = classState.bar->y_Global;
                PlayField::running()->addOnTop(combo);
            }
            engine::achievements::AchievementButton::giveIt("NAIL");
            engine::sound::Sounder::snd(sound::SND_COMBO);
        }
        // The pull grows with the weapon's level, 0.35 at level 0 and 0.45 at level 10, so higher
        // levels need faster hits.
        classState.bar->ySpeed += 0.35 + game.currentWeaponLvl * 0.01;
    }
    if (classState.bar->y > TOP) {
        classState.bar->y = TOP;
        // Landing at speed 5 rebounds at -1.5 and knocks the frame down at 0.6.
        classState.bar->ySpeed = -0.3 * std::abs(classState.bar->ySpeed);
        classState.container->ySpeed = classState.bar->ySpeed * -0.4;
    }
    // A damped spring draws the frame back to its resting place at (95, 341) after each knock.
    classState.container->ySpeed += (341 - classState.container->y) / 5;
    classState.container->ySpeed *= 0.95;
    classState.container->xSpeed += (95 - classState.container->x) / 5;
    classState.container->xSpeed *= 0.95;
    // Goes from 0 at rest to -(92 + 103) / 150 = -1.3 at COMBO_Y.
    if (classState.glow) classState.glow->scale = -(TOP - classState.bar->y) / 150;
}

void ComboBar::onHide() {
    if (classState.container) classState.container->remove();
    // The pointers are cleared with the removal, so the next hit loads a new meter.
    classState.container = nullptr;
    classState.bar = nullptr;
    classState.glow = nullptr;
}

}  // namespace gameObjects
