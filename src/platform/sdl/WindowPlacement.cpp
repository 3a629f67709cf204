/*
 * Works out the room left inside the frame, shrinks the asked size into it if needed, and centres
 * the result.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

namespace platform {

WindowPlacement WindowPlacement::place(int width, int height, const Area& usable, const Frame& frame) {
    WindowPlacement placement;
    const int roomW = std::max(1, usable.width - frame.left - frame.right);
    const int roomH = std::max(1, usable.height - frame.top - frame.bottom);
    int w = std::max(1, width);
    int h = std::max(1, height);
    if (w > roomW || h > roomH) {
        // In whole numbers, so the side that limits gets exactly the room there is.
        const long long wide = static_cast<long long>(roomW) * h;
        const long long tall = static_cast<long long>(roomH) * w;
        if (wide <= tall) {
            // The other side is computed first because it needs the old w. Asked 1230 x 720 with
            // room 1024 x 738: wide is 737280, tall 907740, so h becomes 737280 / 1230 = 599 and w
            // 1024.
            h = static_cast<int>(std::max(1LL, wide / w));
            w = roomW;
        } else {
            w = static_cast<int>(std::max(1LL, tall / h));
            h = roomH;
        }
        placement.shrunk = true;
    }
    placement.window = {usable.x + frame.left + (roomW - w) / 2, usable.y + frame.top + (roomH - h) / 2, w, h};
    return placement;
}

}  // namespace platform
