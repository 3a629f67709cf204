#include "engine/tween/TimelineKeyframe.h"

#include <vector>

namespace engine::tween {

namespace {
// Never destroyed: templates hand their keyframes back while the program's statics are torn down.
std::vector<TimelineKeyframe*>& freeKeyframes() {
    static auto* list = new std::vector<TimelineKeyframe*>();
    return *list;
}
}  // namespace

TimelineKeyframe* TimelineKeyframe::create() {
    std::vector<TimelineKeyframe*>& pool = freeKeyframes();
    if (pool.empty()) return new TimelineKeyframe();
    TimelineKeyframe* k = pool.back();
    pool.pop_back();
    return k;
}

void TimelineKeyframe::dispose() {
    init(0, 0);
    // init leaves the action alone, so it is cleared separately; otherwise the next user of the
    // keyframe would inherit it.
    call.clear();
    freeKeyframes().push_back(this);
}

void TimelineKeyframe::init(int32_t atTime, double toValue) {
    time = atTime;
    value = toValue;
    smooth = SMOOTH;
}

size_t TimelineKeyframe::pooled() { return freeKeyframes().size(); }

}  // namespace engine::tween
