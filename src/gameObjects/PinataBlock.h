#pragma once
// A breakable pinata piece; named pieces can be cut off.

#include <cstdint>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Joint.h"

namespace gameObjects {

class PinataBlock : public Joint {
public:
    // ---- data fields

    // Which of the pinata's three colours tints the piece: 0, 1 or 2.
    int32_t color = 0;

    // How far the piece moves toward and away from its parent's origin when the pinata flinches or relaxes.
    double inLimit = 0;
    double outLimit = 0;

    // Extra resting angle while frightened.
    double scaryR = 0;

    // Dance mode: whether the piece dances, and its rotation and move amplitudes.
    bool noDance = false;
    double danceRPow = 1;
    double danceMPow = 1;

    // A stump left by cutting the piece off is drawn in front of its siblings; the piece lies behind the
    // scene's main layer.
    bool moveSliceForvard = false;
    bool backlayeredBlock = false;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<PinataBlock>& b);
};

}  // namespace gameObjects
