#pragma once
// The fading streak a fast stroke leaves behind the weapon.

namespace gameObjects {

class SwipeTrail {
public:
    SwipeTrail() = delete;

    // Library object of one piece: a streak picture whose timeline fades and thins it, then removes it.
    static constexpr const char* PIECE = "swipeTrail";
    // Length of the streak in its picture; a piece is stretched to cover its stretch of the path.
    static constexpr double PIECE_LENGTH = 52;

    // Lays one piece over the path from (x0, y0) to (x1, y1), in global units, in the hand layer.
    static void extend(double x0, double y0, double x1, double y1);
};

}  // namespace gameObjects
