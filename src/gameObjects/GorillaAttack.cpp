/*
 * Counts down while the owning pinata can fight, then shakes the screen and launches library
 * objects at the glove's current position. `update` asks `canAttack` first, and `attack` relies on
 * that for a non-null glove. `throwAt` works out the launch speeds, after which the thrown object
 * moves on its own and is not steered.
 */
#include "gameObjects/GorillaAttack.h"

#include <algorithm>

#include "Dance.h"
#include "engine/Lib.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Random.h"
#include "gameObjects/GameState.h"
#include "gameObjects/GorillaCoin.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

using engine::system::Random;

namespace {

constexpr double SPREAD_WIDTH = 60;
// Each later throw of one attack arrives a little later, so the coins come one after another.
constexpr int32_t THROW_STAGGER = 5;

}  // namespace

void GorillaAttack::newPreConstruction() {
    engine::MDisplayObject::newPreConstruction();
    delay = 0;
    object.clear();
    count = 1;
    spread = 0;
    flight = 30;
    shake = 0;
    counter = 0;
}

void GorillaAttack::constructor() { counter = delay; }

bool GorillaAttack::canAttack(const Pinata* owner) const {
    const PlayField* field = PlayField::shown();
    if (!owner || !field || game.pinata != owner || owner->curHP <= 0) return false;
    if (Dance::classState.danceIsGoing || game.isSpasm || !game.currentGlowe) return false;
    const engine::MDisplayObjectContainer* layer = field->layer(PlayField::Layer::pinata);
    // While the layer's x is still above `ARRIVED_X`, the pinata is on its way in and holds its
    // attack.
    return layer && layer->x <= ARRIVED_X;
}

void GorillaAttack::update() {
    // The countdown pauses here instead of restarting, so a dance or spasm only postpones the
    // attack.
    if (!canAttack(findParent<Pinata>())) return;
    if (--counter > 0) return;
    counter = delay;
    attack();
}

void GorillaAttack::attack() {
    PlayField::tryas(shake);
    engine::sound::Sounder::snd(sound::SND_CHEST_THUMP);
    const Hand* glove = game.currentGlowe;
    for (int32_t i = 0; i < count; ++i) {
        // Three throws at a spread of 1 land at -30, 0 and 30. A single throw goes straight at the
        // glove, which also avoids dividing by zero.
        const double offset = count > 1 ? (static_cast<double>(i) / (count - 1) - 0.5) * spread * SPREAD_WIDTH : 0;
        // A flight of 30 gives 30, 35 and 40 ticks.
        throwAt(glove->x_Global + offset, glove->y_Global, flight + i * THROW_STAGGER);
    }
    engine::sound::Sounder::snd(sound::SND_COIN_THROW, 0.5);
}

void GorillaAttack::throwAt(double targetX, double targetY, int32_t ticks) {
    engine::MDisplayObject* thrown = engine::Lib::loadObject(object);
    if (!thrown) return;
    // At least one tick, since n divides below.
    const double n = std::max(1, ticks);
    if (auto* sprite = dynamic_cast<engine::MSprite*>(thrown)) {
        // A fall whose speed grows by the coin's gravity before each step covers
        // n * ySpeed + g * n (n + 1) / 2 in n ticks.
        const double g = dynamic_cast<GorillaCoin*>(thrown) ? GorillaCoin::GRAVITY : 0;
        sprite->xSpeed = (targetX - x_Global) / n;
        // Solves that sum for the starting speed: without gravity, 90 units down in 30 ticks needs
        // 3 per tick; gravity lowers it, often into an upward throw.
        sprite->ySpeed = (targetY - y_Global - g * n * (n + 1) / 2) / n;
        sprite->rSpeed = (Random::next() - 0.5) * 0.4;
    }
    PlayField::spawn(x_Global, y_Global, thrown);
}

void GorillaAttack::describe(engine::system::ClassBuilder<GorillaAttack>& b) {
    using T = GorillaAttack;
    b.field("delay", &T::delay)
        .field("object", &T::object)
        .field("count", &T::count)
        .field("spread", &T::spread)
        .field("flight", &T::flight)
        .field("shake", &T::shake);
}

}  // namespace gameObjects
