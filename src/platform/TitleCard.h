#pragma once
// The splash: a card with the game's title in blocky letters, a row of candies and a loading bar (or the
// word that loading failed), centred on the host background colour. Pure layout; the host paints the rectangles.

#include <cstdint>
#include <vector>

namespace platform {

// Device pixels, origin top-left, colour 0xRRGGBB.
struct ColorRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    uint32_t rgb = 0;
};

class TitleCard {
public:
    // Back to front, starting with the whole screen in the background colour; `progress` is clamped to 0..1.
    // After a failed start-up a short message stands where the bar was.
    static std::vector<ColorRect> layout(int width, int height, uint32_t background, double progress,
                                         bool failed = false);
};

}  // namespace platform
