#include "platform/TimerQueue.h"

#include <vector>

namespace platform {

int TimerQueue::start(double nowMs, double intervalMs, bool repeat, std::function<void()> callback) {
    int id = nextId_++;
    timers_[id] = Timer{nowMs + intervalMs, intervalMs, repeat, std::move(callback)};
    due_.reserve(timers_.size());
    return id;
}

void TimerQueue::stop(int id) { timers_.erase(id); }

void TimerQueue::fireDue(double nowMs) {
    // Callbacks may start or stop timers, so the due ones are picked first and looked up again. The list keeps
    // its room from call to call.
    due_.clear();
    for (const auto& [id, timer] : timers_) {
        if (timer.dueMs <= nowMs) due_.push_back(id);
    }
    for (int id : due_) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;
        std::function<void()> callback = it->second.callback;
        if (it->second.repeat) {
            it->second.dueMs += it->second.intervalMs;
            if (it->second.dueMs <= nowMs) it->second.dueMs = nowMs + it->second.intervalMs;
        } else {
            timers_.erase(it);
        }
        callback();
    }
}

}  // namespace platform
