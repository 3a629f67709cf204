/*
 * Throws out a burst of stars that slow down, fall and remove themselves once off the screen.
 * splash only settles the place and hands over to burst.
 */
#include "Star.h"

#include <cmath>

#include "engine/Lib.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/Random.h"

using engine::system::Random;

void Star::burst(engine::MDisplayObjectContainer* into, double x, double y, int count, int behind, int behindIndex) {
    for (int i = 0; i < count; ++i) {
        auto* star = engine::Lib::load<engine::MSprite>("star");
        if (!star) continue;
        star->x = x;
        star->y = y;
        const double s = 5 + Random::next() * 10;
        // i serves as an angle in radians, so neighbouring stars fly about 57 degrees apart.
        star->xSpeed = std::cos(i) * s;
        star->ySpeed = std::sin(i) * s;
        if (i < behind)
            into->addChildAt(star, behindIndex);
        else
            into->addChild(star);
    }
}

void Star::splash(double x, double y) {
    if (std::isnan(x)) x = 100 + Random::next() * 620;
    if (std::isnan(y)) y = 100 + Random::next() * 200;
    if (engine::MStage::currentScene) burst(engine::MStage::currentScene, x, y);
}

void Star::constructor() {
    scale = 0.3 + Random::next() * 0.7;
    rSpeed = -0.1 + Random::next() * 0.2;
    // Inside the screen, so the out-of-screen test of the first tick keeps the star.
    x_Global = 4;
    y_Global = 4;
}

void Star::update() {
    xSpeed *= 0.95;
    ySpeed *= 0.95;
    // With the 0.95 drag this draws ySpeed toward 0.2 / 0.05 = 4, a steady fall that carries the
    // star out.
    ySpeed += 0.2;
    if (outOfScreen()) remove();
}
