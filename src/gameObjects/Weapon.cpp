/*
 * Adds to the hitting points what needs a memory of several ticks: slower mouse strokes that still
 * hit, the swipe trail and the hint for strokes that are too slow. Each tick the base class
 * updates first, then followStrokes() records every attached point's position and judges its
 * motion. Separately, the class-wide actions run at a hit may cut a limb off the pinata. The list
 * of cuttable pieces and the hint's pause are shared by all weapons.
 */
#include "gameObjects/Weapon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/FlyText.h"
#include "engine/Lib.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/ComboBar.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SwipeTrail.h"

namespace gameObjects {

using engine::MDisplayObject;
using engine::MDisplayObjectContainer;
using engine::system::Keys;
using engine::system::Random;
using engine::system::Settings;

namespace {

// Built once: a key longer than the short-string buffer would be allocated at every hit.
const std::string FIRST_CUT_KEY = "isNotFirstCutOff";
constexpr const char* HINT_STYLE = "tipFaster";
// The hint stays a little longer than its letters alone would keep it.
constexpr double HINT_EXTRA_TICKS = 30;
constexpr double HINT_ABOVE = 50;

// The motion (dx, dy) is within the hitting rule's angle of a point facing r.
bool alongFacing(double dx, double dy, double r) {
    // The raw difference may exceed half a turn, so it is folded back into 0 to pi. A motion at
    // -3.1 against a facing of 3.1 differs by 6.2, which folds to about 0.08, nearly straight
    // ahead.
    double diff = std::abs(std::atan2(dy, dx) - r);
    while (diff > std::numbers::pi) diff = std::abs(2 * std::numbers::pi - diff);
    return diff < Beamer::MAX_ANGLE;
}

// Searches to any depth but does not test the box itself.
bool holdsCircle(MDisplayObjectContainer* box) {
    for (MDisplayObject* c : box->childrens) {
        if (dynamic_cast<BeamTaker*>(c)) return true;
        if (MDisplayObjectContainer* inner = c->asContainer(); inner && holdsCircle(inner)) return true;
    }
    return false;
}

// Some piece under the box can be cut off. A named piece with a hit circle settles it: either it can be cut
// itself, or a piece under it can.
bool holdsCuttable(MDisplayObjectContainer* box) {
    for (MDisplayObject* c : box->childrens) {
        MDisplayObjectContainer* inner = c->asContainer();
        if (!inner) continue;
        if (auto* block = dynamic_cast<PinataBlock*>(c); block && !block->name.empty() && holdsCircle(block))
            return true;
        // Unnamed pieces and pieces without a circle are looked through, since something cuttable
        // may sit deeper.
        if (holdsCuttable(inner)) return true;
    }
    return false;
}

}  // namespace

void Weapon::newPreConstruction() {
    ShopItem::newPreConstruction();
    beam.clear();
    sndFirst = 0;
    sndRand = 0;
    onBeam.clear();
    points_.clear();
    strokes_.clear();
    // Makes the next followed tick look the points up again, which also rebuilds strokes_ and
    // tip_.
    pointsFound_ = false;
    tip_ = 0;
    lastTick_ = 0;
    slowTicks_ = 0;
}

void Weapon::destructor() {
    // A weapon that has already been replaced must not clear the pointer to its successor.
    if (game.currentWeapon == this) game.currentWeapon = nullptr;
}

// With sndFirst 40, sndRand 3 and random 0.5 this gives 40 + floor(1.5) = 41. A sndRand of 0 gives
// sndFirst.
int32_t Weapon::soundFor(double random) const { return sndFirst + static_cast<int32_t>(std::floor(random * sndRand)); }

void Weapon::sound() { engine::sound::Sounder::snd(soundFor(Random::next()), 1); }

bool Weapon::isBlockCanBeCutted(PinataBlock* block) {
    return block && !block->name.empty() && holdsCircle(block) && !holdsCuttable(block);
}

// Works on squared distance, so the penalties are squared units too. The 20,000 of a back-layer
// piece equals about 141 units: it loses to a front piece 141 units away even when it lies right
// at the point.
double Weapon::closeness(MDisplayObject* o, double x, double y) {
    const double dx = o->x_Global - x;
    const double dy = o->y_Global - y;
    double value = dx * dx + dy * dy;
    if (auto* block = dynamic_cast<PinataBlock*>(o)) {
        if (block->name == "head") value += 1000000;
        if (block->backlayeredBlock) value += 20000;
    }
    return value;
}

// ---- strokes

void Weapon::updateInner() {
    ShopItem::updateInner();
    if (parent && PlayField::shown()) followStrokes();
}

void Weapon::findHittingPoints() {
    points_ = findChildren<Beamer>();
    // strokes_ runs parallel to points_, so both must keep the same length and order.
    strokes_.assign(points_.size(), SwipeStroke{});
    tip_ = 0;
    for (size_t i = 1; i < points_.size(); ++i)
        if (std::hypot(points_[i]->x, points_[i]->y) > std::hypot(points_[tip_]->x, points_[tip_]->y)) tip_ = i;
    pointsFound_ = true;
}

void Weapon::followStrokes() {
    if (!pointsFound_) findHittingPoints();
    if (points_.empty()) return;
    // A tick missed (the scene was away) breaks every stroke.
    if (game.time != lastTick_ + 1)
        for (SwipeStroke& s : strokes_) s.clear();
    lastTick_ = game.time;
    if (classState.hintWait > 0) --classState.hintWait;

    const bool mouse = Keys::pointerKind == Keys::PointerKind::Mouse;
    bool fast = false;
    for (size_t i = 0; i < points_.size(); ++i) {
        Beamer* point = points_[i];
        // A detached point is skipped but keeps its index.
        if (!point->parent) continue;
        SwipeStroke& stroke = strokes_[i];
        stroke.push(point->x_Global, point->y_Global, Keys::is_click);
        double dx = 0, dy = 0;
        if (!stroke.motion(1, dx, dy)) continue;
        const double len = std::hypot(dx, dy);
        if (len > Beamer::MIN_MOVE && alongFacing(dx, dy, point->r_Global)) {
            fast = true;  // the point swept this tick by its own rule
            continue;
        }
        // The mouse rule: the point must have moved this tick, and its motion over STROKE_TICKS
        // must be long enough and along its facing. A touch ends here.
        double sx = 0, sy = 0;
        if (!mouse || len <= 0 || !stroke.motion(STROKE_TICKS, sx, sy) || std::hypot(sx, sy) <= Beamer::MIN_MOVE ||
            !alongFacing(sx, sy, point->r_Global))
            continue;
        fast = true;
        // This tick's stretch of the stroke, in steps no longer than the point's own, each with the stroke's motion.
        const int steps = static_cast<int>(std::ceil(len / Beamer::STEP));
        // The sweep starts where the point stood a tick ago and ends where it is now. If STEP were
        // 10, a stretch of 25 would take 3 steps. The parent is tested before each step because a
        // hit may detach the point.
        const double fromX = point->x_Global - dx;
        const double fromY = point->y_Global - dy;
        for (int k = 1; k <= steps && point->parent; ++k)
            point->actInner(fromX + dx * k / steps, fromY + dy * k / steps, sx, sy);
    }
    double tx = 0, ty = 0;
    // The trail follows the tip even when another point made the fast stroke.
    const Beamer* tip = points_[tip_];
    if (fast && strokes_[tip_].motion(1, tx, ty))
        SwipeTrail::extend(tip->x_Global - tx, tip->y_Global - ty, tip->x_Global, tip->y_Global);
    showHintIfSlowOverPinata(fast);
}

void Weapon::showHintIfSlowOverPinata(bool fastStroke) {
    const Beamer* tip = points_[tip_];
    double sx = 0, sy = 0;
    const bool slow = !fastStroke && Keys::is_click && strokes_[tip_].motion(STROKE_TICKS, sx, sy) &&
                      std::hypot(sx, sy) > HINT_MIN_MOVE;
    // One tick that is fast, released or nearly still starts the count again.
    slowTicks_ = slow ? slowTicks_ + 1 : 0;
    Pinata* pinata = game.pinata;
    if (slowTicks_ < HINT_TICKS || classState.hintWait > 0 || !pinata || !engine::Lib::hasObject(HINT_STYLE)) return;
    // Tested last, so the pause is not spent on a slow stroke beside the pinata.
    if (!pinata->getCollider(tip->x_Global, tip->y_Global)) return;
    classState.hintWait = HINT_GAP;
    engine::FlyText::flyText(engine::system::MLocale::g("TIP_FASTER"), tip->x_Global, tip->y_Global - HINT_ABOVE,
                             HINT_STYLE, HINT_EXTRA_TICKS);
}

void Weapon::cutOffLimbWithChance() {
    Pinata* pinata = game.pinata;
    if (!PlayField::shown() || !pinata) return;
    const int32_t lvl = std::max(1, game.currentWeaponLvl);
    double chance = lvl;
    if (game.currentWeapon && game.currentWeapon->name == "weapon_rocketLauncher") chance = 5;
    if (!Settings::read(FIRST_CUT_KEY).truthy()) chance += 20;
    // The chance is out of 250: level 3 gives 3 / 250 = 1.2 percent, and 23 / 250 = 9.2 percent
    // until the first cut has been saved.
    if (Random::next() * 250 >= chance) return;
    // The list is kept between calls and refilled when empty, so it must be cleared whenever the
    // pieces change.
    if (classState.cuttable.empty())
        for (PinataBlock* b : pinata->blocks())
            if (pinata->canCutOff(b)) classState.cuttable.push_back(b);
    // The cut goes to the piece nearest the point now hitting. With no such point, or no cuttable
    // piece, a won draw does nothing.
    Beamer* at = Beamer::classState.beamerInAct;
    PinataBlock* block = at ? findClosest(classState.cuttable, at->x_Global, at->y_Global) : nullptr;
    if (!block) return;
    engine::achievements::AchievementButton::giveIt("DESTROYER");
    Settings::write(FIRST_CUT_KEY, engine::system::Value(true));
    // The cut below changes which pieces qualify, so the next won draw collects them anew.
    classState.cuttable.clear();
    engine::MDisplayObject* slice = engine::Lib::loadObject("beam_slice");
    slice->r = std::atan2(Beamer::classState.beamYs, Beamer::classState.beamXs);
    PlayField::spawn(block->x_Global, block->y_Global, slice);
    pinata->cutOffBlock(block, lvl);
}

void Weapon::onBeamComboBar() { ComboBar::onBeam(); }

void Weapon::describe(engine::system::ClassBuilder<Weapon>& b) {
    using T = Weapon;
    b.field("beam", &T::beam)
        .field("sndFirst", &T::sndFirst)
        .field("sndRand", &T::sndRand)
        .field("onBeam", &T::onBeam)
        .method("sound", &T::sound)
        .staticMethod("cutOffLimbWithChance", cutOffLimbWithChance)
        .staticMethod("onBeamComboBar", onBeamComboBar)
        .staticMethod("onPinataLoaded", onPinataLoaded);
}

}  // namespace gameObjects
