#pragma once
// Where the game's picture sits on a surface: the largest area of the design's proportions, centred,
// with bars around it, or the whole surface when stretched (as phones show it).

#include <cstdint>
#include <vector>

#include "platform/DesignSize.h"
#include "platform/TitleCard.h"

namespace platform {

struct Letterbox {
    // The outline colour of the game's palette.
    static constexpr uint32_t BAR_COLOR = 0x2b1d3a;

    int surfaceWidth = 0;
    int surfaceHeight = 0;
    // The picture, in surface pixels from the top-left corner.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Letterbox fit(int surfaceWidth, int surfaceHeight, bool stretch);
    // A picture of the given size centred on the surface.
    static Letterbox centre(int surfaceWidth, int surfaceHeight, int width, int height);

    bool contains(double px, double py) const;
    // A surface position as a position in the picture, clamped into it.
    void toPicture(double& px, double& py) const;
    // The surface around the picture in BAR_COLOR; none when the picture covers it.
    std::vector<ColorRect> bars() const;
};

}  // namespace platform
