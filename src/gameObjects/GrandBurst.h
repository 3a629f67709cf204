#pragma once
// Makes the burst of its pinata bigger: when the pinata it belongs to dies in the game, a rain of candy,
// star bursts and confetti, a long slow motion and a heavy shake.

#include <cstdint>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Pinata;

class GrandBurst : public engine::MDisplayObject {
public:
    static constexpr int32_t CONFETTI = 80;

    // ---- data fields

    // Extra candies, and star bursts spread over the screen.
    int32_t candies = 0;
    int32_t bursts = 0;
    // Slow-motion level of the burst (lower is slower, and lasts longer).
    double slowMotionLevel = 1;
    double shake = 0;

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<GrandBurst>& b);

private:
    void burst();

    // The pinata this belongs to, kept after the pieces fall apart.
    Pinata* owner_ = nullptr;
    double ownerX_ = 0;
    double ownerY_ = 0;
    bool done_ = false;
};

}  // namespace gameObjects
