#pragma once
// A clip that replays its timeline at long random intervals while the pinata is left alone.

#include <cstdint>
#include <vector>

#include "engine/MMovieClip.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Vomiter : public engine::MMovieClip {
public:
    // Ticks a vomiter holds back after a hit.
    static constexpr int32_t SHORT_WAIT = 80;

    // ---- data fields

    // Base of the long wait in ticks, and how many plays remain.
    int32_t globalDelay = 0;
    int32_t repeat = 100000;

    // ---- state
    int32_t longWait = 0;
    int32_t shortWait = 0;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        State() { all.reserve(ROOM); }
        // Every vomiter in existence; a level has a few.
        static constexpr size_t ROOM = 8;
        std::vector<Vomiter*> all;
    };
    static State classState;

    // Holds every vomiter back after a hit.
    static void onBeam();

    void newPreConstruction() override;
    void constructor() override;
    void destructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Vomiter>& b);

private:
    void restartLongWait();
};

inline Vomiter::State Vomiter::classState;

}  // namespace gameObjects
