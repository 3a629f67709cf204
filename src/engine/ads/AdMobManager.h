#pragma once
// Advertising. Every player has the ad-free state: no banner and no full-screen advertisement is shown.
// What remains is the rewarded video a player may choose to watch for a heal potion; while it plays, the
// panel "rewardedVideoPanel" stands in front of the scene and counts down what is left of it.

#include <cstdint>
#include <functional>

#include "engine/system/ClassBuilder.h"
#include "engine/system/Reflected.h"

namespace engine {
class MDisplayObjectContainer;
}

namespace engine::ads {

class AdMobManager : public system::Reflected {
public:
    // The neutral placement of the rewarded video.
    static constexpr const char* PLACEMENT = "default";
    static constexpr double COUNTDOWN_STEP_MS = 100;

    AdMobManager() = delete;

    static bool isRevardedReady();
    // onShowed runs once if and when the reward is granted; a declined or unavailable video does nothing.
    static void showRewardedAd(std::function<void()> onShowed);
    // The player leaves the video before its end (the panel's close button, or back).
    static void cancelRewardedAd();
    static bool showFulscreenAd(int32_t eachCall = 0, int32_t eachMinutes = 0, int32_t maxShowForLaunch = 1000000);
    static bool adsIsAllowed();

    static void describe(system::ClassBuilder<AdMobManager>& b);

private:
    static void showPanel();
    static void updateCountdown();
    static void closePanel();

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        MDisplayObjectContainer* panel_ = nullptr;
        int countdownTimer_ = 0;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline MDisplayObjectContainer*& panel_ = classState.panel_;
    static inline int& countdownTimer_ = classState.countdownTimer_;
};

inline AdMobManager::State AdMobManager::classState;

}  // namespace engine::ads
