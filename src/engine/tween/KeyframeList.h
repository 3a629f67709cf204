#pragma once
// The keyframes of a track in time order: read once, then shared by every copy of the track, which only read them,
// so copying a track copies no keyframe and no call text.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TimelineKeyframe.h"

namespace engine::tween {

class KeyframeList {
public:
    KeyframeList() = default;
    // Takes the keyframes; they go back to their pool with the last list that shares them.
    explicit KeyframeList(std::vector<TimelineKeyframe*> keyframes);

    size_t size() const { return all().size(); }
    bool empty() const { return all().empty(); }
    const TimelineKeyframe* operator[](size_t i) const { return all()[i]; }
    const TimelineKeyframe* at(size_t i) const { return all().at(i); }
    const TimelineKeyframe* front() const { return all().front(); }
    const TimelineKeyframe* back() const { return all().back(); }
    std::vector<TimelineKeyframe*>::const_iterator begin() const { return all().begin(); }
    std::vector<TimelineKeyframe*>::const_iterator end() const { return all().end(); }

    // Lets go of this share.
    void clear() { shared_.reset(); }
    // How many lists share these keyframes (0 for none).
    long shares() const { return shared_.use_count(); }

private:
    const std::vector<TimelineKeyframe*>& all() const;

    std::shared_ptr<const std::vector<TimelineKeyframe*>> shared_;
};

}  // namespace engine::tween
