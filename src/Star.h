#pragma once
// One star of a star burst, and the burst itself.

#include "engine/MSprite.h"

namespace engine {
class MDisplayObjectContainer;
}

class Star : public engine::MSprite {
public:
    // Stars of a full burst; a small one (a skill's gem) has fewer.
    static constexpr int BURST = 35;

    // `count` stars fly out of (x, y) in `into`, each along its own angle at a random speed. The first `behind` go
    // in at child index `behindIndex`, so they fly under what the container shows above them.
    static void burst(engine::MDisplayObjectContainer* into, double x, double y, int count = BURST, int behind = 0,
                      int behindIndex = 0);

    // A full burst at (x, y) of the current scene; NaN picks a random place.
    static void splash(double x, double y);

    void constructor() override;
    void update() override;
};
