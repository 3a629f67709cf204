/*
 * Rides on the pinata as one of its pieces, swinging along a sine and biting now and then. The
 * first update attaches it and finds its followers; later ones pick a new pace at intervals.
 */
#include "gameObjects/Worm.h"

#include <algorithm>
#include <cmath>

#include "Dance.h"
#include "engine/system/Random.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Inhiriter.h"
#include "gameObjects/Pinata.h"

namespace gameObjects {

void Worm::newPreConstruction() {
    PinataBlock::newPreConstruction();
    started_ = false;
    strength_ = 0;
    mode_ = 0;
    phase_ = 0;
    followers_.clear();
}

void Worm::firstTick() {
    started_ = true;
    // The plain weapon has no owned level; it meets the mildest worm, which still bites.
    strength_ = std::max(1, game.currentWeaponLvl);
    auto* a = dynamic_cast<engine::MDisplayObjectContainer*>(getChildrenAt(0));
    auto* b = a ? dynamic_cast<engine::MDisplayObjectContainer*>(a->getChildrenAt(0)) : nullptr;
    // The picture sits three first children deep, and its frames count from 0 while strength
    // starts at 1.
    if (auto* look = b ? dynamic_cast<engine::MSprite*>(b->getChildrenAt(0)) : nullptr) look->frame = strength_ - 1;
    if (game.pinata && parent) game.pinata->attachToContour(parent);
    pinata = game.pinata;
    followers_ = findChildren<Inhiriter>();
    mode_ = 1;
    setupPiece();
}

void Worm::update() {
    if (!started_) firstTick();
    if (!game.pinata) {
        pinata = nullptr;
        pieceTick();
        return;
    }
    // True once in 256 ticks. The bite's mask of 1023 lets through every fourth of these.
    if (!Dance::classState.danceIsGoing && (game.time & 255) == 49) {
        const double r0 = engine::system::Random::next();
        // Squaring favours slow swings: 0.5 becomes 0.25.
        mode_ = r0 * r0;
        for (Inhiriter* f : followers_) f->delay = static_cast<int>(engine::system::Random::next() * 20);
        if ((game.time & 1023) == 49 && game.pinata->curHP > strength_)
            game.pinata->damage(strength_, x_Global, y_Global, cos_Global / 3, sin_Global / 3, 0, true);
    }
    // At mode_ 1 the phase grows by 0.3, a full swing in about 21 ticks.
    phase_ += mode_ / 3.33;
    r = std::sin(phase_);
}

}  // namespace gameObjects
