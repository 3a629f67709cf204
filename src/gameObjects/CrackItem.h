#pragma once
// A crack picture inside a pinata piece, shown as health falls.

#include <cstdint>
#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class CrackItem : public engine::MSprite {
public:
    // ---- data fields

    // Call path run when the crack is made.
    std::string onCrack;
    // Sound ID of the crack.
    int32_t sound = 0;

    bool cracked = false;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Mutes cracking, for health restored at load.
        bool noSound = false;
    };
    static State classState;

    // Shows the crack, once.
    void crack();

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<CrackItem>& b);
};

inline CrackItem::State CrackItem::classState;

}  // namespace gameObjects
