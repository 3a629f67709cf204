#pragma once
// Short effects by sound ID, and the per-display-frame sound step.

#include <cstdint>

namespace engine::sound {

class Sounder {
public:
    // Plays the effect with that ID; no effect is loaded yet, so nothing sounds.
    static void snd(int32_t) {}
    static void onFrame() { ++frame_; }
    static long frame() { return frame_; }

private:
    static inline long frame_ = 0;
};

}  // namespace engine::sound
