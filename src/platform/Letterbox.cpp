/*
 * Places the picture on a surface and translates positions into it. fit chooses the size and
 * centre the offset; contains, toPicture and bars then work from those stored numbers.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int surfaceWidth, int surfaceHeight, bool stretch) {
    if (stretch) return centre(surfaceWidth, surfaceHeight, surfaceWidth, surfaceHeight);
    int width = surfaceWidth;
    int height = surfaceHeight;
    // Compared in whole numbers, so a surface of exactly the design's proportions gets no bars.
    if (static_cast<long long>(surfaceWidth) * DESIGN_HEIGHT > static_cast<long long>(surfaceHeight) * DESIGN_WIDTH) {
        // On 1280 x 720 the surface is too wide (614400 > 590400), so the width becomes 720 * 820
        // / 480 = 1230 and centre sets x to 25.
        width = static_cast<int>(std::lround(surfaceHeight * static_cast<double>(DESIGN_WIDTH) / DESIGN_HEIGHT));
    } else {
        height = static_cast<int>(std::lround(surfaceWidth * static_cast<double>(DESIGN_HEIGHT) / DESIGN_WIDTH));
    }
    // A surface side of 0 still gets a picture side of 1, and the inner max keeps clamp's upper
    // bound from falling below its lower one.
    return centre(surfaceWidth, surfaceHeight, std::clamp(width, 1, std::max(surfaceWidth, 1)),
                  std::clamp(height, 1, std::max(surfaceHeight, 1)));
}

Letterbox Letterbox::centre(int surfaceWidth, int surfaceHeight, int width, int height) {
    Letterbox box;
    box.surfaceWidth = surfaceWidth;
    box.surfaceHeight = surfaceHeight;
    box.width = width;
    box.height = height;
    box.x = (surfaceWidth - width) / 2;
    box.y = (surfaceHeight - height) / 2;
    return box;
}

bool Letterbox::contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
}

void Letterbox::toPicture(double& px, double& py) const {
    px = std::clamp(px - x, 0.0, static_cast<double>(std::max(width - 1, 0)));
    py = std::clamp(py - y, 0.0, static_cast<double>(std::max(height - 1, 0)));
}

std::vector<ColorRect> Letterbox::bars() const {
    std::vector<ColorRect> out;
    auto add = [&](int rx, int ry, int rw, int rh) {
        if (rw > 0 && rh > 0) out.push_back(ColorRect{rx, ry, rw, rh, BAR_COLOR});
    };
    // The top and bottom bars span the full width and the side bars only the picture's height, so
    // the corners are not covered twice.
    add(0, 0, surfaceWidth, y);
    add(0, y + height, surfaceWidth, surfaceHeight - y - height);
    add(0, y, x, height);
    add(x + width, y, surfaceWidth - x - width, height);
    return out;
}

}  // namespace platform
