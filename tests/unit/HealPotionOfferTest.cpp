// The anti-spasm offer of the gameplay scene with the desktop's stand-in video, on the game's own data.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "GameplayFixture.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/ads/AdMobManager.h"
#include "gameObjects/Hand.h"
#include "platform/EmbeddedData.h"
#include "platform/StandInRewardedVideo.h"

using engine::MButton;
using engine::MStage;
using gameObjects::game;
using gameObjects::Hand;

namespace {

class HealPotionOfferTest : public testing_support::GameplayFixture {
protected:
    testing_support::FakeHost host;
    engine::MEngine engine{host};
    platform::StandInRewardedVideo standIn{host, true};

    void SetUp() override {
        GameplayFixture::SetUp();
        // Only the first read of the libraries counts until they are cleared, so without this call
        // data left by an earlier test would stay in use.
        engine::Lib::clear();
        engine::Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
        host.videoOverride = &standIn;
    }
    // The spasm, then the offer once the rejection counter is passed.
    GameplayScene* spasmWithOffer() {
        GameplayScene* scene = showGame();
        scene->applySpasm();
        // The loop stops as soon as a dialog is up, so the offer is not asked for again on top of
        // itself. Three tries are the upper bound.
        for (int i = 0; i < 3 && !MStage::modalDialog; ++i) scene->tryToShowAntispasmVideo();
        return scene;
    }
    static MButton* dialogButton(const char* name) {
        // Gives null when no dialog is open and also when the named child is missing or is not a
        // button.
        return MStage::modalDialog ? dynamic_cast<MButton*>(MStage::modalDialog->getChildrenByNameRecursive(name))
                                   : nullptr;
    }
    int videoTimer() const {
        // Finds the video's timer by its length, since the test does not know the id the host gave
        // it. 0 means that no such timer is running.
        for (const auto& [id, timer] : host.timers)
            if (timer.ms == platform::StandInRewardedVideo::LENGTH_MS) return id;
        return 0;
    }
};

TEST_F(HealPotionOfferTest, WatchingTheStandInVideoHealsTheHandAndClosesTheOffer) {
    spasmWithOffer();
    ASSERT_TRUE(game.isSpasm);
    ASSERT_NE(dialogButton("okBtn"), nullptr) << "the offer is shown";
    dialogButton("okBtn")->executeOnClick();
    ASSERT_NE(dialogButton("noBtn"), nullptr) << "the video's panel stands in front";
    ASSERT_NE(videoTimer(), 0);
    EXPECT_EQ(Hand::classState.healPotion, 0);

    // The clock moves by the full length before the timer fires, so that time and timer agree that
    // the video has ended.
    host.now += platform::StandInRewardedVideo::LENGTH_MS;
    host.fireTimer(videoTimer());
    EXPECT_FALSE(game.isSpasm);
    EXPECT_GT(Hand::classState.healPotion, 0) << "the heal potion runs";
    EXPECT_EQ(MStage::modalDialog, nullptr);
}

TEST_F(HealPotionOfferTest, LeavingTheVideoEarlyOrWithoutOneReadyLeavesTheHandAsItWas) {
    spasmWithOffer();
    dialogButton("okBtn")->executeOnClick();
    dialogButton("noBtn")->executeOnClick();
    // Goes through a copy of the timers, because a fired timer may add or remove entries in the
    // host's own map and break the iteration.
    for (auto ids = host.timers; const auto& [id, timer] : ids) host.fireTimer(id);
    EXPECT_TRUE(game.isSpasm);
    EXPECT_EQ(Hand::classState.healPotion, 0);
    EXPECT_EQ(MStage::modalDialog, nullptr);

    platform::StandInRewardedVideo off(host, false);
    host.videoOverride = &off;
    GameplayScene* scene = game.instance;
    // Five tries are more than the three that suffice in spasmWithOffer, so a missing offer is not
    // down to the rejection counter.
    for (int i = 0; i < 5; ++i) scene->tryToShowAntispasmVideo();
    EXPECT_EQ(MStage::modalDialog, nullptr) << "no offer without a ready video";
}

}  // namespace
