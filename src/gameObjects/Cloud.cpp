/*
 * Scatters clouds over x from 0 to 1020, mirrors about half of them, and moves one that has
 * drifted off the left side to beyond the right edge.
 */
#include "gameObjects/Cloud.h"

#include <cmath>

#include "engine/MEngine.h"
#include "engine/system/Random.h"

namespace gameObjects {

using engine::system::Random;

void Cloud::constructor() {
    x = std::round(Random::next() * 1020);
    if (Random::next() < 0.5) scaleX = -scaleX;
}

void Cloud::update() {
    const double b = std::abs(w_Global * scaleX);
    if (x < -b) x = engine::MEngine::W + b;
}

}  // namespace gameObjects
