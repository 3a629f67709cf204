#pragma once
// When the next display frame is due, on a window whose swap does not wait for the display. Each frame is due
// one interval after the one before, not after the moment the last one ended, so late wake-ups do not add up.
// A frame that ends a whole interval or more behind the schedule starts it over from then: after a stall the
// frames go on at their pace instead of catching up in a burst.

namespace platform {

class FrameDeadline {
public:
    explicit FrameDeadline(double intervalMs) : intervalMs_(intervalMs) {}

    double intervalMs() const { return intervalMs_; }
    // When the next frame is due, in the clock of nowMs, for a frame that ends at nowMs; it may lie in the past
    // when the frame ran late. The first frame's successor is due an interval after it ends.
    double next(double nowMs);

private:
    double intervalMs_;
    double dueMs_ = 0;
    bool started_ = false;
};

}  // namespace platform
