/*
 * Picks a small tilt from the game time at creation, at most 0.25 either way, and turns the
 * picture towards it, subtracting the parent's global rotation so that the tilt holds on screen.
 */
#include "gameObjects/BeamPic.h"

#include <cmath>

#include "engine/system/Helpers.h"
#include "gameObjects/GameState.h"

namespace gameObjects {

void BeamPic::newPreConstruction() {
    engine::MMovieClip::newPreConstruction();
    target_ = 0;
}

void BeamPic::constructor() {
    engine::MMovieClip::constructor();
    target_ = std::sin(game.time) * 0.25;
}

void BeamPic::updateInner() {
    engine::MMovieClip::updateInner();
    const double parentR = parent ? parent->r_Global : 0;
    r = engine::system::stepToR(r, target_ - parentR, 0.5);
}

}  // namespace gameObjects
