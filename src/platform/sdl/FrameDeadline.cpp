/*
 * Moves a due time on by one interval for each frame.
 */
#include "platform/sdl/FrameDeadline.h"

namespace platform {

double FrameDeadline::next(double nowMs) {
    if (!started_) {
        started_ = true;
        dueMs_ = nowMs + intervalMs_;
        return dueMs_;
    }
    dueMs_ += intervalMs_;
    // With interval 10 and due time 100, a frame ending at 115 gets 110, but one ending at 125 is
    // 15 late and gets 125.
    if (nowMs - dueMs_ >= intervalMs_) dueMs_ = nowMs;
    return dueMs_;
}

}  // namespace platform
