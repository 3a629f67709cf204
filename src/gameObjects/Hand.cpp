/*
 * Moves the glove to the pointer, leans it by its horizontal place and runs down the heal potion.
 * The potion is class-wide: heal() fills it and update() takes one off per tick. Everything stands
 * still while no play field is shown or during a spasm, whereas hidding stops just the movement
 * and lets the potion run on. forceback() and forcefront() push tiltSpeed, which later updates
 * turn into lean.
 */
#include "gameObjects/Hand.h"

#include <algorithm>
#include <cmath>

#include "Dance.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/system/Random.h"
#include "gameObjects/GameState.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

using engine::MButton;
using engine::system::Random;

namespace {

bool isWeaponButton(const MButton* b) { return b && b->name == "weaponBtn"; }

// Tints the node and every sprite under it, walking the tree in place (the pulse runs every 20 ticks).
void tintTree(engine::MDisplayObject* node, double value) {
    if (auto* sprite = dynamic_cast<engine::MSprite*>(node)) sprite->setTint(value);
    if (engine::MDisplayObjectContainer* box = node->asContainer())
        for (engine::MDisplayObject* c : box->childrens) tintTree(c, value);
}

}  // namespace

void Hand::newPreConstruction() {
    ShopItem::newPreConstruction();
    hidding = false;
    tilt = tiltSpeed = 0;
}

void Hand::destructor() {
    // Coins read this pointer every tick, so it must not outlive the glove; the test leaves
    // another glove's entry alone.
    if (game.currentGlowe == this) game.currentGlowe = nullptr;
}

void Hand::tintParts(double value) {
    for (const char* part : {"back", "front"})
        if (engine::MDisplayObject* box = getChildrenByName(part)) tintTree(box, value);
}

void Hand::update() {
    if (!PlayField::shown() || game.isSpasm) return;
    if (classState.healPotion > 0) {
        --classState.healPotion;
        if (classState.healPotion == 0) {
            tintParts(0);
        } else if (classState.healPotion % 20 == 11) {
            // Reached on one tick in 20: after heal() sets 25220, the first pulse comes nine ticks
            // later at 25211. The tint written with it stays between 0 and 0.2.
            engine::MDisplayObject* particle = engine::Lib::loadObject("healParticle");
            particle->x = x_Global + Random::next() * 60 - 30;
            particle->y = y_Global + Random::next() * 60 - 30;
            PlayField::shown()->addOnTop(particle);
            tintParts(std::sin(classState.healPotion / 3.0) * 0.1 + 0.1);
        }
    }
    if (hidding) return;
    if (isWeaponButton(MButton::overedButton) || isWeaponButton(MButton::downedButton)) {
        x = 630;
        y = 340;
    } else {
        x = std::max(0.0, engine::MEngine::mouseX);
        y = engine::MEngine::mouseY;
    }
    y += Dance::classState.danceY;
    // A damped spring toward (x - 410) / 535: at x 630 the goal is 0.411, so from rest the speed
    // becomes 0.411 / 5 * 0.65 = 0.053. r takes tilt before that speed is added, so the drawn lean
    // trails by a tick.
    tiltSpeed += ((x - 410) / 535 - tilt) / 5;
    tiltSpeed *= 0.65;
    r = tilt;
    tilt += tiltSpeed;
}

void Hand::forceback() {
    if (PlayField::shown()) tiltSpeed += 0.2;
}

void Hand::forcefront() {
    if (PlayField::shown()) tiltSpeed -= 0.1;
}

void Hand::describe(engine::system::ClassBuilder<Hand>& b) {
    using T = Hand;
    b.field("hidding", &T::hidding)
        .method("forceback", &T::forceback)
        .method("forcefront", &T::forcefront)
        .staticMethod("heal", heal)
        .staticField(
            "healPotion", [] { return engine::system::Value(classState.healPotion); },
            [](const engine::system::Value& v) { classState.healPotion = v.toInt(); });
}

}  // namespace gameObjects
