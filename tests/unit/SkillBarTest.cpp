/*
 * Checks the skill bars on the shop's skills tab: their prices, the state of their level buttons,
 * and the purchase that follows a click. A click scrolls the tab to its bar, then a SureQuesion
 * dialog may open, and its OK button takes the gold, saves the level and updates the gameplay
 * state. Saved levels are read while the bars are built, so a test writes its settings before
 * showShop.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "engine/MSprite.h"
#include "engine/MTextField.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/system/SureQuesion.h"
#include "gameObjects/Economy.h"
#include "gameObjects/SkillBar.h"

using namespace gameObjects;
using engine::MButton;
using engine::MStage;
using engine::MTextField;
using engine::system::Settings;
using engine::system::SureQuesion;
using engine::system::Value;

namespace {

class SkillBarTest : public testing_support::ShopFixture {
protected:
    // Searches the static list that the shop fills when it builds the tab, so the result is null
    // before showShop and for an unknown name.
    static SkillBar* bar(const std::string& name) {
        for (SkillBar* b : SkillBar::classState.allSkills)
            if (b->name == name) return b;
        return nullptr;
    }
    // The sprite is the button's first child. The tests below expect frame 0 for an affordable
    // level, 1 for an owned one and 2 for one that costs too much.
    static int32_t frameOf(MButton* button) { return dynamic_cast<engine::MSprite*>(button->getChildrenAt(0))->frame; }
    // Clicks a level button on the shown skills tab and lets the tab glide to its bar.
    void clickLevel(Shop* shop, const std::string& skill, int32_t level) {
        Shop::onTabBtnClick("skills");
        // Levels count from 1 and the buttons from 0, so level 2 is at index 1.
        click(bar(skill)->buttons.at(level - 1));
        // Stops when a dialog opens or the scrolling ends. The limit of 400 ticks keeps a tab that
        // never settles from hanging the test.
        for (int tick = 0; tick < 400 && !MStage::modalDialog && Shop::classState.shelf.skillsTab->scrolling; ++tick)
            shop->updateInner();
    }
    // The question's message, its lines joined.
    static std::string message() {
        std::string text;
        for (int n = 1; n <= 4; ++n) {
            auto* line =
                dynamic_cast<MTextField*>(MStage::modalDialog->getChildrenByNameRecursive("txt" + std::to_string(n)));
            // Missing and empty lines are skipped and each remaining one ends in a bar, so two
            // filled lines read as "Hit harder|Costs $22|".
            if (line && !line->getText().empty()) text += line->getText() + "|";
        }
        return text;
    }
};

// Each price is the one before it times a fixed factor: 22, 66, 198 for power with 3, and 40, 240,
// 1440 for candiesPrice with 6. The first level is owned from the start, hence one button more
// than there are prices.
TEST_F(SkillBarTest, PricesGrowByTheStepFromTheSecondLevel) {
    showShop();
    const struct {
        const char* skill;
        std::vector<int32_t> prices;  // levels 2, 3, …
    } cases[] = {
        {"power", {22, 66, 198, 594, 1782, 5346, 16038, 48114, 144342, 433026, 1299078}},
        {"accuracy", {20, 60, 180, 540, 1620, 4860, 14580, 43740, 131220, 393660, 1180980}},
        {"candiesPrice", {40, 240, 1440, 8640, 51840, 311040, 1866240, 11197440}},
    };
    for (const auto& c : cases) {
        SkillBar* b = bar(c.skill);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->buttons.size(), c.prices.size() + 1);
        for (size_t i = 0; i < c.prices.size(); ++i)
            EXPECT_EQ(b->priceOf(static_cast<int32_t>(i) + 2), c.prices[i]) << c.skill << i;
    }
    EXPECT_DOUBLE_EQ(bar("power")->x, 404);
    EXPECT_DOUBLE_EQ(bar("accuracy")->x, 972);
    EXPECT_DOUBLE_EQ(bar("candiesPrice")->x, 1474);
    EXPECT_DOUBLE_EQ(Shop::classState.shelf.skillsTab->fullArea.width, 1812);
}

TEST_F(SkillBarTest, AFreshGameOwnsLevelOneOfEverySkill) {
    game.gold = 30;
    showShop();
    for (SkillBar* b : SkillBar::classState.allSkills) {
        EXPECT_FALSE(b->buttons[0]->enabled) << b->name;
        EXPECT_EQ(frameOf(b->buttons[0]), 1);
        // Levels that are too expensive stay enabled as well; only their frame tells them apart.
        for (size_t i = 1; i < b->buttons.size(); ++i) EXPECT_TRUE(b->buttons[i]->enabled) << b->name << i;
    }
    EXPECT_EQ(frameOf(bar("power")->buttons[1]), 0) << "22 is affordable";
    EXPECT_EQ(frameOf(bar("power")->buttons[2]), 2) << "66 is not";
    EXPECT_EQ(bar("power")->buttons[1]->label->getText(), "2");
}

TEST_F(SkillBarTest, ThirtyGoldBuysPowerLevelTwoAfterTheQuestion) {
    game.gold = 30;
    Shop* shop = showShop();
    clickLevel(shop, "power", 2);
    ASSERT_NE(MStage::modalDialog, nullptr);
    EXPECT_EQ(SureQuesion::title->getText(), "Power");
    EXPECT_EQ(message(), "Hit harder|Costs $22|");
    EXPECT_EQ(SureQuesion::okBtn->label->getText(), "BUY");
    EXPECT_TRUE(SureQuesion::noBtn->visible);
    EXPECT_NE(MStage::modalDialog->getChildrenByNameRecursive("skill_icon_power"), nullptr);
    EXPECT_EQ(dynamic_cast<MTextField*>(MStage::modalDialog->getChildrenByNameRecursive("txt1"))->align,
              MTextField::LEFT);

    click(SureQuesion::okBtn);
    EXPECT_EQ(game.gold, 8);
    EXPECT_EQ(Settings::read("power").toInt(), 2);
    EXPECT_EQ(Settings::read("gold").toInt(), 8) << "the shop saves the purchase at once";
    EXPECT_EQ(game.playersPow, 2);
    EXPECT_FALSE(bar("power")->buttons[1]->enabled);
}

// Level 3 costs 66, but level 2 at 22 is within reach of 30 gold, so the message about missing
// gold would be misleading and no dialog opens.
TEST_F(SkillBarTest, AClickBeyondTheAffordableLevelShowsNothingWhileACheaperOneIsAffordable) {
    game.gold = 30;
    Shop* shop = showShop();
    clickLevel(shop, "power", 3);
    EXPECT_EQ(MStage::modalDialog, nullptr);
    EXPECT_EQ(game.gold, 30);
}

TEST_F(SkillBarTest, TooLittleGoldShowsThePriceOfTheNextLevelWithOneButton) {
    game.gold = 10;
    Shop* shop = showShop();
    // Both clicks must quote 20, the price of level 2. Level 7 itself would cost 4860.
    for (int32_t level : {2, 7}) {
        clickLevel(shop, "accuracy", level);
        ASSERT_NE(MStage::modalDialog, nullptr) << level;
        EXPECT_EQ(message(), "Aim better|Costs $20|") << level;
        EXPECT_EQ(SureQuesion::okBtn->label->getText(), "OK");
        EXPECT_FALSE(SureQuesion::noBtn->visible);
        click(SureQuesion::okBtn);
        // Without this the next clickLevel would find the old dialog still open and stop waiting
        // at once.
        MStage::modalDialogRemove();
    }
    EXPECT_EQ(game.gold, 10);
    EXPECT_EQ(Settings::read("accuracy", Value(1)).toInt(), 1);
}

// Only the chosen level is paid for: 600 - 594 leaves 6. Paying for levels 2 to 4 as well would
// take 880, more than the player has.
TEST_F(SkillBarTest, AHigherLevelIsBoughtDirectlyForItsOwnPrice) {
    game.gold = 600;
    Shop* shop = showShop();
    clickLevel(shop, "power", 5);
    ASSERT_NE(MStage::modalDialog, nullptr);
    click(SureQuesion::okBtn);
    EXPECT_EQ(game.gold, 6);
    EXPECT_EQ(Settings::read("power").toInt(), 5);
    EXPECT_EQ(game.playersPow, 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bar("power")->buttons[i]->enabled) << i;
}

TEST_F(SkillBarTest, SavedLevelsReachTheGameplayStateWhenTheBarsAreBuilt) {
    // candiesPrice has nine levels, so 9 is the last and no price remains.
    Settings::write("candiesPrice", Value(9));
    Settings::write("accuracy", Value(4));
    showShop();
    EXPECT_EQ(game.candiesValue, 18);
    EXPECT_EQ(game.playersAccuracy, 4);
    EXPECT_EQ(game.playersPow, 1);
    EXPECT_EQ(bar("candiesPrice")->closestUnbuyedPrice, Economy::NO_PRICE) << "every level owned";
}

}  // namespace
