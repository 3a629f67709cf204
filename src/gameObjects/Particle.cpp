#include "gameObjects/Particle.h"

namespace gameObjects {

namespace {

constexpr double GRAVITY = 0.4;
constexpr double FLOOR_Y = 480;

}  // namespace

void Particle::update() {
    ySpeed += GRAVITY;
    if (y > FLOOR_Y) remove();
}

}  // namespace gameObjects
