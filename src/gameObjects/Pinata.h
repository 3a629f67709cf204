#pragma once
// The jointed pinata body: health, cracks, colours and its pieces.

#include <cstdint>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Joint.h"

namespace gameObjects {

class Pinata : public Joint {
public:
    // ---- data fields

    // Full health.
    int32_t HP = 0;

    // The three colours of the pieces, channels from 0 to 255 as the data writes them.
    double color1_R = 0;
    double color1_G = 0;
    double color1_B = 0;
    double color2_R = 0;
    double color2_G = 0;
    double color2_B = 0;
    double color3_R = 0;
    double color3_G = 0;
    double color3_B = 0;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Pinata>& b);
};

}  // namespace gameObjects
