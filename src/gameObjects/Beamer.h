#pragma once
// An invisible hitting point on a weapon's striking part.

#include <cstdint>
#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Weapon;

class Beamer : public engine::MSprite {
public:
    static constexpr double MIN_MOVE = 39;
    static constexpr double STEP = 20;
    static constexpr double MAX_ANGLE = 1.6;

    // ---- data fields

    // Sound ID of a hit; 0 uses the weapon's sounds.
    int32_t sound = 0;
    // Damage of a fixed-power hit (0: a normal hit) and the value of every candy it throws (0: random).
    int32_t fixedPow = 0;
    int32_t fixedValue = 0;
    // Library name of the hit effect; empty uses the weapon's.
    std::string beamPic;

    // ---- state
    double prevX = 0;
    double prevY = 0;
    Weapon* weapon = nullptr;
    // The pointer was held on the previous tick.
    bool mayAct = false;
    // The first tick has run.
    bool started = false;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // The hitting point of the hit being processed, and that hit's motion.
        Beamer* beamerInAct = nullptr;
        double beamXs = 0;
        double beamYs = 0;
    };
    static State classState;

    // A hit at the point's own position in the direction it faces.
    void act();
    // One hit attempt at global (x, y) with motion (xS, yS).
    void actInner(double x, double y, double xS, double yS);

    void newPreConstruction() override;
    void constructor() override;
    void update() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<Beamer>& b);
};

inline Beamer::State Beamer::classState;

}  // namespace gameObjects
