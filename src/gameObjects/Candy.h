#pragma once
// One piece of candy in flight; its value becomes gold when caught.

#include <cstdint>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Candy : public engine::MSprite {
public:
    // ---- data fields

    // Gold added when caught.
    int32_t value = 1;

    // ---- class-wide state

    // One value, so that a reset starts it afresh.
    struct State {
        // Income multiplier: 1 + the equipped items' priceMultiplier.
        double priceMultiplier = 1;
        // Global x range of the bag's opening (catching) and of its outer body (bouncing).
        double bagLeft = 100;
        double bagRight = 250;
        double bagLeftJ = 250;
        double bagRightJ = 250;
        // A small value text was shown this tick.
        bool textAlreadySpawned = false;
    };
    static State classState;

    // Throws `power` candies from (x, y) in the direction (sX, sY).
    static void spawn(double power, double x, double y, double sX, double sY, int32_t fixedValue = 0);
    // One candy; a random value from 1 to candiesValue when fixedValue is 0. Null outside the game.
    static Candy* spawnCandy(double x, double y, double sX, double sY, int32_t fixedValue = 0);

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Candy>& b);

private:
    void catchIt();
    // Off the container's rim (full, or beside its opening), and off the screen's sides.
    void bounceOffBag();
    void bounceOffSides();
};

inline Candy::State Candy::classState;

}  // namespace gameObjects
