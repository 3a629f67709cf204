#pragma once
// The size of the design space in units: the game lays out in it, the screen shows it scaled and letterboxed.

namespace platform {

inline constexpr int DESIGN_WIDTH = 820;
inline constexpr int DESIGN_HEIGHT = 480;

}  // namespace platform
