#pragma once
// The desktop's stand-in for rewarded videos (--rewarded-video, or PINATA_REWARDED_VIDEO=1): a "video" is
// five seconds of waiting, after which the reward is granted. Switched off, no video is ever ready.

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform {

class StandInRewardedVideo : public RewardedVideo {
public:
    static constexpr double LENGTH_MS = 5000;

    StandInRewardedVideo(Host& host, bool enabled) : host_(host), enabled_(enabled) {}

    // One video at a time.
    bool isReady(const std::string& placement) const override;
    void play(const std::string& placement, Outcome outcome) override;
    void cancel() override;
    std::optional<double> remainingMs() const override;

private:
    // One callback of the video being played; the others are dropped with it.
    std::function<void()> take(std::function<void()> Outcome::*which);
    // Runs the callback between display frames.
    void post(std::function<void()> callback);

    Host& host_;
    bool enabled_;
    int timer_ = 0;
    double endMs_ = 0;
    Outcome outcome_;
};

}  // namespace platform
