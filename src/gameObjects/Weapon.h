#pragma once
// The weapon held by the glove, carrying the hitting points.

#include <cstdint>
#include <string>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/ShopItem.h"

namespace gameObjects {

class Weapon : public ShopItem {
public:
    // ---- data fields

    // Library name of the hit effect.
    std::string beam;

    // Hit sounds: the first sound ID and how many consecutive ones to choose from.
    int32_t sndFirst = 0;
    int32_t sndRand = 0;

    // Call path run at every hit of the weapon's own hitting points.
    std::string onBeam;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Weapon>& b);
};

}  // namespace gameObjects
