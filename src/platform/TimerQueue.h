#pragma once
// Timers that the host fires between display frames, on its own clock.

#include <functional>
#include <map>
#include <vector>

namespace platform {

class TimerQueue {
public:
    // Ids start at 1 and are never reused.
    int start(double nowMs, double intervalMs, bool repeat, std::function<void()> callback);
    void stop(int id);
    // Runs every timer due at `nowMs`, each at most once; a repeating timer that fell behind
    // by more than one interval skips the missed runs.
    void fireDue(double nowMs);

private:
    struct Timer {
        double dueMs;
        double intervalMs;
        bool repeat;
        std::function<void()> callback;
    };
    std::map<int, Timer> timers_;
    // The due ones of a fireDue, with room for every timer.
    std::vector<int> due_;
    int nextId_ = 1;
};

}  // namespace platform
