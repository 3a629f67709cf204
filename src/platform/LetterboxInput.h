#pragma once
// Brings pointer and touch events from surface pixels into the letterboxed picture. A press or touch
// that begins in the bars is dropped with all that follows from it; moves and releases of presses that
// began in the picture are clamped to its edge, so a drag that leaves the picture still ends.

#include <cstdint>
#include <set>

#include "platform/Letterbox.h"
#include "platform/Platform.h"

namespace platform {

class LetterboxInput {
public:
    void setLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }

    // Rewrites the event's position into picture pixels; false when the event is to be dropped.
    bool map(InputEvent& event);

private:
    Letterbox box_;
    bool pressDropped_ = false;
    std::set<int32_t> droppedTouches_;
};

}  // namespace platform
