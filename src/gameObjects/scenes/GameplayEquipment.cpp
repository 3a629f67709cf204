// The equipped glove, weapon and container taken into the scene.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>
#include <string>

#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/GameplaySceneParts.h"

namespace gameObjects::scenes {

using parts::DEFAULT_BAG_X;
using parts::savedName;

using engine::Lib;
using engine::MEngine;
using engine::system::Settings;
using engine::system::Value;

// Safe to repeat: the weapon is reloaded only when its library name changes, and attached only
// when it has no parent. After showGlove swaps the glove, this has to run again to put the
// detached weapon on the new one.
void GameplayScene::loadWeapon() {
    const std::string name = savedName("current_weapon", "def_weapon");
    classState.ownedWeaponLevel = ShopCatalogue::getVeaponLevelIHave(name);
    // -1 means no level was chosen, so the owned level is used.
    int32_t selected = Settings::read("currentWeaponLvl", Value(-1)).toInt();
    if (selected == -1) selected = classState.ownedWeaponLevel;
    game.currentWeaponLvl = selected;
    if (game.instance && game.instance->weaponBtn) game.instance->weaponBtn->visible = classState.ownedWeaponLevel > 1;
    // Level 1 carries no number: def_weapon at level 1, def_weapon3 at level 3.
    const std::string libName = selected > 1 ? name + std::to_string(selected) : name;
    if (!game.currentWeapon || game.currentWeapon->name != libName) {
        if (game.currentWeapon) game.currentWeapon->remove();
        game.currentWeapon = Lib::load<Weapon>(libName);
        if (!game.currentWeapon) return;
        game.currentWeapon->name = libName;
        game.currentWeapon->x = 0;
        game.currentWeapon->y = 0;
    }
    // Without a glove the weapon stays loaded but unattached until a later call finds one.
    if (!game.currentWeapon->parent && game.currentGlowe) {
        auto* holder = game.currentGlowe->find<engine::MDisplayObjectContainer>("weaponC");
        (holder ? holder : game.currentGlowe)->addChild(game.currentWeapon);
    }
}

void GameplayScene::changeWeaponLevel() {
    if (game.pinata) game.pinata->beamDelay = 20;
    // Steps down and wraps round: with level 3 owned, the choice goes 3, 2, 1, 3.
    int32_t selected = game.currentWeaponLvl - 1;
    if (selected < 1) selected = classState.ownedWeaponLevel;
    if (game.currentGlowe) splash(game.currentGlowe->x + 30, game.currentGlowe->y - 80);
    // Must be written before loadWeapon, which reads the choice back from the settings.
    Settings::write("currentWeaponLvl", Value(selected));
    loadWeapon();
    if (game.currentGlowe) game.currentGlowe->forceback();
}

void GameplayScene::showGlove() {
    const std::string name = savedName("current_glowe", "def_glowe");
    if (!game.currentGlowe || game.currentGlowe->name != name) {
        // Taken off first so that removing the old glove does not take the weapon along;
        // game.currentWeapon stays set for the next loadWeapon.
        if (game.currentWeapon && game.currentWeapon->parent) game.currentWeapon->detachFromParent();
        if (game.currentGlowe) game.currentGlowe->remove();
        game.currentGlowe = Lib::load<Hand>(name);
        if (game.currentGlowe) {
            game.currentGlowe->name = name;
            if (handLayer) handLayer->addChild(game.currentGlowe);
        }
    }
    if (game.currentGlowe) {
        game.currentGlowe->x = MEngine::mouseX;
        game.currentGlowe->y = MEngine::mouseY;
    }
}

void GameplayScene::showBag() {
    const std::string name = savedName("current_bag", "def_bag");
    if (game.currentBag && game.currentBag->name == name) return;
    if (game.currentBag) game.currentBag->remove();
    game.currentBag = Lib::load<Bag>(name);
    if (!game.currentBag) return;
    Bag* bag = game.currentBag;
    bag->name = name;
    bag->x = std::min(engine::MEngine::W, Settings::read("bagX", Value(DEFAULT_BAG_X)).toNumber());
    // Rests the bottom of bagRect on the screen's lower edge: a rect at -40 with height 100 puts y
    // at H - 60.
    bag->y = engine::MEngine::H - (bag->bagRect.y + bag->bagRect.height);
    if (leftHand) {
        // The hand takes the saved place first, because the clamp works on the hand and writes the
        // result back to the container.
        leftHand->x = bag->x;
        validateBagPosition(0);
    }
    if (!handLayer) return;
    handLayer->addChildAt(bag, 0);
    if (bag->front) {
        // On the hand layer the front does not inherit the container's y, so it is added here. The
        // early return for an unchanged name keeps it from being added twice. Indexes 0 and 1 keep
        // the front just above the container and below the layer's other children.
        bag->front->y += bag->y;
        handLayer->addChildAt(bag->front, 1);
    }
}

}  // namespace gameObjects::scenes
