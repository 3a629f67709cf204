/*
 * Reveals a crack once, running its call path and, unless muted, playing a sound with a star
 * effect; from then on the cracked flag turns further calls away.
 */
#include "gameObjects/CrackItem.h"

#include "engine/Lib.h"
#include "engine/sound/Sounder.h"
#include "engine/system/CallPath.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

void CrackItem::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    onCrack.clear();
    sound = 0;
    cracked = false;
}

void CrackItem::crack() {
    if (cracked) return;
    // Set before the call path runs, so a call that leads back here returns at once.
    cracked = true;
    if (!onCrack.empty()) engine::system::call(onCrack, this);
    // Muting drops only the sound and the star; the call path has run and the picture still
    // appears.
    if (!classState.noSound && sound != 0) {
        engine::sound::Sounder::snd(sound, 0.3);
        if (PlayField::shown()) PlayField::spawn(x_Global, y_Global, engine::Lib::loadObject("beam_star"));
    }
    visible = true;
}

void CrackItem::update() {
    // Copies the parent's tint every tick, so the crack changes colour along with its piece.
    if (auto* sprite = dynamic_cast<engine::MSprite*>(parent)) {
        tintR = sprite->tintR;
        tintG = sprite->tintG;
        tintB = sprite->tintB;
    }
}

void CrackItem::describe(engine::system::ClassBuilder<CrackItem>& b) {
    using T = CrackItem;
    b.field("onCrack", &T::onCrack).field("sound", &T::sound).method("crack", &T::crack);
    b.staticField(
        "noSound", [] { return engine::system::Value(classState.noSound); },
        [](const engine::system::Value& v) { classState.noSound = v.toBool(); });
}

}  // namespace gameObjects
