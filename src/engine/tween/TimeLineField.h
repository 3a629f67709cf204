#pragma once
// A timeline track: animates one property of a movie clip over ticks and runs keyframe actions.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/KeyframeList.h"
#include "engine/tween/TimelineKeyframe.h"

namespace engine {
class MMovieClip;
namespace system {
struct FieldInfo;
}
}  // namespace engine

namespace engine::tween {

class TimeLineField {
public:
    // Track types; every type but the first two steps a boolean, as STEPPED_BOOL does.
    static constexpr int32_t INTERPOLATED = 0;
    static constexpr int32_t STEPPED_INT = 1;
    static constexpr int32_t STEPPED_BOOL = 2;

    // ---- data

    std::string fieldName;
    int32_t type = INTERPOLATED;
    // The keyframe played again after the last one.
    int32_t loopFrameNum = 0;
    // In time order; never empty once read or copied. Copies of the track share them.
    KeyframeList frames;

    // ---- playback

    int32_t currentTime = 0;
    int32_t nextSwitchTime = 0;
    int32_t currentFrameNum = 0;
    const TimelineKeyframe* currentFrame = nullptr;
    double currentValue = 0;
    double targetValue = 0;
    double speed = 0;
    double speedDivider = 0;
    // One of the clip's direct setters, or else the registry field of that name (neither: nothing is set).
    void (MMovieClip::*setter)(double) = nullptr;
    const system::FieldInfo* setterField = nullptr;
    MMovieClip* target = nullptr;

    // From the track pool; a recycled track comes back cleared.
    static TimeLineField* create();
    // Returns the track to its pool, and its keyframes to theirs when no copy shares them; the caller drops its
    // pointer.
    void dispose();
    // Tracks waiting in the pool.
    static size_t pooled();
    // Adds that many new tracks to the pool.
    static void stock(size_t count);

    // Binds the track to the clip, goes back to tick 0 and applies the first keyframe's value.
    void reset(MMovieClip& clip);
    // One tick of playback; the track must have been reset.
    void update();
    // The value at a tick by straight lines between keyframes (stepped tracks hold the earlier value).
    double getValue(int32_t time) const;
    // Field name, type, loop index and the shared keyframes, unbound and at rest.
    TimeLineField* clone() const;

    TimeLineField(const TimeLineField&) = delete;
    TimeLineField& operator=(const TimeLineField&) = delete;

private:
    TimeLineField() = default;
    static TimeLineField* makeTrack();
    void chooseSetter();
    void apply(double value);
    void clearPlayback();

    // Counts disposals, so an update sees when its own action gave the track away.
    uint32_t generation_ = 0;
};

}  // namespace engine::tween
