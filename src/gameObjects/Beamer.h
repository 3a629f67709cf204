#pragma once
// An invisible hitting point on a weapon's striking part.

#include <cstdint>
#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Beamer : public engine::MSprite {
public:
    // ---- data fields

    // Sound ID of a hit; 0 uses the weapon's sounds.
    int32_t sound = 0;

    // Damage of a fixed-power hit (0: a normal hit) and the value of every candy it throws (0: random).
    int32_t fixedPow = 0;
    int32_t fixedValue = 0;

    // Library name of the hit effect; empty uses the weapon's.
    std::string beamPic;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Beamer>& b);
};

}  // namespace gameObjects
