#pragma once
// A textured node: one frame of an animation from the animation table, moved by its speeds.

#include <cstdint>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MSprite : public MDisplayObjectContainer {
public:
    // ---- data fields

    // Added to x, y and r every tick.
    double xSpeed = 0;
    double ySpeed = 0;
    double rSpeed = 0;
    // Animation ID and the frame shown within it.
    int32_t animation = 0;
    int32_t frame = 0;
    // Frames per tick; negative plays backwards.
    double animSpeed = 0;
    // Added to the picture's colour channels.
    double tintR = 0;
    double tintG = 0;
    double tintB = 0;

    // The animation table supplies the real count once sprites fetch their frames.
    virtual int32_t totalFrames() const { return 1; }

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<MSprite>& b);
};

}  // namespace engine
