/*
 * Plays keyframe tracks on a movie clip and recycles the track objects through a pool. A track is
 * taken with create or clone, bound by reset, stepped by one update per tick and handed back by
 * dispose. Reset picks the way values reach the clip, a direct setter or a registry field, and
 * apply uses that choice from then on. Interpolated tracks move a running value towards the next
 * keyframe; the others set a value only when a keyframe is reached.
 */
#include "engine/tween/TimeLineField.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Value.h"

namespace engine::tween {

using system::Value;

namespace {

// Never destroyed: templates hand their tracks back while the program's statics are torn down.
std::vector<TimeLineField*>& freeTracks() {
    static auto* list = new std::vector<TimeLineField*>();
    return *list;
}

// The spring's damping per tick.
constexpr double DAMPING = 0.85;

struct DirectSetter {
    std::string_view name;
    void (MMovieClip::*set)(double);
};

// Searched before the registry. These setters take a double whatever the track's type, so a
// stepped value reaches them without the conversion that apply makes for registry fields.
constexpr DirectSetter DIRECT_SETTERS[] = {
    {"x", &MMovieClip::setX},
    {"y", &MMovieClip::setY},
    {"r", &MMovieClip::setR},
    {"alpha", &MMovieClip::setA},
    {"scale", &MMovieClip::setScale},
    {"tintR", &MMovieClip::setTintR},
    {"tintG", &MMovieClip::setTintG},
    {"tintB", &MMovieClip::setTintB},
    {"xSpeed", &MMovieClip::setxSpeed},
    {"ySpeed", &MMovieClip::setySpeed},
    {"rSpeed", &MMovieClip::setrSpeed},
    {"animation", &MMovieClip::setanimation},
    {"frame", &MMovieClip::setframe},
    {"animSpeed", &MMovieClip::setanimSpeed},
    {"visible", &MMovieClip::setvisible},
    {"scaleX", &MMovieClip::setscaleX},
    {"scaleY", &MMovieClip::setscaleY},
};

}  // namespace

// ---- pool

TimeLineField* TimeLineField::create() {
    std::vector<TimeLineField*>& pool = freeTracks();
    if (pool.empty()) return makeTrack();
    TimeLineField* t = pool.back();
    pool.pop_back();
    return t;
}

TimeLineField* TimeLineField::makeTrack() {
    // Room for every track made, so handing one back never grows the list.
    static size_t made = 0;
    // Counts tracks in use as well as pooled ones. The first track asks for room for 2; if exactly
    // that is given, the third asks for 6.
    if (++made > freeTracks().capacity()) freeTracks().reserve(2 * made);
    return new TimeLineField();
}

void TimeLineField::stock(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        TimeLineField* t = makeTrack();
        freeTracks().push_back(t);
    }
}

void TimeLineField::dispose() {
    frames.clear();
    fieldName.clear();
    type = INTERPOLATED;
    loopFrameNum = 0;
    clearPlayback();
    // Counted up and not cleared, so a track that is already out of the pool again still differs
    // from the number a running update saved.
    ++generation_;
    freeTracks().push_back(this);
}

size_t TimeLineField::pooled() { return freeTracks().size(); }

void TimeLineField::clearPlayback() {
    currentTime = nextSwitchTime = currentFrameNum = 0;
    currentFrame = nullptr;
    currentValue = targetValue = speed = speedDivider = 0;
    setter = nullptr;
    setterField = nullptr;
    target = nullptr;
}

TimeLineField* TimeLineField::clone() const {
    TimeLineField* copy = create();
    copy->fieldName = fieldName;
    copy->type = type;
    copy->loopFrameNum = loopFrameNum;
    // Copies the share, not the keyframes, so they stay alive until the last copy lets go.
    copy->frames = frames;
    return copy;
}

// ---- playback

void TimeLineField::reset(MMovieClip& clip) {
    target = &clip;
    // The next switch is at tick 0 whatever the first keyframe's time, so the first update runs
    // that keyframe's action at once.
    currentTime = nextSwitchTime = currentFrameNum = 0;
    currentFrame = frames.front();
    currentValue = targetValue = currentFrame->value;
    speed = 0;
    chooseSetter();
    apply(currentFrame->value);
}

