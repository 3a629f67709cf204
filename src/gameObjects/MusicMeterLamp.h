#pragma once
// A lamp that flashes with the music's peaks.

#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class MusicMeterLamp : public engine::MSprite {
public:
    // ---- data fields

    // Multiplies the music's level into the lamp's alpha.
    double pow = 1;

    // Call path run at a peak of the music level.
    std::string onPeak;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Set by the first lamp that reaches a peak, cleared when the level falls below half: one call per peak
        // among all lamps.
        bool peak = false;
    };
    static State classState;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<MusicMeterLamp>& b);
};

inline MusicMeterLamp::State MusicMeterLamp::classState;

}  // namespace gameObjects
