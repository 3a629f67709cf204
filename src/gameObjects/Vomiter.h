#pragma once
// A clip that replays its timeline at long random intervals while the pinata is left alone.

#include <cstdint>

#include "engine/MMovieClip.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Vomiter : public engine::MMovieClip {
public:
    // ---- data fields

    // Base of the long wait in ticks, and how many plays remain.
    int32_t globalDelay = 0;
    int32_t repeat = 100000;

    // Holds every vomiter back after a hit. The vomiters' waits arrive with the hazards; until then a hit
    // changes nothing.
    static void onBeam() {}

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Vomiter>& b);
};

}  // namespace gameObjects
