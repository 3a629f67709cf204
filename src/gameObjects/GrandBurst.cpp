/*
 * Turns the death of a pinata into a larger show. While update() finds a Pinata above it, it notes
 * that pinata and its position; once the noted one has no curHP left and a play field is shown,
 * burst() runs at the last noted point. done_ limits this to one run until newPreConstruction()
 * clears it.
 */
#include "gameObjects/GrandBurst.h"

#include <cmath>

#include "Star.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Random.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

using engine::system::Random;

namespace {

constexpr const char* CONFETTI_NAME = "confetti";

}  // namespace

void GrandBurst::newPreConstruction() {
    engine::MDisplayObject::newPreConstruction();
    candies = bursts = 0;
    slowMotionLevel = 1;
    shake = 0;
    owner_ = nullptr;
    ownerX_ = ownerY_ = 0;
    done_ = false;
}

void GrandBurst::update() {
    if (done_) return;
    // Noted on each tick while attached: Pinata::kill() detaches its pieces, so at the burst the
    // search may find nothing and the last values must serve.
    if (Pinata* p = findParent<Pinata>()) {
        owner_ = p;
        ownerX_ = p->x_Global;
        ownerY_ = p->y_Global;
    }
    if (!owner_ || owner_->curHP > 0 || !PlayField::shown()) return;
    done_ = true;
    burst();
}

void GrandBurst::burst() {
    engine::MEngine::slowMotion(slowMotionLevel);
    PlayField::tryas(shake);
    engine::sound::Sounder::snd(sound::SND_JACKPOT);
    for (int32_t i = 0; i < candies; ++i) {
        const double a = Random::next() * engine::MEngine::PI2;
        const double s = 4 + Random::next() * 12;
        // Speed s runs from 4 up to 16 in a random direction, and the -4 lifts them all: a candy
        // thrown straight down at 4 starts with no vertical speed.
        Candy::spawnCandy(ownerX_, ownerY_, std::cos(a) * s, std::sin(a) * s - 4);
    }
    for (int32_t i = 0; i < bursts; ++i)
        Star::splash(ownerX_ + (Random::next() - 0.5) * 500, ownerY_ + (Random::next() - 0.5) * 240);
    engine::MScene* scene = engine::MStage::currentScene;
    if (!scene || !engine::Lib::hasObject(CONFETTI_NAME)) return;
    for (int32_t i = 0; i < CONFETTI; ++i) {
        auto* bit = engine::Lib::load<engine::MSprite>(CONFETTI_NAME);
        if (!bit) continue;
        bit->x = Random::next() * engine::MEngine::W;
        // Starts 20 to 220 units above the top edge, so the pieces come into view spread over
        // time.
        bit->y = -20 - Random::next() * 200;
        bit->xSpeed = (Random::next() - 0.5) * 4;
        bit->ySpeed = Random::next() * 3;
        scene->addChild(bit);
    }
}

void GrandBurst::describe(engine::system::ClassBuilder<GrandBurst>& b) {
    using T = GrandBurst;
    b.field("candies", &T::candies)
        .field("bursts", &T::bursts)
        .field("slowMotionLevel", &T::slowMotionLevel)
        .field("shake", &T::shake);
}

}  // namespace gameObjects
