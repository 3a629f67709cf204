/*
 * Speeds the sprite's fall by 0.4 per update until y passes 480.
 */
#include "gameObjects/Particle.h"

namespace gameObjects {

void Particle::update() {
    ySpeed += 0.4;
    if (y > 480) remove();
}

}  // namespace gameObjects
