/*
 * Turns the motion of a weapon's striking point into hits on the pinata. Each tick update measures
 * the move since the previous tick; if the pointer was held and the move is long enough and
 * roughly along the facing direction, it samples the path and hands each sample to actInner. That
 * looks for a hit circle there and, on a hit, runs the weapon's call, pushes the joint, deals the
 * damage and shows the effect. The current hit is published in classState, and the destructor
 * clears the pointer there.
 */
#include "gameObjects/Beamer.h"

#include <cmath>
#include <numbers>

#include "engine/Lib.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Sounder.h"
#include "engine/system/CallPath.h"
#include "engine/system/Keys.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Bullet.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Joint.h"
#include "gameObjects/OnBeamSpawner.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/Weapon.h"

namespace gameObjects {

using engine::achievements::AchievementButton;

void Beamer::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    sound = 0;
    fixedPow = 0;
    fixedValue = 0;
    beamPic.clear();
    prevX = prevY = 0;
    weapon = nullptr;
    mayAct = false;
    started = false;
}

void Beamer::constructor() { weapon = findParent<Weapon>(); }

void Beamer::destructor() {
    if (classState.beamerInAct == this) classState.beamerInAct = nullptr;
}

void Beamer::update() {
    visible = false;
    if (!PlayField::shown()) return;
    recalcGlobals();
    // A point outside a bullet cannot hit on its first tick: mayAct is still false, which also
    // keeps the zeroed prevX and prevY from producing a sweep from the origin.
    if (!started) {
        started = true;
        // A shot comes out of the muzzle in flight: its point sweeps from one step back, so a muzzle held
        // inside the pinata still hits.
        if (auto* bullet = dynamic_cast<Bullet*>(parent)) {
            prevX = x_Global - bullet->xSpeed;
            prevY = y_Global - bullet->ySpeed;
            mayAct = engine::system::Keys::is_click;
        }
    }
    const double dx = x_Global - prevX;
    const double dy = y_Global - prevY;
    const double len = std::hypot(dx, dy);
    if (mayAct && len > MIN_MOVE) {
        // Folds the difference into 0 to pi: a raw 6.0 becomes 2 * pi - 6.0, about 0.28. MAX_ANGLE
        // is just over a quarter turn, so backward strokes do not hit.
        double diff = std::abs(std::atan2(dy, dx) - r_Global);
        while (diff > std::numbers::pi) diff = std::abs(2 * std::numbers::pi - diff);
        if (diff < MAX_ANGLE) {
            // A move of 50 units gives ceil(50 / 20) = 3 samples, at 20, 40 and 60 units from the
            // previous point, so a quick stroke cannot skip over a circle between ticks.
            const int steps = static_cast<int>(std::ceil(len / STEP));
            const double sx = prevX;
            const double sy = prevY;
            for (int i = 1; i <= steps; ++i) {
                actInner(sx + dx / len * STEP * i, sy + dy / len * STEP * i, dx, dy);
                // A bullet that landed its hit is gone.
                if (!parent) return;
            }
        }
    }
    prevX = x_Global;
    prevY = y_Global;
    mayAct = engine::system::Keys::is_click;
}

// Skips the pointer, distance and angle tests of update; the pinata's delay in actInner still
// applies.
void Beamer::act() { actInner(x_Global, y_Global, std::cos(r_Global), std::sin(r_Global)); }

void Beamer::actInner(double x, double y, double xS, double yS) {
    Pinata* p = game.pinata;
    if (!p) return;
    // The delay set by a normal hit blocks further normal hits, including later samples of the
    // same sweep. Fixed-power hits ignore it and do not set it.
    if (p->beamDelay > 0 && fixedPow == 0) return;
    BeamTaker* circle = p->getCollider(x, y);
    if (!circle) {
        p->scary(20);
        return;
    }
    // Published before the onBeam call, so that code run from it can read this hit's motion.
    classState.beamerInAct = this;
    classState.beamXs = xS;
    classState.beamYs = yS;
    if (weapon && !weapon->onBeam.empty()) engine::system::call(weapon->onBeam, weapon);
    // The call may have replaced or ended the pinata, in which case p must not be used any
    // further.
    if (game.pinata != p) return;

    double power = fixedPow;
    if (fixedPow == 0) {
        PlayField::applyPain();
        power = game.pow;
        p->beamDelay = 7;
    }
    const double len = std::hypot(xS, yS);
    // The push keeps the motion's direction with length power + 3: motion (3, 4) at power 7 gives
    // (6, 8). Zero motion gives no push instead of a division by zero.
    const double pushX = len > 0 ? xS / len * (power + 3) : 0;
    const double pushY = len > 0 ? yS / len * (power + 3) : 0;
    if (auto* joint = dynamic_cast<Joint*>(circle->parent)) joint->beam(power, x, y, pushX, pushY);
    AchievementButton::giveIt("HEALTH");
    if (game.currentGlowe && game.currentGlowe->name == "glowe_bumblebee") AchievementButton::giveIt("HONEY");
    p->damage(power, x, y, pushX, pushY, fixedValue);
    // Reads game.pinata afresh, since the damage may have ended the pinata.
    if (game.pinata) OnBeamSpawner::onBeam();

    const std::string& effect = !beamPic.empty() ? beamPic : weapon ? weapon->beam : beamPic;
    if (!effect.empty()) {
        engine::MDisplayObject* pic = engine::Lib::loadObject(effect);
        pic->r = std::atan2(yS, xS);
        PlayField::spawn(x, y, pic);
    }
    if (sound != 0)
        engine::sound::Sounder::snd(sound);
    else if (weapon)
        weapon->sound();
    else if (game.currentWeapon)
        game.currentWeapon->sound();
    // Comes last because the bullet owns this point; update then sees the missing parent and stops
    // its sweep.
    if (auto* bullet = dynamic_cast<Bullet*>(parent)) bullet->remove();
}

void Beamer::describe(engine::system::ClassBuilder<Beamer>& b) {
    using T = Beamer;
    b.field("sound", &T::sound)
        .field("fixedPow", &T::fixedPow)
        .field("fixedValue", &T::fixedValue)
        .field("beamPic", &T::beamPic)
        .method("act", &T::act);
}

}  // namespace gameObjects
