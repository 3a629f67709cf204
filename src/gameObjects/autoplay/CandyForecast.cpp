/*
 * Steps a flight tick by tick, wall bounces included, until it reaches the given height.
 */
#include "gameObjects/autoplay/CandyForecast.h"

namespace gameObjects::autoplay {

std::optional<CandyForecast> CandyForecast::landing(double x, double y, double xSpeed, double ySpeed, double topEdge) {
    if (y >= topEdge) return std::nullopt;
    // One candy tick: gravity and the walls, then the sprite's move.
    for (int t = 1; t <= MAX_TICKS; ++t) {
        ySpeed += GRAVITY;
        if (x < 0) {
            x = 0;
            xSpeed *= WALL_BOUNCE;
        } else if (x > SCREEN_WIDTH) {
            x = SCREEN_WIDTH;
            xSpeed *= WALL_BOUNCE;
        }
        // The walls were checked before this move, so the returned x can lie slightly outside the
        // screen.
        x += xSpeed;
        y += ySpeed;
        // From rest at 0 to topEdge 3, y runs 0.5, 1.5, 3: t is 3.
        if (y >= topEdge) return CandyForecast{x, t};
    }
    return std::nullopt;
}

}  // namespace gameObjects::autoplay
