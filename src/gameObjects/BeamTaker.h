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

    // Every hit circle in existence.
    static inline std::vector<BeamTaker*> allBeamTakers;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;
    void destructor() override;
};

}  // namespace gameObjects
