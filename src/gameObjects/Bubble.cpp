/*
 * Gives the bubble a random size, then lets it wobble sideways on random speeds while its vertical
 * speed is drawn towards -1.
 */
#include "gameObjects/Bubble.h"

#include "engine/system/Helpers.h"
#include "engine/system/Random.h"

namespace gameObjects {

void Bubble::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    alphaSpeed = 0;
}

void Bubble::constructor() { scale = 0.4 + engine::system::Random::next() * 0.6; }

void Bubble::update() {
    using engine::system::stepTo;
    xSpeed = stepTo(xSpeed, engine::system::Random::next() * 4 - 2, 0.2);
    ySpeed = stepTo(ySpeed, -1, 0.2);
    xSpeed *= 0.9;
    ySpeed *= 0.9;
    alpha += alphaSpeed;
    // Fading needs a negative alphaSpeed: at -0.05 an alpha of 1 lasts about 20 ticks.
    if (alpha <= 0) remove();
}

void Bubble::describe(engine::system::ClassBuilder<Bubble>& b) {
    b.field("alphaSpeed", &Bubble::alphaSpeed);
}

}  // namespace gameObjects
