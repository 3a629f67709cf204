/*
 * Drops a sprite under gravity and hurts the hand where it meets the glove. Each tick update()
 * raises the fall speed, then calls strike() if the current glove is attached and less than 30
 * units away, or removes the coin once it is below y 540.
 */
#include "gameObjects/GorillaCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/Lib.h"
#include "engine/sound/Sounder.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Hand.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

namespace {}  // namespace

void GorillaCoin::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    pain = 0;
}

void GorillaCoin::update() {
    ySpeed += GRAVITY;
    const Hand* glove = game.currentGlowe;
    if (glove && glove->parent && std::hypot(glove->x_Global - x_Global, glove->y_Global - y_Global) < HIT_DISTANCE) {
        strike();
        return;
    }
    if (y_Global > OFF_SCREEN_Y) remove();
}

void GorillaCoin::strike() {
    // A heal potion keeps the hand safe from coins as from hits.
    if (Hand::classState.healPotion <= 0) {
        // The test below reads the capped sum, so the strike that fills painLevel also calls
        // applySpasm().
        game.painLevel = std::min<double>(GameState::PAIN_MAX, game.painLevel + pain);
        PlayField* field = PlayField::running();
        if (game.painLevel >= GameState::PAIN_MAX && field) field->applySpasm();
    }
    engine::sound::Sounder::snd(sound::SND_COIN_HIT, 0.6);
    PlayField::spawn(x_Global, y_Global, engine::Lib::loadObject("beam_star"));
    remove();
}

void GorillaCoin::describe(engine::system::ClassBuilder<GorillaCoin>& b) { b.field("pain", &GorillaCoin::pain); }

}  // namespace gameObjects
