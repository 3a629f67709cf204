#pragma once
// The glove that follows the pointer and holds the weapon.

#include <cstdint>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/ShopItem.h"

namespace gameObjects {

class Hand : public ShopItem {
public:
    static constexpr int32_t HEAL_TICKS = 25220;

    // Set while the left hand holds the bag: the glove holds still.
    bool hidding = false;
    double tilt = 0;
    double tiltSpeed = 0;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Ticks of heal potion left; hits cause no pain meanwhile.
        int32_t healPotion = 0;
    };
    static State classState;

    static void heal() { classState.healPotion = HEAL_TICKS; }
    void forceback();
    void forcefront();

    void newPreConstruction() override;
    void update() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<Hand>& b);

private:
    void tintParts(double value);
};

inline Hand::State Hand::classState;

}  // namespace gameObjects