void TimeLineField::chooseSetter() {
    setter = nullptr;
    setterField = nullptr;
    for (const DirectSetter& d : DIRECT_SETTERS) {
        if (d.name == fieldName) {
            setter = d.set;
            return;
        }
    }
    const system::ClassInfo* cls = system::ClassRegistry::of(*target);
    const system::FieldInfo* f = cls ? cls->field(fieldName) : nullptr;
    // A slot field is refused like an unknown name: the track still plays and runs its actions but
    // sets nothing.
    if (f && !f->isSlot())
        setterField = f;
    else
        MEngine::debugOut("field acess error: " + fieldName);
}

void TimeLineField::apply(double value) {
    if (setter) {
        (target->*setter)(value);
    } else if (setterField) {
        switch (type) {
        case INTERPOLATED: setterField->set(*target, Value(value)); break;
        case STEPPED_INT: setterField->set(*target, Value(Value::numberToInt(value))); break;
        default: setterField->set(*target, Value(value != 0)); break;
        }
    }
}

void TimeLineField::update() {
    if (nextSwitchTime == currentTime) {
        const TimelineKeyframe* reached = currentFrame;
        if (!reached->call.empty()) {
            const uint32_t generation = generation_;
            system::call(reached->call, target);
            // The action disposed the track (its clip went back to the pool and was taken out again).
            if (generation_ != generation) return;
        }
        if (type != INTERPOLATED) apply(reached->value);
        if (++currentFrameNum >= static_cast<int32_t>(frames.size())) {
            currentFrameNum = loopFrameNum;
            // One tick before the loop keyframe, because the increment at the end of this update
            // lands on its time. Looping to a keyframe at tick 10 sets 9, and the next update
            // switches at 10.
            currentTime = frames[static_cast<size_t>(currentFrameNum)]->time - 1;
        }
        currentFrame = frames[static_cast<size_t>(currentFrameNum)];
        nextSwitchTime = currentFrame->time;
        if (type == INTERPOLATED) {
            targetValue = currentFrame->value;
            // Widened to 64 bits so the subtraction cannot overflow. A linear move from 0 at tick
            // 0 to 50 at tick 10 gets speed 5 and stands at 50 after the update of tick 9, just
            // before the switch.
            const double d = std::max<int64_t>(1, int64_t{nextSwitchTime} - currentTime);
            // A smooth keyframe keeps the speed the value already has; a corner starts afresh at
            // the straight-line speed, and the spring below then bends it.
            if (currentFrame->smooth != TimelineKeyframe::SMOOTH) speed = (targetValue - currentValue) / d;
            speedDivider = d;
        }
    }
    if (type == INTERPOLATED) {
        if (currentFrame->smooth != TimelineKeyframe::LINEAR) {
            // From rest, 50 away with divider 10, the speed becomes 5 * 0.85 = 4.25, then (4.25 +
            // 4.575) * 0.85, about 7.5.
            speed += (targetValue - currentValue) / speedDivider;
            speed *= DAMPING;
        }
        currentValue += speed;
        apply(currentValue);
    }
    ++currentTime;
}

double TimeLineField::getValue(int32_t time) const {
    const TimelineKeyframe* first = frames.front();
    if (time <= first->time) return first->value;
    auto after = std::find_if(frames.begin(), frames.end(), [time](const TimelineKeyframe* k) { return k->time >= time; });
    if (after == frames.end()) return frames.back()->value;
    // The first keyframe is earlier than time, so there is one before the match, and the two times
    // differ, which keeps the division below from zero. Values 0 at tick 0 and 50 at tick 10 give
    // 20 at tick 4.
    const TimelineKeyframe* from = *(after - 1);
    const TimelineKeyframe* to = *after;
    if (type != INTERPOLATED) return from->value;
    const double along = (static_cast<double>(time) - from->time) / (static_cast<double>(to->time) - from->time);
    return from->value + (to->value - from->value) * along;
}

}  // namespace engine::tween
