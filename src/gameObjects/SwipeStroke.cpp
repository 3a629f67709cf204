/*
 * Records positions in a ring and measures motion as the difference between two of them.
 */
#include "gameObjects/SwipeStroke.h"

namespace gameObjects {

void SwipeStroke::push(double x, double y, bool held) {
    last_ = (last_ + 1) % static_cast<int>(samples_.size());
    samples_[last_] = {x, y, held};
    if (count_ < static_cast<int>(samples_.size())) ++count_;
}

bool SwipeStroke::motion(int ticks, double& dx, double& dy) const {
    // Motion over n ticks needs n + 1 positions.
    if (ticks < 1 || ticks > MAX_TICKS || ticks >= count_) return false;
    // Starts at 1, so a release on the newest tick still counts.
    for (int k = 1; k <= ticks; ++k)
        if (!back(k).held) return false;
    const Sample& now = back(0);
    const Sample& then = back(ticks);
    dx = now.x - then.x;
    dy = now.y - then.y;
    return true;
}

}  // namespace gameObjects
