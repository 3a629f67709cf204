#pragma once
// An invisible hit circle inside a pinata piece.

#include <vector>

#include "engine/MSprite.h"

namespace gameObjects {

class BeamTaker : public engine::MSprite {
public:
    static constexpr double RADIUS = 32;

    // Squared radius: 32 units times the scale.
    double radQ = 0;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Every hit circle in existence.
        std::vector<BeamTaker*> allBeamTakers;
    };
    static State classState;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;
    void destructor() override;
};

inline BeamTaker::State BeamTaker::classState;

}  // namespace gameObjects
