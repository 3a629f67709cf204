/*
 * Plays a rewarded video through the host and keeps a modal countdown panel up meanwhile.
 * showRewardedAd() hands the video service three outcome callbacks; each closes the panel, and
 * only the granted one goes on to the caller's reward. The panel and its timer are class-wide, set
 * by showPanel() and cleared by closePanel().
 */
#include "engine/ads/AdMobManager.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/Lib.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/system/Value.h"

namespace engine::ads {

namespace {

platform::RewardedVideo& video() { return MEngine::host().rewardedVideo(); }

}  // namespace

bool AdMobManager::isRevardedReady() { return MEngine::hasHost() && video().isReady(PLACEMENT); }

void AdMobManager::showRewardedAd(std::function<void()> onShowed) {
    if (!MEngine::hasHost()) return;
    // One shared copy, so that the reward is handed out once whatever the service calls.
    auto reward = std::make_shared<std::function<void()>>(std::move(onShowed));
    platform::RewardedVideo::Outcome outcome;
    outcome.granted = [reward] {
        // The panel goes first, so a reward that opens a dialog of its own finds the place free.
        closePanel();
        // Emptying the shared function before the call leaves nothing to run if the grant is
        // reported twice.
        std::function<void()> granted = std::exchange(*reward, nullptr);
        if (granted) granted();
    };
    outcome.declined = [] { closePanel(); };
    outcome.unavailable = [] { closePanel(); };
    // The panel must be up before play starts: an outcome reported at once would otherwise find
    // nothing to close.
    showPanel();
    video().play(PLACEMENT, std::move(outcome));
}

void AdMobManager::cancelRewardedAd() {
    if (MEngine::hasHost()) video().cancel();
}

bool AdMobManager::showFulscreenAd(int32_t, int32_t, int32_t) { return false; }

bool AdMobManager::adsIsAllowed() { return false; }

void AdMobManager::showPanel() {
    auto* panel = Lib::load<MDisplayObjectContainer>("rewardedVideoPanel");
    // Without a panel in the library the video still plays, just with no countdown.
    if (!panel) return;
    MStage::makeItModal(panel);
    panel_ = panel;
    updateCountdown();
    countdownTimer_ = MEngine::host().startTimer(COUNTDOWN_STEP_MS, true, [] { updateCountdown(); });
}

void AdMobManager::updateCountdown() {
    if (!panel_) return;
    auto* count = panel_->find<MTextField>("count");
    if (!count) return;
    const std::optional<double> left = video().remainingMs();
    // Rounded up, so 4200 ms left reads 5 and 0 appears only when the time is used up; an unknown
    // time leaves the text empty.
    count->setText(left ? std::to_string(static_cast<int>(std::ceil(*left / 1000))) : std::string());
}

void AdMobManager::closePanel() {
    if (countdownTimer_ != 0) MEngine::host().stopTimer(countdownTimer_);
    countdownTimer_ = 0;
    // The panel may have been replaced by another dialog meanwhile.
    if (panel_ && MStage::modalDialog == panel_) MStage::modalDialogRemove();
    panel_ = nullptr;
}

void AdMobManager::describe(system::ClassBuilder<AdMobManager>& b) {
    b.staticMethod("cancelRewardedAd", cancelRewardedAd);
}

}  // namespace engine::ads
