/*
 * While the play field is shown, pulls the bag towards x = C with a damped spring and sways its
 * movement limits by up to 2 units, before the common bag update runs.
 */
#include "gameObjects/BagHeawy.h"

#include <cmath>

#include "gameObjects/GameState.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

void BagHeawy::update() {
    if (PlayField::shown()) {
        const double w = std::sin(game.time) * 2;
        leftMovementLimit = 15 - C - w;
        rightMovementLimit = -15 + C + w;
        xSpeed += (C - x) / 8;
        xSpeed *= 0.7;
        PlayField::refreshBagsBounds();
    }
    Bag::update();
}

}  // namespace gameObjects
