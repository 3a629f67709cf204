/*
 * Exercises the main menu, the win room, score submission and the shop's selection frame, mostly
 * through what reaches the fixture's host: debug lines and submitted scores. Scenes are loaded
 * through Lib, and the tests then fill MStage's static fields by hand before calling onShow or
 * letting a scene change run. Score submission has two halves: a call starts it, and the score
 * arrives once the test completes the sign-in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ShopFixture.h"
#include "engine/MMovieClip.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/achievements/MSelectionHighlighter.h"
#include "engine/system/CallPath.h"
#include "gameObjects/scenes/MainMenu.h"
#include "gameObjects/scenes/WinRoom.h"

using gameObjects::game;
using namespace gameObjects::scenes;
using engine::Lib;
using engine::MStage;

namespace {

class MenuSceneTest : public testing_support::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        host.debug = true;
    }
    // Matches a whole line exactly; a longer line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        return std::find(host.debugLines.begin(), host.debugLines.end(), line) != host.debugLines.end();
    }
};

TEST_F(MenuSceneTest, TheMenuReportsTheLaunchAndTheExitCarriesTheLevelBeingPlayed) {
    Lib::loadScene("mainMenu");
    EXPECT_TRUE(logged("analytics event dropped: System / GameLaunched / game started"));
    ASSERT_TRUE(MStage::onExitCallback);
    // Set after the menu has loaded, so the 3 in the exit line shows that the callback reads the
    // level when it runs, not when it was installed.
    game.currentLevel = 3;
    MStage::onExitCallback();
    EXPECT_TRUE(logged("analytics event dropped: System / Exit / at level 3"));
}

TEST_F(MenuSceneTest, ShowingTheMenuAgainRewindsThePlayButtonsAnimations) {
    auto* menu = dynamic_cast<MainMenu*>(Lib::loadScene("mainMenu"));
    MStage::currentScene = menu;
    menu->onShow();
    auto* press = dynamic_cast<engine::MMovieClip*>(menu->getChildrenByNameRecursive("press"));
    EXPECT_FALSE(press->isPlaying) << "waits for its button";
    EXPECT_TRUE(menu->fader->visible);
    press->play();
    for (int i = 0; i < 5; ++i) menu->updateInner();
    // Without this the rewind check below would also pass for a clip that had never moved from 0.
    ASSERT_GT(press->x, 0);
    menu->onShow();
    EXPECT_DOUBLE_EQ(press->x, 0);
    EXPECT_FALSE(press->isPlaying);
}

TEST_F(MenuSceneTest, TheWinRoomAwardsTheWinAndSubmitsTheGoldOnTheWayBackToTheMenu) {
    engine::MScene* menu = Lib::loadScene("mainMenu");
    auto* win = dynamic_cast<WinRoom*>(Lib::loadScene("winroom"));
    // Puts the menu under the win room, which gives the way back a scene to return to.
    MStage::showStack = {menu};
    MStage::currentScene = win;
    win->onShow();
    EXPECT_EQ(engine::achievements::AchievementButton::currentCount("WINNER"), 1);
    game.gold = 1234;
    host.services.supported = true;
    WinRoom::submitHiscores();
    host.services.completeSignIn();
    EXPECT_EQ(host.services.scores, (std::vector<std::pair<std::string, int32_t>>{{"pinata.leaderboard.gold", 1234}}));
    ASSERT_NE(MStage::currentFader, nullptr) << "on the way back";
    // Carries out the pending change by hand; the menu is expected as current scene only after
    // this.
    MStage::faderShoot();
    EXPECT_EQ(MStage::currentScene, menu);
}

TEST_F(MenuSceneTest, SubmitFromDataSendsTheScoreItNamesOrElseTheGold) {
    game.gold = 1234;
    host.services.supported = true;
    // The first path has no argument and falls back to the gold, 1234; the second sends its own
    // 77. Scores pile up in the host, so the expected list follows the loop's order.
    for (const auto& path : {engine::system::joinPath({"gameObjects.scenes.MainMenu", "submit"}),
                             engine::system::joinPath({"gameObjects.scenes.MainMenu", "submit", "77"})}) {
        engine::system::call(path, nullptr);
        host.services.completeSignIn();
    }
    EXPECT_EQ(host.services.scores, (std::vector<std::pair<std::string, int32_t>>{{"pinata.leaderboard.gold", 1234},
                                                                                  {"pinata.leaderboard.gold", 77}}));
}

TEST_F(MenuSceneTest, TheSelectionFrameFramesTheSelectedTabAndFadesWithoutOne) {
    Shop* shop = showShop();
    engine::achievements::MSelectionHighlighter* frame = Shop::classState.shelf.shopBtnHighlight;
    frame->alpha = 0;
    Shop::onTabBtnClick("bag");
    shop->updateInner();
    shop->updateInner();
    EXPECT_DOUBLE_EQ(frame->x, 200) << "at the bag tab";
    EXPECT_DOUBLE_EQ(frame->y, 50);
    EXPECT_DOUBLE_EQ(frame->lt->x, -40);
    EXPECT_DOUBLE_EQ(frame->lt->y, -30);
    EXPECT_DOUBLE_EQ(frame->rb->x, 40);
    EXPECT_DOUBLE_EQ(frame->rb->y, 40);
    // Alpha climbs 0.1 per update, so two updates from 0 give 0.2; with nothing selected, one more
    // update brings it back to 0.1.
    EXPECT_NEAR(frame->alpha, 0.2, 1e-9);
    frame->select(nullptr);
    shop->updateInner();
    EXPECT_NEAR(frame->alpha, 0.1, 1e-9);
    EXPECT_FALSE(frame->isPlaying);
}

}  // namespace
