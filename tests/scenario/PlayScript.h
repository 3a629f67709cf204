#pragma once
// Input-script lines a player's hand makes: a press on a point, and swipes across the pinata's body.
#include <ostream>

namespace scenario {

// A press and its release two frames later.
inline void press(std::ostream& script, int frame, int x, int y) {
    script << frame << " down " << x << ' ' << y << '\n' << frame + 2 << " up " << x << ' ' << y << '\n';
}

// Swipes left to right and back, alternately, at the height that puts the stick on the body: nine frames
// each, 46 units a frame. Returns the frame after the last one.
inline int swipes(std::ostream& script, int frame, int count) {
    constexpr int FROM = 250, STEP = 46, MOVES = 7, Y = 230;
    for (int s = 0; s < count; ++s) {
        const bool back = s % 2 == 1;
        auto xAt = [&](int i) { return back ? FROM + STEP * (MOVES - i) : FROM + STEP * i; };
        script << frame++ << " down " << xAt(0) << ' ' << Y << '\n';
        for (int i = 1; i <= MOVES; ++i) script << frame++ << " move " << xAt(i) << ' ' << Y << '\n';
        script << frame++ << " up " << xAt(MOVES) << ' ' << Y << '\n';
    }
    return frame;
}

}  // namespace scenario
