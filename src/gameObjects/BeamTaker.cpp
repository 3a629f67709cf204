/*
 * Lists each hit circle class-wide from constructor to destructor, and squares its scaled radius
 * once, so a later change of scale leaves radQ as it was.
 */
#include "gameObjects/BeamTaker.h"

#include <algorithm>

namespace gameObjects {

void BeamTaker::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    radQ = 0;
}

void BeamTaker::constructor() {
    const double radius = RADIUS * scale;
    radQ = radius * radius;
    visible = true;
    classState.allBeamTakers.push_back(this);
}

void BeamTaker::update() { visible = false; }

void BeamTaker::destructor() { std::erase(classState.allBeamTakers, this); }

}  // namespace gameObjects
