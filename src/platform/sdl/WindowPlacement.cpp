#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace platform {

WindowPlacement WindowPlacement::place(int width, int height, const Area& usable, const Frame& frame) {
    WindowPlacement placement;
    const int roomW = std::max(1, usable.width - frame.left - frame.right);
    const int roomH = std::max(1, usable.height - frame.top - frame.bottom);
    int w = std::max(1, width);
    int h = std::max(1, height);
    if (w > roomW || h > roomH) {
        const double scale = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
        w = std::clamp(static_cast<int>(std::floor(w * scale)), 1, roomW);
        h = std::clamp(static_cast<int>(std::floor(h * scale)), 1, roomH);
        placement.shrunk = true;
    }
    placement.window = {usable.x + frame.left + (roomW - w) / 2, usable.y + frame.top + (roomH - h) / 2, w, h};
    return placement;
}

}  // namespace platform
