#pragma once
// One keyframe of a timeline track: the value reached at a tick, how it is approached, and an action.

#include <cstdint>
#include <string>

namespace engine::tween {

class TimelineKeyframe {
public:
    // How the value approaches this keyframe.
    static constexpr int32_t SMOOTH = 0;
    static constexpr int32_t CORNER = 1;
    static constexpr int32_t LINEAR = 2;

    // Tick at which the keyframe is reached.
    int32_t time = 0;
    // Call path run when the keyframe is reached; empty for none.
    std::string call;
    // A Number, or by the track's type an int (already truncated) or a boolean as 1 and 0.
    double value = 0;
    int32_t smooth = SMOOTH;

    // From the keyframe pool; a recycled keyframe comes back cleared.
    static TimelineKeyframe* create();
    // Returns the keyframe to the pool; the caller drops its pointer.
    void dispose();

    // Time and value, approached `SMOOTH`.
    void init(int32_t atTime, double toValue);

    // Keyframes waiting in the pool.
    static size_t pooled();

    TimelineKeyframe(const TimelineKeyframe&) = delete;
    TimelineKeyframe& operator=(const TimelineKeyframe&) = delete;

private:
    TimelineKeyframe() = default;
};

}  // namespace engine::tween
