#include "gameObjects/Shooter.h"

#include "engine/sound/Sounder.h"
#include "engine/system/Keys.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Hand.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

void Shooter::newPreConstruction() {
    Spawner::newPreConstruction();
    reload = 0;
    shotSound = 0;
    wait_ = 0;
}

void Shooter::update() {
    Spawner::update();
    if (wait_ > 0) --wait_;
    // A gun in the shop, in a spasm, in a released hand or while the other hand drags the bag stays quiet.
    const Hand* glove = game.currentGlowe;
    if (!PlayField::shown() || game.isSpasm || !engine::system::Keys::is_click || wait_ > 0 ||
        (glove && glove->hidding))
        return;
    recalcGlobals();
    spawn();
    if (shotSound != 0) engine::sound::Sounder::snd(shotSound, 0.6);
    wait_ = reload;
}

void Shooter::describe(engine::system::ClassBuilder<Shooter>& b) {
    using T = Shooter;
    b.field("reload", &T::reload).field("shotSound", &T::shotSound);
}

}  // namespace gameObjects
