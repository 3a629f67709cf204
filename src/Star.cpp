#include "Star.h"

#include "engine/system/Random.h"

void Star::constructor() {
    using engine::system::Random;
    scale = 0.3 + Random::next() * 0.7;
    rSpeed = -0.1 + Random::next() * 0.2;
    // Inside the screen, so the out-of-screen test of the first tick keeps the star.
    x_Global = 4;
    y_Global = 4;
}

void Star::update() {
    xSpeed *= 0.95;
    ySpeed *= 0.95;
    ySpeed += 0.2;
    if (outOfScreen()) remove();
}
