#pragma once
// A sprite that plays a keyframe timeline written in the library data.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Value.h"
#include "engine/tween/TimeLineField.h"

namespace engine {

class MMovieClip : public MSprite {
public:
    // ---- data fields

    // The timeline advances only while true.
    bool isPlaying = true;
    // Ticks to wait before the timeline advances.
    int32_t delay = 0;

    // ---- timeline
    //
    // The clip owns its tracks; they go back to the pool at its next preparation or at setTimeLine, not
    // at its disposal, so an action that disposes the clip leaves the running update intact.

    std::vector<tween::TimeLineField*> timeline;

    // Room for the tracks of any clip the data holds, so a clip taken from the pool never grows its list.
    static constexpr size_t TRACK_ROOM = 4;
    MMovieClip() { timeline.reserve(TRACK_ROOM); }

    void play() { isPlaying = true; }
    void stop() { isPlaying = false; }
    // The clip and its movie clip descendants; a child that is not a movie clip ends its branch.
    void playRecursive();
    void stopRecursive();
    // Every track back to tick 0 with its first keyframe's value applied.
    void resetTimeLine();
    // Copies of the tracks replace the clip's own; they play once resetTimeLine binds them.
    void setTimeLine(const std::vector<tween::TimeLineField*>& tracks);
    std::vector<tween::TimeLineField*> cloneTimeLine() const;
    void disposeTimeLine();
    // 30 to 149 ticks.
    void randomDelay1to2sec();

    // The `tl` text of the tracks.
    static std::string timelineToXML(const std::vector<tween::TimeLineField*>& tracks);
    // The tracks a `tl` text describes; throws std::runtime_error for a text that does not read.
    static std::vector<tween::TimeLineField*> lineFromXML(std::string_view text);

    // ---- the properties a track sets without going through the registry

    void setX(double v) { x = v; }
    void setY(double v) { y = v; }
    void setR(double v) { r = v; }
    void setA(double v) { alpha = v; }
    void setScale(double v) { scale = v; }
    void setTintR(double v) { tintR = v; }
    void setTintG(double v) { tintG = v; }
    void setTintB(double v) { tintB = v; }
    void setxSpeed(double v) { xSpeed = v; }
    void setySpeed(double v) { ySpeed = v; }
    void setrSpeed(double v) { rSpeed = v; }
    void setanimation(double v) { animation = system::Value::numberToInt(v); }
    void setframe(double v) { frame = system::Value::numberToInt(v); }
    void setanimSpeed(double v) { animSpeed = v; }
    void setvisible(double v) { visible = v != 0 && !std::isnan(v); }
    void setscaleX(double v) { scaleX = v; }
    void setscaleY(double v) { scaleY = v; }

    // ---- lifecycle

    void newPreConstruction() override;
    void constructor() override { resetTimeLine(); }
    void updateInner() override;

    static void describe(system::ClassBuilder<MMovieClip>& b);

private:
    // Counts replacements of the timeline, so the per-tick walk stops when an action replaced it.
    uint32_t timelineChanges_ = 0;
};

}  // namespace engine
