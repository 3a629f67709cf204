/*
 * Adds 0.4 to the fall speed each tick and removes the sprite once y passes the stage height.
 */
#include "gameObjects/Particle.h"

#include "engine/MEngine.h"

namespace gameObjects {

void Particle::update() {
    ySpeed += 0.4;
    if (y > engine::MEngine::H) remove();
}

}  // namespace gameObjects
