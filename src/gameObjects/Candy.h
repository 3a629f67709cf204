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

    // Income multiplier: 1 + the equipped items' priceMultiplier.
    static inline double priceMultiplier = 1;
    // Global x range of the bag's opening (catching) and of its outer body (bouncing).
    static inline double bagLeft = 100;
    static inline double bagRight = 250;
    static inline double bagLeftJ = 250;
    static inline double bagRightJ = 250;
    // A small value text was shown this tick.
    static inline bool textAlreadySpawned = false;

    // Throws `power` candies from (x, y) in the direction (sX, sY).
    static void spawn(double power, double x, double y, double sX, double sY, int32_t fixedValue = 0);
    // One candy; a random value from 1 to candiesValue when fixedValue is 0. Null outside the game.
    static Candy* spawnCandy(double x, double y, double sX, double sY, int32_t fixedValue = 0);

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Candy>& b);

private:
    void catchIt();
};

}  // namespace gameObjects
