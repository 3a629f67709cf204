/*
 * Plays a pretend video as a single host timer. While it runs timer_ is nonzero and outcome_ holds
 * the callbacks; either the timer or cancel ends it, and take lets just one callback out.
 */
#include "platform/StandInRewardedVideo.h"

#include <algorithm>
#include <utility>

namespace platform {

bool StandInRewardedVideo::isReady(const std::string&) const { return enabled_ && timer_ == 0; }

void StandInRewardedVideo::play(const std::string& placement, Outcome outcome) {
    if (!isReady(placement)) {
        post(std::move(outcome.unavailable));
        return;
    }
    outcome_ = std::move(outcome);
    endMs_ = host_.nowMs() + LENGTH_MS;
    // The timer already fires between display frames, so the reward is granted from it directly.
    timer_ = host_.startTimer(LENGTH_MS, false, [this] {
        // Cleared before the callback runs, so isReady is true again and the callback may start
        // another video.
        timer_ = 0;
        std::function<void()> granted = take(&Outcome::granted);
        if (granted) granted();
    });
}

void StandInRewardedVideo::cancel() {
    if (timer_ == 0) return;
    host_.stopTimer(timer_);
    timer_ = 0;
    post(take(&Outcome::declined));
}

std::optional<double> StandInRewardedVideo::remainingMs() const {
    if (timer_ == 0) return std::nullopt;
    // A timer that fires late would give a negative rest, shown as 0.
    return std::max(0.0, endMs_ - host_.nowMs());
}

std::function<void()> StandInRewardedVideo::take(std::function<void()> Outcome::*which) {
    // Moved out first, because the reset below destroys what outcome_ still holds.
    std::function<void()> callback = std::move(outcome_.*which);
    outcome_ = Outcome{};
    return callback;
}

void StandInRewardedVideo::post(std::function<void()> callback) {
    if (callback) host_.startTimer(0, false, std::move(callback));
}

}  // namespace platform
