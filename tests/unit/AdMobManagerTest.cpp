/*
 * Checks the advertising, rating and analytics managers against a fake host whose video, prompt
 * and timers the test controls. For a rewarded video the path is showRewardedAd, a modal panel
 * with a countdown, then one of the outcome callbacks, which closes the panel and may grant the
 * reward. The tests take the role of the service by calling these callbacks or firing the host's
 * timers themselves.
 */
#include "engine/ads/AdMobManager.h"

#include <gtest/gtest.h>

#include <string>

#include "ServicesFixture.h"
#include "engine/MButton.h"
#include "engine/MTextField.h"
#include "engine/ads/GoogleAnality.h"
#include "engine/ads/RatePromptManager.h"
#include "platform/StandInRewardedVideo.h"

using namespace engine;
using engine::ads::AdMobManager;

namespace {

class AdMobManagerTest : public testing_support::ServicesFixture {
protected:
    // Needs an open panel, because it searches the current modal dialog.
    static std::string countdown() {
        auto* count = dynamic_cast<MTextField*>(MStage::modalDialog->getChildrenByNameRecursive("count"));
        return count ? count->getText() : "<none>";
    }
};

TEST_F(AdMobManagerTest, TheRewardIsGrantedOnceAndOnlyWhenTheServiceGrantsIt) {
    host.video.ready = true;
    EXPECT_TRUE(AdMobManager::isRevardedReady());
    struct Case {
        const char* outcome;
        int rewards;
    };
    for (const Case c : {Case{"granted", 1}, Case{"declined", 0}, Case{"unavailable", 0}}) {
        SCOPED_TRACE(c.outcome);
        int rewards = 0;
        AdMobManager::showRewardedAd([&rewards] { ++rewards; });
        ASSERT_NE(MStage::modalDialog, nullptr) << "the panel stands in front while the video plays";
        // Each call of showRewardedAd records its callbacks in plays, so the last entry belongs to
        // the video just started.
        const platform::RewardedVideo::Outcome& outcome = host.video.plays.back();
        const std::string which = c.outcome;
        const auto& end = which == "granted" ? outcome.granted : which == "declined" ? outcome.declined : outcome.unavailable;
        end();
        EXPECT_EQ(MStage::modalDialog, nullptr);
        EXPECT_EQ(rewards, c.rewards);
        // The same outcome reported a second time must not raise the count: a granted video stays
        // at 1 reward.
        end();
        EXPECT_EQ(rewards, c.rewards) << "once, whatever the service repeats";
    }
    EXPECT_FALSE(AdMobManager::showFulscreenAd());
    EXPECT_FALSE(AdMobManager::adsIsAllowed());
}

TEST_F(AdMobManagerTest, ThePanelCountsDownAndItsCloseButtonDeclines) {
    host.video.ready = true;
    host.video.remaining = 4200;
    AdMobManager::showRewardedAd([] {});
    // Remaining time is shown in whole seconds rounded up: 4200 ms reads as 5 and 900 ms as 1.
    EXPECT_EQ(countdown(), "5");
    host.video.remaining = 900;
    // The countdown's timer id is not known here, so each repeating timer is run once to refresh
    // the text.
    for (auto& [id, timer] : host.timers)
        if (timer.repeat) timer.callback();
    EXPECT_EQ(countdown(), "1");
    auto* close = dynamic_cast<MButton*>(MStage::modalDialog->getChildrenByNameRecursive("noBtn"));
    ASSERT_NE(close, nullptr);
    close->executeOnClick();
    EXPECT_EQ(host.video.cancels, 1);
}


TEST_F(AdMobManagerTest, WithTheStandInTheRewardArrivesFiveSecondsAfterTheVideoStarts) {
    platform::StandInRewardedVideo standIn(host, true);
    host.videoOverride = &standIn;
    bool healed = false;
    ASSERT_TRUE(AdMobManager::isRevardedReady());
    AdMobManager::showRewardedAd([&healed] { healed = true; });
    ASSERT_NE(MStage::modalDialog, nullptr);
    int grant = 0;
    // The timer that grants the reward is recognised by its length, as the ids are handed out by
    // the host.
    for (const auto& [id, timer] : host.timers)
        if (timer.ms == platform::StandInRewardedVideo::LENGTH_MS) grant = id;
    ASSERT_NE(grant, 0);
    // Moving the clock runs no timer by itself; the reward comes when the timer is fired at 5000.
    host.now = 4999;
    EXPECT_FALSE(healed);
    host.now = 5000;
    host.fireTimer(grant);
    EXPECT_TRUE(healed);
    EXPECT_EQ(MStage::modalDialog, nullptr);
    // A countdown left running would go on updating a panel that is already closed.
    for (const auto& [id, timer] : host.timers) EXPECT_NE(timer.ms, AdMobManager::COUNTDOWN_STEP_MS) << "the countdown stopped";
}

TEST_F(AdMobManagerTest, TheRatingPromptIsCreatedOnceWithItsTextsAndCountsEachEvent) {
    host.debug = true;
    // Without support nothing is created and the event is not counted, so the count below starts
    // at 0.
    ads::RatePromptManager::incrementEvent(0, 14, 0, 0);
    EXPECT_FALSE(ads::RatePromptManager::created());
    EXPECT_EQ(host.prompt.events, 0);
    EXPECT_EQ(host.debugLines.back(), "rating prompt: not supported on this device");

    host.prompt.supported = true;
    ads::RatePromptManager::incrementEvent(0, 14, 0, 0);
    // Counts as the second event, but the prompt exists already and its thresholds stay as they
    // were.
    ads::RatePromptManager::incrementEvent(9, 9, 9, 9);
    ASSERT_EQ(host.prompt.setups.size(), 1u);
    const platform::RatePrompt::Setup& setup = host.prompt.setups[0];
    EXPECT_EQ(setup.storeId, "com.zandrel.PinataPummel");
    EXPECT_EQ(setup.title, "Rate This Game");
    EXPECT_EQ(setup.message, "If you like this game, please rate it!");
    EXPECT_EQ(setup.neverLabel, "Don't ask again");
    EXPECT_EQ(setup.minEvents, 14);
    // The first call gave 0 for all three; had the second call's nines been taken, the sum would
    // be 27.
    EXPECT_EQ(setup.minLaunches + setup.minDays + setup.coolDownDays, 0) << "only the first call's thresholds count";
    EXPECT_EQ(host.prompt.events, 2);
}

TEST_F(AdMobManagerTest, AnalyticsEventsAreDroppedWithADebugLine) {
    host.debug = true;
    ads::GoogleAnality::trackEvent("System", "Exit", "at level 3");
    EXPECT_EQ(host.debugLines.back(), "analytics event dropped: System / Exit / at level 3");
}

}  // namespace
