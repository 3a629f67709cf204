/*
 * Moves one piece of the body through two states. While `pinata` is set, a tick swings the joint
 * and slides the piece along the line through its resting place; once detached() clears that
 * pointer, the same tick pulls it down and removes it below the screen. setupPiece() has to run
 * before the first tick, because it records the resting place, direction and angle the tick works
 * from.
 */
#include "gameObjects/PinataBlock.h"

#include <cmath>

#include "Dance.h"
#include "engine/MEngine.h"
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

void PinataBlock::newPreConstruction() {
    Joint::newPreConstruction();
    color = 0;
    inLimit = 0;
    outLimit = 0;
    scaryR = 0;
    noDance = false;
    danceRPow = 1;
    danceMPow = 1;
    moveSliceForvard = false;
    backlayeredBlock = false;
    baseX = baseY = 0;
    shift = shiftSpeed = shiftTarget = 0;
    dirX = dirY = 0;
    blockId = 0;
    pinata = nullptr;
    baseRNoScary = 0;
}

void PinataBlock::constructor() { setupPiece(); }

void PinataBlock::setupPiece() {
    // Widens the joint's limits so that the frightened angle fits: a scaryR of -0.4 raises
    // rLimit_down to at least 0.4.
    if (scaryR > rLimit_up) rLimit_up = scaryR;
    if (-scaryR > rLimit_down) rLimit_down = -scaryR;
    setupJoint();
    baseX = x;
    baseY = y;
    // A unit vector away from the parent's origin: (3, 4) gives (0.6, 0.8). A piece resting on the
    // origin gets (0, 0) and so never shifts.
    const double len = std::hypot(x, y);
    dirX = len > 0 ? x / len : 0;
    dirY = len > 0 ? y / len : 0;
    shift = shiftSpeed = shiftTarget = 0;
    baseRNoScary = baseR;
    if (!pinata) pinata = findParent<Pinata>();
    if (pinata) pinata->sendColorToBlock(this);
}

void PinataBlock::update() { pieceTick(); }

void PinataBlock::pieceTick() {
    if (!pinata) {
        ySpeed += 1;
        // Sets the sign instead of flipping it, so a piece still outside on the next tick keeps
        // heading inwards.
        if (x_Global < 0) xSpeed = std::abs(xSpeed);
        if (x_Global > engine::MEngine::W) xSpeed = -std::abs(xSpeed);
        if (y_Global > engine::MEngine::H + 130) remove();
        return;
    }
    if (Dance::classState.danceIsGoing) return;
    swing();
    if (Pinata::classState.noPhysTime > 0 || pinata->curHP <= 0) return;

    if (prevX != UNKNOWN) {
        // A damped spring: from rest with a target of 10, shift goes to 0.9, then 2.529, and
        // overshoots before it settles.
        shiftSpeed += (shiftTarget - shift) / 10;
        shiftSpeed *= 0.9;
        shift += shiftSpeed;
        const double nx = baseX + dirX * shift;
        const double ny = baseY + dirY * shift;
        // The previous position moves along, so the slide leaves x - prevX as it was.
        prevX += nx - x;
        prevY += ny - y;
        x = nx;
        y = ny;
    }
    frame = pinata->scaryTime > 0 ? 1 : 0;
    // From 0 down to -119 the normal frame is back, but the frightened angle stays.
    if (pinata->scaryTime > -120)
        baseR = engine::system::stepTo(baseR, baseRNoScary + scaryR, 0.05);
    else
        baseR = engine::system::stepTo(baseR, baseRNoScary, 0.01);
}

void PinataBlock::setShift(double v) { shiftTarget = v < 0 ? inLimit * v : outLimit * v; }

void PinataBlock::detached() {
    Pinata* owner = pinata;
    if (!owner) return;
    xSpeed = (x_Global - owner->x_Global) / 5;
    ySpeed = (y_Global - owner->y_Global) / 5 - 8;
    const double len = std::hypot(xSpeed, ySpeed);
    // Caps the throw at 12 and keeps its direction: (20, -8) becomes about (11.1, -4.5).
    if (len > 12) {
        xSpeed = xSpeed / len * 12;
        ySpeed = ySpeed / len * 12;
    }
    y = y_Global;
    rSpeed = engine::system::Random::next() * 0.3 - 0.15;
    engine::MDisplayObjectContainer* layer = owner->parent;
    // The piece keeps its look on screen when it leaves the rotated and scaled body.
    const double layerR = layer ? layer->r_Global : 0;
    const double layerScale = layer && layer->scale_Global != 0 ? layer->scale_Global : 1;
    r = R = r_Global - layerR;
    scale = scale_Global / layerScale;
    const PlayField* field = PlayField::shown();
    engine::MDisplayObjectContainer* back = field ? field->layer(PlayField::Layer::back) : nullptr;
    if (backlayeredBlock && back) {
        x = x_Global;
        back->addChild(this);
    } else if (layer) {
        x = x_Global - layer->x;
        layer->addChildAfter2(this, owner);
    }
    // Cleared last; from here the tick takes the falling branch, and a second call returns at
    // once.
    pinata = nullptr;
}

void PinataBlock::describe(engine::system::ClassBuilder<PinataBlock>& b) {
    using T = PinataBlock;
    b.field("color", &T::color)
        .field("inLimit", &T::inLimit)
        .field("outLimit", &T::outLimit)
        .field("scaryR", &T::scaryR)
        .field("noDance", &T::noDance)
        .field("danceRPow", &T::danceRPow)
        .field("danceMPow", &T::danceMPow)
        .field("moveSliceForvard", &T::moveSliceForvard)
        .field("backlayeredBlock", &T::backlayeredBlock);
}

}  // namespace gameObjects
