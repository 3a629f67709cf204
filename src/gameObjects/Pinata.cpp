/*
 * Runs a pinata from construction to death. constructor() numbers the pieces, replays saved cuts
 * and hangs the ropes and shadow; update() steps the springs, the fear timer and the aim of the
 * ropes. getCollider() tells which circle a point touches, damage() lowers curHP, opens cracks,
 * darkens the tints and calls kill() at zero, and cutOffBlock() takes off a single piece. Circles,
 * cracks and blocks are cached lists, so code that changes the tree must renew them. noPhysTime is
 * shared by all pinatas and holds back motion just after building and death.
 */
#include "gameObjects/Pinata.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Dance.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Candy.h"
#include "gameObjects/CrackItem.h"
#include "gameObjects/GameState.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/Spawner.h"
#include "gameObjects/Vomiter.h"
#include "gameObjects/Weapon.h"

namespace gameObjects {

using engine::system::Random;
using engine::system::Settings;

namespace {

constexpr const char* DELETED_POSTFIX = "_block_deleted";

// Scratch lists of the construction, the death and the cuts, given their room at the first construction.
std::vector<PinataBlock*>& blockScratch() {
    static std::vector<PinataBlock*> blocks;
    return blocks;
}
std::vector<PinataBlock*>& deathScratch() {
    static std::vector<PinataBlock*> blocks;
    return blocks;
}
std::vector<BeamTaker*>& circleScratch() {
    static std::vector<BeamTaker*> circles;
    return circles;
}

}  // namespace

const std::string& Pinata::deletionKey(int32_t blockId) {
    // One string serves all calls, so a returned key lasts until the next call; block 3 gives
    // "3_block_deleted".
    static std::string key;
    key = std::to_string(blockId);
    key += DELETED_POSTFIX;
    return key;
}

// ---- construction -------------------------------------------------------------

void Pinata::newPreConstruction() {
    Joint::newPreConstruction();
    HP = 0;
    curHP = 0;
    for (auto& c : colors) c[0] = c[1] = c[2] = 0;
    beamTakers.clear();
    cracks.clear();
    blocks_.clear();
    blocksValid_ = false;
    ropeUp = ropeDown = shadow = nullptr;
    beamDelay = 0;
    scaryTime = 0;
    colorShift = fearShift = 0;
}

void Pinata::constructor() {
    // Set before damage() below, since scary() does nothing while this is above zero.
    // Joint::swing() also ignores moves meanwhile, so placing the body does not set the pieces
    // swinging.
    classState.noPhysTime = 5;
    curHP = HP;
    colorShift = 0;
    fearShift = 0;
    setupJoint();
    baseY = y;

    collectCircles();
    collectCracks();

    // The class search lists deeper pieces last; reversed, they come before their ancestors. The pieces are
    // built after this constructor, so their owner is set here for the tints below.
    std::vector<PinataBlock*>& numbered = blockScratch();
    numbered.reserve(PIECES_ROOM);
    deathScratch().reserve(PIECES_ROOM);
    circleScratch().reserve(PIECES_ROOM);
    findChildren(numbered);
    std::reverse(numbered.begin(), numbered.end());
    for (size_t i = 0; i < numbered.size(); ++i) {
        // The number identifies the piece in the saved cuts, so the same tree must be numbered in
        // the same order each time, or a saved cut would take off another piece.
        numbered[i]->blockId = static_cast<int32_t>(i);
        numbered[i]->pinata = this;
    }
    // A colour write before this point may have cached a list. blocks() keeps just the pieces
    // owned by this pinata, and the owners were set in the loop above.
    blocksValid_ = false;

    scaryTime = -20000;
    // A hit of no force sets the first tints; xGlobal 0 keeps candy from spawning.
    damage(0, 0, 0, 0, 0);

    const PlayField* field = PlayField::shown();
    if (engine::MDisplayObjectContainer* layer = field ? field->layer(PlayField::Layer::pinata) : nullptr) {
        shadow = engine::Lib::load<engine::MSprite>("shadow");
        if (shadow) {
            shadow->y = engine::MEngine::H - 24;
            layer->addChildAt(shadow, 0);
        }
    }
    ropeUp = engine::Lib::load<engine::MSprite>("ropeUp");
    ropeDown = engine::Lib::load<engine::MSprite>("ropeDown");
    if (ropeUp) addChildAt(ropeUp, 0);
    if (ropeDown) addChildAt(ropeDown, 0);

    if (field) {
        for (PinataBlock* block : numbered) {
            // Deeper pieces are handled before those that carry them, and circles are collected
            // again after each removal, so canCutOff() judges the next piece by what is left.
            // Level 0 makes putStump() drop the stump's spawner.
            if (!block->parent || !Settings::read(deletionKey(block->blockId)).truthy()) continue;
            if (canCutOff(block)) {
                putStump(block, 0);
                block->remove();
                collectCircles();
            } else if (Weapon::isBlockCanBeCutted(block)) {
                // A save that cut the piece holding the last circles would leave nothing to hit.
                Settings::clear(deletionKey(block->blockId));
            }
        }
        collectCircles();
        collectCracks();
        blocksValid_ = false;
        refreshChildTints();
    }
}

void Pinata::destructor() {
    if (game.pinata == this) game.pinata = nullptr;
    // The shadow hangs in the field's layer, not under the pinata, so it needs its own removal.
    if (shadow) shadow->remove();
    shadow = nullptr;
}

void Pinata::collectCircles() { findChildren(beamTakers); }

void Pinata::collectCracks() {
    static std::vector<CrackItem*> found;
    findChildren(found);
    cracks.clear();
    // Drawing at random until the list is empty shuffles the cracks, so damage(), which goes by
    // index, opens them in random order.
    while (!found.empty()) {
        const size_t i = engine::system::randIndex(found.size());
        cracks.push_back(found[i]);
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (CrackItem* c : cracks) c->visible = false;
}

const std::vector<PinataBlock*>& Pinata::blocks() {
    if (!blocksValid_) {
        static std::vector<PinataBlock*> found;
        findChildren(found);
        blocks_.clear();
        for (PinataBlock* b : found)
            if (b->pinata == this) blocks_.push_back(b);
        blocksValid_ = true;
    }
    // This is the cached list itself, which a rebuild or kill() changes, so a loop that detaches
    // pieces must work on a copy.
    return blocks_;
}

// ---- per tick -------------------------------------------------------------------

void Pinata::update() {
    // A scare of 70 counts down through zero. Down to -59 fearShift is set to -1 and stepped once
    // on each tick; from -60 to -69 it is only stepped toward 0, from -70 to -110 it holds, and
    // from -111 it is stepped again until the timer stops at -1000.
    if (scaryTime > -1000) {
        --scaryTime;
        if (scaryTime > -60) fearShift = -1;
        if (scaryTime < -110) fearShift = engine::system::stepTo(fearShift, 0, 0.015);
        if (scaryTime > -70) fearShift = engine::system::stepTo(fearShift, 0, 0.015);
    }
    if (!Dance::classState.danceIsGoing) {
        swing();
        // Counts down only outside a dance. The early return leaves ropes, shadow and body spring
        // untouched, but swing() has already noted the position, so motion resumes without a jump.
        if (classState.noPhysTime > 0) {
            --classState.noPhysTime;
            return;
        }
    }
    const double layerX = parent ? parent->x_Global : 0;
    // Aims at a point above the screen in line with the layer's x. The body's r_Global is taken
    // off because the rope is its child and turns with it.
    if (ropeUp) ropeUp->r = std::atan2(-100 - ropeUp->y_Global, layerX - ropeUp->x_Global) - r_Global;
    if (ropeDown) ropeDown->r = std::atan2(580 - ropeDown->y_Global, layerX - ropeDown->x_Global) - r_Global;
    if (shadow) shadow->x = x + 50 - 0.4 * y + 200;
    if (beamDelay > 0) --beamDelay;
    if (Dance::classState.danceIsGoing) return;
    xSpeed += x / -20;
    xSpeed *= 0.9;
    ySpeed += (baseY - y) / 20;
    ySpeed *= 0.9;
    for (PinataBlock* b : blocks()) b->setShift(fearShift);
}

void Pinata::scary(int32_t pow) {
    if (classState.noPhysTime > 0) return;
    scaryTime = std::max(scaryTime, pow);
}

// ---- hits -------------------------------------------------------------------------

void Pinata::damage(double pow, double xGlobal, double yGlobal, double xS, double yS, int32_t fixedValue,
                    bool noScarry) {
    xSpeed += xS;
    ySpeed += yS;
    if (!noScarry) scary(70);
    Dance::stopDance();

    const auto lostShare = [this] { return HP != 0 ? static_cast<double>(HP - curHP) / HP : 0.0; };
    const double c = static_cast<double>(cracks.size());
    // The cracks split the lost share into c + 1 bands. With HP 100 and 3 cracks, a fall from 100
    // to 40 goes from 0 to 0.6 * 4 = 2.4, so 2, and the loop opens cracks 1 and 0. At full loss it
    // reaches 4, and the bounds test drops index 3.
    const int before = engine::system::Value::numberToInt(lostShare() * (c + 1));
    curHP = engine::system::Value::numberToInt(curHP - pow);
    const int after = engine::system::Value::numberToInt(lostShare() * (c + 1));
    for (int k = after - 1; k >= before; --k)
        if (k >= 0 && k < static_cast<int>(cracks.size())) cracks[static_cast<size_t>(k)]->crack();

    if (xGlobal != 0) Candy::spawn(pow, xGlobal, yGlobal, xS, yS, fixedValue);

    colorShift = lostShare() * -0.15;
    refreshChildTints();
    Vomiter::onBeam();
    if (curHP <= 0) kill();
}

BeamTaker* Pinata::getCollider(double x, double y) const {
    // Circles not held by a Joint do not count. The edge itself is a hit, and the first match in
    // list order wins, not the nearest.
    for (BeamTaker* b : beamTakers) {
        if (!dynamic_cast<Joint*>(b->parent)) continue;
        const double dx = b->x_Global - x;
        const double dy = b->y_Global - y;
        if (dx * dx + dy * dy <= b->radQ) return b;
    }
    return nullptr;
}

// ---- death ------------------------------------------------------------------------

void Pinata::kill() {
    PlayField::tryas(30);
    // Level 0 gives 0.35, level 3 gives 0.29, and from level 6 up it stays at 0.23.
    engine::MEngine::slowMotion(0.35 - std::min(6, game.currentLevel) / 50.0);
    // With this list empty, getCollider() returns null and canCutOff() false, so the dead body
    // offers no contact and no cut.
    beamTakers.clear();
    classState.noPhysTime = 6;
    // HP 120 has a root of 10.95, so 10 candies leave, each at an angle of i radians with strength
    // i.
    for (int i = static_cast<int>(std::sqrt(static_cast<double>(std::max(0, HP)))); i >= 1; --i)
        Candy::spawnCandy(x_Global, y_Global, std::cos(i) * i, std::sin(i) * i);
    // Detaching changes the tree the list was taken from.
    std::vector<PinataBlock*>& attached = deathScratch();
    attached = blocks();
    for (PinataBlock* b : attached) b->detached();
    if (ropeUp) ropeUp->visible = false;
    if (ropeDown) ropeDown->visible = false;
    if (shadow) shadow->visible = false;
    blocks_.clear();
    // Marks the empty list as current, so update() does not gather pieces again.
    blocksValid_ = true;
    engine::sound::Sounder::snd(sound::SND_DESTROY);
    Settings::clearByPostfix(DELETED_POSTFIX);
    if (PlayField* field = PlayField::shown(); field && game.pinata == this) field->removePinata();
}

// ---- limbs ------------------------------------------------------------------------

bool Pinata::canCutOff(PinataBlock* block) {
    if (!Weapon::isBlockCanBeCutted(block)) return false;
    for (BeamTaker* circle : beamTakers) {
        const engine::MDisplayObject* up = circle;
        while (up && up != block) up = up->parent;
        if (!up) return true;
    }
    return false;
}

void Pinata::cutOffBlock(PinataBlock* block, int32_t lvl) {
    // Without a circle left the pinata could never be hit again.
    if (!canCutOff(block)) return;
    Settings::write(deletionKey(block->blockId), engine::system::Value(true));
    // The stump needs the block's parent and place, so it comes before detached(). The lists are
    // renewed afterwards, once the piece has been cut.
    putStump(block, lvl);
    block->detached();
    collectCircles();
    collectCracks();
    blocksValid_ = false;
    refreshChildTints();
}

void Pinata::putStump(PinataBlock* block, int32_t lvl) {
    engine::MDisplayObjectContainer* holder = block->parent;
    if (!holder) return;
    std::vector<BeamTaker*>& circles = circleScratch();
    block->findChildren(circles);
    BeamTaker* closest = Weapon::findClosest(circles, block->x_Global, block->y_Global);
    if (!closest) return;

    auto* stump = engine::Lib::load<engine::MSprite>("sliced_piece");
    if (!stump) return;
    stump->x = block->x;
    stump->y = block->y;
    const double len = std::hypot(block->x, block->y);
    // A shift of 6 away from the holder's origin, scaled below: a block at (30, 40) gives (3.6,
    // 4.8), which at scale 0.5 moves the stump by (1.8, 2.4).
    const double dirX = len > 0 ? block->x / len * 6 : 0;
    const double dirY = len > 0 ? block->y / len * 6 : 0;
    stump->r = Random::next() * engine::MEngine::PI2;
    if (block->moveSliceForvard)
        holder->addChild(stump);
    else
        holder->addChildAfter2(stump, block);
    stump->scale = closest->scale;
    stump->x += dirX * stump->scale;
    stump->y += dirY * stump->scale;

    auto* first = dynamic_cast<engine::MDisplayObjectContainer*>(stump->getChildrenAt(0));
    auto* spawner = first ? dynamic_cast<Spawner*>(first->getChildrenAt(0)) : nullptr;
    if (spawner) {
        if (lvl < 1) {
            spawner->remove();
        } else {
            // The stump has just been placed, so its globals must be worked out before the angle
            // below reads them.
            holder->recalcGlobalsRecursive();
            if (const PlayField* field = PlayField::shown(); block->backlayeredBlock && field)
                spawner->container = field->layer(PlayField::Layer::back);
            spawner->r = -spawner->r_Global +
                         std::atan2(spawner->y_Global - holder->y_Global, spawner->x_Global - holder->x_Global);
            spawner->object += std::to_string(lvl);
        }
    }
    // Comes last because the offset above uses the circle's own scale. Here 0.5 becomes 0.65, 0.2
    // is raised to 0.4 and 0.9 is held at 1.
    stump->scale = std::min(1.0, std::max(0.4, stump->scale * 1.3));
}

// ---- colours -------------------------------------------------------------------------

void Pinata::refreshChildTints() {
    for (PinataBlock* b : blocks()) sendColorToBlock(b);
}

void Pinata::sendColorToBlock(PinataBlock* block) const {
    // An index outside the three colours takes the nearest one instead of reading past the table.
    const int k = std::clamp(block->color, 0, 2);
    block->tintR = colors[k][0] + colorShift;
    block->tintG = colors[k][1] + colorShift;
    block->tintB = colors[k][2] + colorShift;
    // Outlines, faces, decorations and stumps are drawn untinted; they darken with the body.
    for (engine::MDisplayObject* child : block->childrens) {
        auto* sprite = dynamic_cast<engine::MSprite*>(child);
        if (!sprite || dynamic_cast<Joint*>(child) || dynamic_cast<CrackItem*>(child) ||
            dynamic_cast<BeamTaker*>(child))
            continue;
        sprite->setTint(colorShift);
    }
}

// ---- outline --------------------------------------------------------------------------

void Pinata::attachToContour(engine::MDisplayObject* object, double deepness) {
    // The walk assumes the body's centre lies inside its circles; a body that never meets one stops here.
    constexpr int MAX_STEPS = 1000;
    // Walks out from the centre in steps of 10 until no circle holds the point, then back in steps
    // of 1 until one does, so the edge is met to within a unit.
    double px = x_Global;
    double py = y_Global;
    double sx = object->x_Global - px;
    double sy = object->y_Global - py;
    const double len = std::hypot(sx, sy);
    if (len <= 0) {
        sx = 10;
        sy = 0;
    } else {
        sx = sx / len * 10;
        sy = sy / len * 10;
    }
    int steps = 0;
    while (getCollider(px, py) && ++steps < MAX_STEPS) {
        px += sx;
        py += sy;
    }
    BeamTaker* circle = nullptr;
    steps = 0;
    while (!(circle = getCollider(px, py)) && ++steps < MAX_STEPS) {
        px -= sx / 10;
        py -= sy / 10;
    }
    if (!circle || !circle->parent) return;
    double ox = px - circle->x_Global;
    double oy = py - circle->y_Global;
    const double olen = std::hypot(ox, oy);
    if (olen > 0) {
        ox = ox / olen * deepness;
        oy = oy / olen * deepness;
    }
    // Angle and place are turned into the frame of the circle's parent, since the object becomes
    // its child. Taking off ox and oy sinks it by deepness toward the circle's centre.
    object->r = std::atan2(oy, ox) - circle->parent->r_Global;
    engine::system::Point local;
    circle->parent->globalToLocal(px - ox, py - oy, local);
    object->x = local.x;
    object->y = local.y;
    circle->parent->addChildAfter2(object, circle);
}

// ---- data ------------------------------------------------------------------------------

void Pinata::describe(engine::system::ClassBuilder<Pinata>& b) {
    using T = Pinata;
    b.field("HP", &T::HP).field("curHP", &T::curHP).field("beamDelay", &T::beamDelay).field("scaryTime", &T::scaryTime);
    static const char* const names[3][3] = {{"color1_R", "color1_G", "color1_B"},
                                            {"color2_R", "color2_G", "color2_B"},
                                            {"color3_R", "color3_G", "color3_B"}};
    for (int k = 0; k < 3; ++k)
        for (int ch = 0; ch < 3; ++ch)
            b.property(
                names[k][ch], [k, ch](T& o) { return o.colors[k][ch] * 255; },
                [k, ch](T& o, const engine::system::Value& v) {
                    // Data counts from 0 to 255 and the table from 0 to 1, so 51 is stored as 0.2;
                    // the refresh passes the new colour on to the pieces.
                    o.colors[k][ch] = v.toNumber() / 255;
                    o.refreshChildTints();
                });
    b.method("kill", &T::kill).method("refreshChildTints", &T::refreshChildTints);
    b.staticField(
        "noPhysTime", [] { return engine::system::Value(classState.noPhysTime); },
        [](const engine::system::Value& v) { classState.noPhysTime = v.toInt(); });
}

}  // namespace gameObjects
