#pragma once
// Where a piece of candy in flight comes down to the bag's opening, following the candy's own rules of motion.

#include <optional>

#include "engine/MEngine.h"

namespace gameObjects::autoplay {

struct CandyForecast {
    static constexpr double GRAVITY = 0.5;
    static constexpr double WALL_BOUNCE = -0.7;
    static constexpr double SCREEN_WIDTH = engine::MEngine::W;
    // Longer flights are not worth waiting for.
    static constexpr int MAX_TICKS = 240;

    double x = 0;
    int ticks = 0;

    // The x and the number of ticks at which a candy at (x, y) moving (xSpeed, ySpeed) falls through the
    // height topEdge; none for a candy that is already below it or stays up longer than MAX_TICKS.
    static std::optional<CandyForecast> landing(double x, double y, double xSpeed, double ySpeed, double topEdge);
};

}  // namespace gameObjects::autoplay
