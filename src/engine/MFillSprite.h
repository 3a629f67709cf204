#pragma once
// A quad covered with a repeated, continuously scrolling picture, for backgrounds. It needs no vertex
// data of its own: the repeat and the scroll offsets travel as constants and the sampler wraps.

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MFillSprite : public MSprite {
public:
    // ---- data fields

    // How many times the picture repeats across the quad's width and height.
    double x_repeat = 2;
    double y_repeat = 1;
    // Scroll offsets in texture units, kept in [0, 1).
    double x_shift = 0;
    double y_shift = 0;
    // Added to the offsets every tick.
    double x_shift_speed = 0.002;
    double y_shift_speed = 0;

    void newPreConstruction() override;
    // The sprite's tick, then both offsets advance by their speeds and wrap into [0, 1).
    void updateInner() override;
    // Centred on the global position: midX, midY and the tints play no part.
    void render() override;

    // The part of the quad that can show colour (left, top, width, height, as fractions of the quad): the
    // rest shows only clear texels of the current picture and is not drawn.
    void drawnPart(float* part) const;

    static void setFillSpriteProgramm();

    static void describe(system::ClassBuilder<MFillSprite>& b);
};

}  // namespace engine
