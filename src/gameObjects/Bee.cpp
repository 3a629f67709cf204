/*
 * Flies a bee in from the left, lets it wander between targets near the screen edges and sends it
 * after the glove when that comes close. Each tick update first counts down the attack delay, then
 * tries attack; only when that returns false does the bee age and roam. A sting poisons the player
 * through the play field and removes the bee. Once its life runs out, it climbs off the top of the
 * screen.
 */
#include "gameObjects/Bee.h"

#include <cmath>

#include "Dance.h"
#include "engine/MEngine.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Hand.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

using engine::system::Random;

namespace {

constexpr double TAU = 6.283185307179586;

}  // namespace

void Bee::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    leftView = rightView = nullptr;
    life = delay = 0;
    targetX = targetY = 0;
    xPhase_ = yPhase_ = xPhaseSpeed_ = yPhaseSpeed_ = 0;
    attackSoundDue_ = true;
    pointerSeen_ = playerMoved_ = false;
    pointerX_ = pointerY_ = 0;
}

void Bee::constructor() {
    engine::sound::Sounder::snd(sound::SND_BEE);
    // Random phases and phase speeds keep several bees from wobbling in step.
    xPhaseSpeed_ = 0.04 + Random::next() * 0.07;
    yPhaseSpeed_ = 0.06 + Random::next() * 0.1;
    xPhase_ = Random::next() * TAU;
    yPhase_ = Random::next() * TAU;
    life = LIFE;
    pickTarget();
    x = -30;
    y = 240;
    delay = START_DELAY;
    attackSoundDue_ = true;
    pointerSeen_ = playerMoved_ = false;
}

// Half the targets lie near the top or bottom edge at a random x, the others near the left or
// right edge at a random y.
void Bee::pickTarget() {
    if (Random::next() < 0.5) {
        targetY = Random::next() < 0.5 ? 40 : 440;
        targetX = 30 + Random::next() * 740;
    } else {
        targetX = Random::next() < 0.5 ? 40 : 780;
        targetY = 40 + Random::next() * 400;
    }
}

void Bee::update() {
    y += Dance::classState.danceY * 0.34;
    if (leftView) leftView->visible = xSpeed < 0;
    if (rightView) rightView->visible = xSpeed >= 0;

    // Set again on each tick of the spasm, so the full countdown starts only when it ends.
    if (game.isSpasm) delay = SPASM_DELAY;
    if (preyInPlay()) --delay;

    // A chasing bee neither ages nor roams. The first tick without a chase rearms the attack sound
    // for the next one.
    if (attack()) return;
    attackSoundDue_ = true;
    if (!Dance::classState.danceIsGoing) --life;

    // Tested after attack, so even a departing bee still goes for a glove within reach.
    if (life < 0) {
        ySpeed = engine::system::stepTo(ySpeed, -3, 0.2);
        if (y < -100) remove();
        return;
    }
    roam();
}

bool Bee::preyInPlay() {
    // The pointer, not the glove, tells: an idle glove bobs on its own.
    const double px = engine::MEngine::mouseX, py = engine::MEngine::mouseY;
    // The first look only records the position. Once a difference is seen, playerMoved_ stays set
    // even if the pointer returns there.
    if (!pointerSeen_) {
        pointerSeen_ = true;
        pointerX_ = px;
        pointerY_ = py;
    } else if (px != pointerX_ || py != pointerY_) {
        playerMoved_ = true;
    }
    const PlayField* field = PlayField::running();
    const engine::MDisplayObjectContainer* layer = field ? field->layer(PlayField::Layer::pinata) : nullptr;
    // The piñata hangs at the middle of the screen once it has slid in.
    const bool pinataInPlace = layer && layer->x <= engine::MEngine::W / 2;
    return playerMoved_ && pinataInPlace;
}

bool Bee::attack() {
    const Hand* glove = game.currentGlowe;
    if (!glove || delay > 0 || Dance::classState.danceIsGoing) return false;
    const double dx = glove->x_Global - x_Global;
    const double dy = glove->y_Global - y_Global;
    const double distance = std::hypot(dx, dy);
    if (!(distance < ATTACK_DISTANCE)) return false;
    if (distance < STING_DISTANCE) {
        if (PlayField* field = PlayField::running()) field->applyPoison();
        remove();
        return true;
    }
    if (attackSoundDue_) {
        engine::sound::Sounder::snd(sound::SND_BEE_ATTACK, 0.3);
        attackSoundDue_ = false;
    }
    // The sting check above leaves a distance of at least 20 here, so the division is never by
    // zero.
    xSpeed += dx / distance * 0.5;
    ySpeed += dy / distance * 0.5;
    return true;
}

void Bee::roam() {
    xPhase_ += xPhaseSpeed_;
    yPhase_ += yPhaseSpeed_;
    // Life falls by one a tick, so this comes up at 2400, 1800, 1200, 600 and 0. It stands still
    // during a dance, and without the dance test a bee stopped on such a value would roll for a
    // new target every tick.
    if (life % 600 == 0 && !Dance::classState.danceIsGoing && Random::next() < 0.5) pickTarget();
    const double vx = targetX - x + std::sin(xPhase_) * 30;
    const double vy = targetY - y + std::sin(yPhase_) * 15;
    const double length = std::hypot(vx, vy);
    // Avoids dividing by a near-zero length. Under a steady pull the speed settles at 2.7, as (2.7
    // + 0.3) * 0.9 = 2.7.
    if (length > 1) {
        xSpeed += vx / length * 0.3;
        ySpeed += vy / length * 0.3;
        xSpeed *= 0.9;
        ySpeed *= 0.9;
    }
}

void Bee::describe(engine::system::ClassBuilder<Bee>& b) {
    b.slot("leftView", &Bee::leftView).slot("rightView", &Bee::rightView);
}

}  // namespace gameObjects
