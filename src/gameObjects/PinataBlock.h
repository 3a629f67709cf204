#pragma once
// A breakable pinata piece; named pieces can be cut off.

#include <cstdint>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Joint.h"

namespace gameObjects {

class Pinata;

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

    // ---- state
    double baseX = 0;
    double baseY = 0;
    double shift = 0;
    double shiftSpeed = 0;
    double shiftTarget = 0;
    double dirX = 0;
    double dirY = 0;
    int32_t blockId = 0;
    // The owner; none once the piece has fallen off.
    Pinata* pinata = nullptr;
    double baseRNoScary = 0;

    // Target of the radial shift: negative draws in by inLimit, positive pushes out by outLimit.
    void setShift(double y);
    // Lets the piece fall free of its pinata.
    void detached();

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<PinataBlock>& b);

protected:
    // Resting place, limits and colour; a worm runs it on its first tick.
    void setupPiece();
    // The tick of a piece; false when it ended early.
    void pieceTick();
};

}  // namespace gameObjects
