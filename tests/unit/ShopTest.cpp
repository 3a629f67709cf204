/*
 * Drives the shop scene as a player would and checks what it lists, draws, charges and saves. The
 * fixture's showShop builds the scene, openItem and click act on it, and the results are read back
 * from Shop::classState, ShopCatalogue, SavedGame, the fixture's game and the open modal dialog.
 * Much of that state is static, so the looped tests that show a shop on each turn also clear it
 * away before the next one. Gold, owned levels and the item in hand are mostly set before
 * showShop, because tabs, icons and alerts are worked out while the shop is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "Star.h"
#include "engine/MMovieClip.h"
#include "engine/MTextField.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/MSelectionHighlighter.h"
#include "gameObjects/Economy.h"
#include "gameObjects/Particle.h"
#include "gameObjects/SavedGame.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/ShopItem.h"
#include "gameObjects/SkillBar.h"

using namespace gameObjects;
using engine::Lib;
using engine::MButton;
using engine::MStage;
using engine::MTextField;
using engine::system::Settings;
using engine::system::Value;

namespace {

class ShopTest : public testing_support::ShopFixture {
protected:
    // The item is the button's first child. A missing button and a first child of another type
    // both give null, so callers that use the result directly rely on the item being there.
    static ShopItem* itemIn(MButton* button) {
        return button ? dynamic_cast<ShopItem*>(button->getChildrenAt(0)) : nullptr;
    }
    // Names come in the order of the layer's children, so a comparison checks the sorting as well
    // as the content. An unknown tab makes at() throw, which fails the test.
    static std::vector<std::string> listed(const std::string& tab) {
        std::vector<std::string> names;
        for (engine::MDisplayObject* child : Shop::classState.shelf.tabs.at(tab)->childrens)
            names.push_back(child->name);
        return names;
    }
    template <class T>
    static T* inModal(const std::string& name) {
        // Needs an open dialog, since modalDialog is used without a check. A child of another type
        // gives null, just as a missing one does.
        return dynamic_cast<T*>(MStage::modalDialog->getChildrenByNameRecursive(name));
    }
    // False covers both a hidden object and one the panel does not have, so the same check works
    // on panels with different parts. It reads the object's own flag and not its parents'.
    static bool shown(const std::string& name) {
        engine::MDisplayObject* o = MStage::modalDialog->getChildrenByNameRecursive(name);
        return o && o->visible;
    }
    // The object the panel shows in a picture container (the item stands at index 1).
    static std::string pictured(const char* container) {
        auto* c = inModal<engine::MDisplayObjectContainer>(container);
        engine::MDisplayObject* item = c ? c->getChildrenAt(1) : nullptr;
        // An empty string means that the container is missing or that no ShopItem stands at index
        // 1, which is how the tests recognise an empty picture.
        return dynamic_cast<ShopItem*>(item) ? item->name : std::string();
    }
    // Edits a copy of the library's template and stores it back under the same name. A template
    // without a price field is stored unchanged, and the name must exist because the pointer is
    // dereferenced at once.
    static void setPrice(const std::string& object, int32_t price) {
        engine::ObjectTemplate t = *Lib::getObjectTemplate(object);
        for (auto& field : t.fields)
            if (field.first == "price") field.second = Value(price);
        Lib::setObjectTemplate(object, t);
    }
    // The tab's button is a direct child of the shop under the tab's name, and the alert is that
    // button's first child. The cast is not checked, so the tab must exist.
    static engine::MDisplayObject* alertOf(Shop* shop, const std::string& tab) {
        return dynamic_cast<engine::MDisplayObjectContainer*>(shop->getChildrenByName(tab))->getChildrenAt(0);
    }
};

// Each line of upgrades appears once, under its first name: weapon_bat is listed, while
// weapon_bat2 and weapon_bat3 are not. The axe at 30 gold comes before the bat at 50, and the
// premium names close the list whatever the sign of their price.
TEST_F(ShopTest, ItemTabsListRootNamesByPriceWithPremiumItemsLastAndOwned) {
    showShop();
    EXPECT_EQ(listed("weapon"),
              (std::vector<std::string>{"weapon_axe", "weapon_bat", "weapon_tall", "weapon_ruby", "weapon_gold"}));
    EXPECT_EQ(listed("bag"), std::vector<std::string>{"bag_big"});
    EXPECT_EQ(listed("glowe"), std::vector<std::string>{"glowe_mitt"});
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_ruby"), 1)
        << "every player owns the first level of a premium item";
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_gold"), 1);
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_axe"), 0);
    EXPECT_EQ(itemIn(itemButton("glowe", "glowe_mitt"))->getChildrenByNameRecursive("deleteInShop"), nullptr);

    // The sorted list is kept for the whole run: a later library entry does not join it.
    Lib::setObjectTemplate("weapon_cheap", *Lib::getObjectTemplate("weapon_axe"));
    // At a price of 1 the new entry would head the list if enumTab sorted the library again, so an
    // unchanged front and size prove that the kept list was used.
    setPrice("weapon_cheap", 1);
    Shop::enumTab("weapon");
    EXPECT_EQ(listed("weapon").front(), "weapon_axe");
    EXPECT_EQ(listed("weapon").size(), 5u);
}

// The buttons are centred on their items, whose bottoms share the line y = 345. The axe is 100
// high, so its button stands at 345 - 50 = 295. Horizontally the first item starts at 80, and the
// next one starts its width plus 80 further on: 80 + 21 + 80 = 181, and half the bat's width puts
// its button at 201.
TEST_F(ShopTest, ItemsStandOnTheLineCentredOnTheirButtonsAndTallOnesShrink) {
    showShop();
    const struct {
        const char* name;
        double buttonX, buttonY, itemX, itemY, scale;
    } cases[] = {
        // Rect (-5, -70, 21, 100): half of 21 rounds up; the centre (5.5, -20) moves to the origin.
        {"weapon_axe", 91, 295, -6, 20, 1},
        {"weapon_bat", 80 + 101 + 20, 265, 0, 0, 1},
        // 680 high: shrunk to 340, and its bottom still on y = 345.
        {"weapon_tall", 301 + 10, 175, 0, 0, 0.5},
        {"weapon_ruby", 411, 335, 0, 0, 1},
        {"weapon_gold", 511, 335, 0, 0, 1},
    };
    for (const auto& c : cases) {
        MButton* button = itemButton("weapon", c.name);
        ASSERT_NE(button, nullptr) << c.name;
        ShopItem* item = itemIn(button);
        EXPECT_DOUBLE_EQ(button->x, c.buttonX) << c.name;
        EXPECT_DOUBLE_EQ(button->y, c.buttonY) << c.name;
        EXPECT_DOUBLE_EQ(item->x, c.itemX) << c.name;
        EXPECT_DOUBLE_EQ(item->y, c.itemY) << c.name;
        EXPECT_DOUBLE_EQ(item->scale, c.scale) << c.name;
        EXPECT_DOUBLE_EQ(button->rect.width, item->rect.width) << "the hit area is the unscaled item";
        // The icon hangs half the item's height below the button's origin. For the axe that is 50
        // below 295, which is on the line again.
        EXPECT_DOUBLE_EQ(button->getChildrenByName("icon")->y, item->rect.height / 2) << c.name;
    }
    EXPECT_DOUBLE_EQ(Shop::classState.shelf.tabs.at("weapon")->fullArea.width, 820)
        << "601 + 80 is narrower than the screen";
}

// The owned count picks the object whose price is read: 0 reads weapon_bat, 1 reads weapon_bat2
// and 2 reads weapon_bat3. At 3 there is no further object and the answer is NO_PRICE. With
// rootPrice set, the first level's price comes back whatever is owned, as the last case shows with
// 2 owned and 50 returned.
TEST_F(ShopTest, NextLevelPricesComeFromTheLevelObjectsAndAreCachedPerShop) {
    showShop();
    const struct {
        int32_t owned;
        bool rootPrice;
        int32_t price;
    } cases[] = {{0, false, 50}, {1, false, 120}, {2, false, 260}, {3, false, Economy::NO_PRICE}, {2, true, 50}};
    for (const auto& c : cases) {
        ShopCatalogue::setVeaponLevelIHave("weapon_bat", c.owned);
        EXPECT_EQ(ShopCatalogue::getItemPriceToBuyNext("weapon_bat", c.rootPrice), c.price)
            << c.owned << " " << c.rootPrice;
    }
    // The root price is asked for because the first level already counts as owned, so a plain call
    // would look for a second level.
    EXPECT_EQ(ShopCatalogue::getItemPriceToBuyNext("weapon_gold", true), -5) << "a premium price is negative";
    EXPECT_EQ(ShopCatalogue::getItemPriceToBuyNext("weapon_none"), Economy::NO_PRICE);

    ShopCatalogue::setVeaponLevelIHave("weapon_bat", 1);
    // The loop above has already read weapon_bat2 at 120, so the change to 77 must stay unseen
    // until another shop object has been loaded.
    setPrice("weapon_bat2", 77);
    EXPECT_EQ(ShopCatalogue::getItemPriceToBuyNext("weapon_bat"), 120) << "the shop keeps what it read";
    Lib::disposeObjectAndChildrens(Lib::loadScene("shop"));
    EXPECT_EQ(ShopCatalogue::getItemPriceToBuyNext("weapon_bat"), 77) << "a new shop object reads again";
}

// The three amounts lie around two thresholds: the cheapest skill level at 20 and the axe at 30.
// With 25 the skills tab opens because it alone has something to sell; with 30 both alerts are on
// and the weapons win.
TEST_F(ShopTest, AlertsIconsAndTheTabShownFollowWhatIsAffordable) {
    const struct {
        int32_t gold;
        const char* tabShown;
        bool weaponAlert, skillsAlert;
        int32_t axeFrame;
        bool axeIcon;
    } cases[] = {
        {0, "weapon", false, false, 0, false},  // nothing affordable: the weapons
        {25, "skills", false, true, 0, false},  // only a skill level (20, 22)
        {30, "weapon", true, true, 2, true},    // the axe can be bought
    };
    for (const auto& c : cases) {
        game.gold = c.gold;
        Shop* shop = showShop();
        // The skills layer is named skillsTab while its button is named skills, so the two names
        // have to be translated here and again for the alert below.
        EXPECT_EQ(Shop::classState.shelf.currentLayer->name,
                  c.tabShown == std::string("skills") ? "skillsTab" : c.tabShown)
            << c.gold;
        // Holds for all three amounts, since the closest price does not depend on the gold the
        // player has.
        EXPECT_EQ(ShopCatalogue::classState.closestPriceToBuy, 20) << "the cheapest skill level";
        EXPECT_EQ(alertOf(shop, "skills")->visible, c.skillsAlert) << c.gold;
        EXPECT_EQ(alertOf(shop, "weapon")->visible, c.weaponAlert) << c.gold;
        EXPECT_FALSE(alertOf(shop, "bag")->visible);
        auto* axeIcon =
            dynamic_cast<engine::MMovieClip*>(itemButton("weapon", "weapon_axe")->getChildrenByName("icon"));
        EXPECT_EQ(axeIcon->visible, c.axeIcon) << c.gold;
        EXPECT_EQ(axeIcon->frame, c.axeFrame);
        EXPECT_EQ(axeIcon->isPlaying, c.axeIcon);
        // An owned premium item without a next level shows its owned mark, never an offer.
        MButton* ruby = itemButton("weapon", "weapon_gold");
        EXPECT_TRUE(ruby->getChildrenByName("icon")->visible);
        EXPECT_EQ(dynamic_cast<engine::MSprite*>(ruby->getChildrenByName("icon"))->frame, 0);
        // The selected tab's alert is moved away by its x and keeps its visible flag, which is why
        // the visibility checks above still hold for that tab.
        EXPECT_EQ(alertOf(shop, Shop::classState.shelf.currentLayer->name == "skillsTab"
                                    ? "skills"
                                    : Shop::classState.shelf.currentLayer->name)
                      ->x,
                  -2119)
            << "the selected tab's alert is out of sight";
        EXPECT_EQ(Shop::classState.shelf.shopBtnHighlight->selectedObject, shop->getChildrenByName(c.tabShown));
        Lib::disposeObjectAndChildrens(shop);
    }
}

// Follows one purchase from shelf to panel to shelf. The third level costs 260, so 300 gold leaves
// 40. The weapon in hand starts as the axe to show that buying also equips.
TEST_F(ShopTest, TheBatAtLevelTwoOffersLevelThreeAndBuyingItEquipsAndRebuildsTheTab) {
    game.gold = 300;
    ShopCatalogue::setVeaponLevelIHave("weapon_bat", 2);
    SavedGame::setCurrentItem("weapon", "weapon_axe");
    showShop();
    // The button keeps the root name while the item inside it carries the name of the owned level,
    // so lookups by root name work at any level.
    EXPECT_EQ(itemIn(itemButton("weapon", "weapon_bat"))->name, "weapon_bat2") << "the list shows the owned level";

    openItem("weapon", "weapon_bat");
    ASSERT_NE(MStage::modalDialog, nullptr);
    EXPECT_EQ(MStage::modalDialog->name, "shopItemModal");
    EXPECT_EQ(pictured("currentPicContainer"), "weapon_bat2");
    EXPECT_EQ(pictured("upgradedPicContainer"), "weapon_bat3");
    EXPECT_EQ(inModal<MTextField>("title")->getText(), "Bat") << "no title of its own at level 2";
    EXPECT_EQ(inModal<MTextField>("price")->getText(), "Price: $260");
    EXPECT_TRUE(shown("buyBtn"));
    EXPECT_FALSE(shown("noEnought"));
    EXPECT_TRUE(shown("equipBtn")) << "another weapon is equipped";
    EXPECT_EQ(inModal<MButton>("buyBtn")->label->getText(), "UPGRADE");

    click(inModal<MButton>("buyBtn"));
    EXPECT_EQ(game.gold, 40);
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_bat"), 3);
    EXPECT_EQ(SavedGame::getCurrentItem("weapon"), "weapon_bat");
    EXPECT_EQ(Settings::read("currentWeaponLvl").toInt(), -1) << "the highest level owned is the one in hand";
    EXPECT_EQ(itemIn(itemButton("weapon", "weapon_bat"))->name, "weapon_bat3") << "the tab was rebuilt";
    EXPECT_FALSE(shown("buyBtn"));
    EXPECT_FALSE(shown("price"));
    EXPECT_TRUE(inModal<engine::MMovieClip>("upgradedPicContainer")->isPlaying) << "the purchase animates";
    int coins = 0;
    for (engine::MDisplayObject* child : MStage::modalDialog->childrens)
        if (auto* coin = dynamic_cast<Particle*>(child)) {
            ++coins;
            // The bounds are half-open: a sideways speed may be -4 but not 4, and a vertical one
            // may be 0 but not -4. The coins therefore scatter to both sides and never start
            // downwards.
            EXPECT_GE(coin->xSpeed, -4);
            EXPECT_LT(coin->xSpeed, 4);
            EXPECT_LE(coin->ySpeed, 0);
            EXPECT_GT(coin->ySpeed, -4);
        }
    EXPECT_EQ(coins, 5);

    // Called directly, so the test does not have to wait for the purchase animation.
    Shop::splash();
    int stars = 0;
    for (engine::MDisplayObject* child : MStage::modalDialog->childrens) stars += dynamic_cast<Star*>(child) != nullptr;
    EXPECT_EQ(stars, 35);
}

// Covers two upgrades in one panel: 400 - 120 leaves 280, which still pays the 260 for the third
// level and ends at 20. The panel is refilled by showBoughtLevel and not by the click, so each
// purchase needs both steps.
TEST_F(ShopTest, AfterAnUpgradeThePanelShowsTheLevelNowOwnedBesideTheOneAfterIt) {
    game.gold = 400;
    ShopCatalogue::setVeaponLevelIHave("weapon_bat", 1);
    SavedGame::setCurrentItem("weapon", "weapon_axe");
    showShop();
    openItem("weapon", "weapon_bat");
    ASSERT_EQ(MStage::modalDialog->name, "shopItemModal");
    // Kept to compare addresses later, because the refill must reuse this dialog and not open a
    // second one.
    engine::MDisplayObjectContainer* panel = MStage::modalDialog;

    click(inModal<MButton>("buyBtn"));
    EXPECT_EQ(pictured("currentPicContainer"), "weapon_bat") << "the purchase animates the old panel first";
    Shop::showBoughtLevel();
    EXPECT_EQ(MStage::modalDialog, panel) << "the same panel, filled again";
    EXPECT_EQ(pictured("currentPicContainer"), "weapon_bat2");
    EXPECT_EQ(pictured("upgradedPicContainer"), "weapon_bat3");
    EXPECT_EQ(inModal<MTextField>("price")->getText(), "Price: $260");
    EXPECT_TRUE(shown("price"));
    EXPECT_TRUE(shown("buyBtn")) << "280 gold left";
    EXPECT_EQ(inModal<MButton>("buyBtn")->label->getText(), "UPGRADE");
    EXPECT_FALSE(shown("equipBtn")) << "buying put the bat in hand";
    // A second call without a purchase must not move on another level, which it would do if it
    // advanced the pictures without checking what is owned.
    Shop::showBoughtLevel();
    EXPECT_EQ(pictured("currentPicContainer"), "weapon_bat2") << "nothing new was bought";
    EXPECT_EQ(pictured("upgradedPicContainer"), "weapon_bat3");

    click(inModal<MButton>("buyBtn"));
    Shop::showBoughtLevel();
    EXPECT_EQ(game.gold, 20);
    EXPECT_EQ(pictured("currentPicContainer"), "weapon_bat3");
    EXPECT_EQ(pictured("upgradedPicContainer"), "") << "no level after the last";
    EXPECT_EQ(Shop::classState.panel.itemUpgrade, nullptr);
    EXPECT_FALSE(shown("price"));
    EXPECT_FALSE(shown("buyBtn"));
    // With no further level there is no price to fall short of, so the notice stays hidden
    // although only 20 gold is left.
    EXPECT_FALSE(shown("noEnought"));
    EXPECT_EQ(inModal<MTextField>("title")->getText(), "Golden bat");
}

TEST_F(ShopTest, AtTheLastLevelTheSinglePanelOffersNoPurchaseAndEquipsOnlyWhenAnotherIsInHand) {
    ShopCatalogue::setVeaponLevelIHave("weapon_bat", 3);
    // Plenty of gold, so a hidden buy button can be put down to the missing level and not to the
    // price.
    game.gold = 10000;
    const struct {
        const char* inHand;
        bool equipOffered;
    } cases[] = {{"weapon_axe", true}, {"weapon_bat", false}};
    for (const auto& c : cases) {
        SavedGame::setCurrentItem("weapon", c.inHand);
        Shop* shop = showShop();
        openItem("weapon", "weapon_bat");
        EXPECT_EQ(MStage::modalDialog->name, "shopItemModalSingle");
        EXPECT_EQ(pictured("currentPicContainer"), "weapon_bat3");
        EXPECT_EQ(inModal<MTextField>("title")->getText(), "Golden bat") << "the title of level 3";
        EXPECT_FALSE(shown("price"));
        EXPECT_FALSE(shown("buyBtn"));
        EXPECT_FALSE(shown("noEnought"));
        EXPECT_EQ(shown("equipBtn"), c.equipOffered) << c.inHand;
        MStage::modalDialogRemove();
        Lib::disposeObjectAndChildrens(shop);
    }
}

// 50 is exactly the price of the first level and 49 is one short, which pins the comparison as
// inclusive. Either the buy button or the notice is shown, never both.
TEST_F(ShopTest, TheBuyButtonNeedsGoldEqualToThePrice) {
    const struct {
        int32_t gold;
        bool buy;
    } cases[] = {{50, true}, {49, false}};
    for (const auto& c : cases) {
        game.gold = c.gold;
        Shop* shop = showShop();
        openItem("weapon", "weapon_bat");
        EXPECT_EQ(MStage::modalDialog->name, "shopItemModalSingle") << "not owned: only the level to buy";
        EXPECT_EQ(pictured("upgradedPicContainer"), "weapon_bat");
        EXPECT_EQ(shown("buyBtn"), c.buy) << c.gold;
        EXPECT_EQ(shown("noEnought"), !c.buy) << c.gold;
        EXPECT_TRUE(shown("price"));
        EXPECT_FALSE(shown("equipBtn"));
        EXPECT_EQ(inModal<MButton>("buyBtn")->label->getText(), "BUY");
        MStage::modalDialogRemove();
        Lib::disposeObjectAndChildrens(shop);
    }
}

TEST_F(ShopTest, APremiumItemIsNeverOfferedForGold) {
    game.gold = 10000;
    showShop();
    openItem("weapon", "weapon_ruby");
    EXPECT_EQ(MStage::modalDialog->name, "shopItemModalSingle") << "its second level is not offered";
    EXPECT_EQ(pictured("currentPicContainer"), "weapon_ruby");
    EXPECT_FALSE(shown("price"));
    EXPECT_FALSE(shown("buyBtn"));
    // The handler is called directly because its button is hidden. A negative price is below any
    // amount of gold, so a bare comparison would let the purchase through; gold and level must
    // both stay as they were.
    Shop::buyClicked();
    EXPECT_EQ(game.gold, 10000);
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_ruby"), 1);
}

TEST_F(ShopTest, EquipSetsTheItemInHandAndClosesThePanel) {
    ShopCatalogue::setVeaponLevelIHave("glowe_mitt", 1);
    showShop();
    openItem("glowe", "glowe_mitt");
    ASSERT_TRUE(shown("equipBtn")) << "the default glove is in hand";
    click(inModal<MButton>("equipBtn"));
    EXPECT_EQ(SavedGame::getCurrentItem("glowe"), "glowe_mitt");
    // The flag says that the panel has begun to close. The equipped item is already saved by then.
    EXPECT_TRUE(MStage::modalHidding);
    EXPECT_TRUE(host.timers.empty()) << "nothing was bought";
}

TEST_F(ShopTest, OnlyTheItemInHandWearsTheBadgeOnItsShelf) {
    ShopCatalogue::setVeaponLevelIHave("weapon_axe", 1);
    ShopCatalogue::setVeaponLevelIHave("weapon_bat", 1);
    SavedGame::setCurrentItem("weapon", "weapon_axe");
    game.gold = 0;
    showShop();
    // Collects the badge wearers from all tabs at once, so a badge left behind on another shelf
    // would show up as an extra name.
    auto badged = [] {
        std::vector<std::string> names;
        for (const auto& [tab, layer] : Shop::classState.shelf.tabs)
            for (engine::MDisplayObject* child : layer->childrens)
                if (auto* button = dynamic_cast<MButton*>(child)) {
                    engine::MDisplayObject* badge = button->getChildrenByName("shopItemInHand");
                    // A button without a badge object counts as not wearing one.
                    if (badge && badge->visible) names.push_back(button->name);
                }
        return names;
    };
    EXPECT_EQ(badged(), std::vector<std::string>{"weapon_axe"});
    openItem("weapon", "weapon_bat");
    click(inModal<MButton>("equipBtn"));
    EXPECT_EQ(badged(), std::vector<std::string>{"weapon_bat"}) << "equipping moves the badge at once";
}

TEST_F(ShopTest, TheHintSpeaksOfGemsOnTheSkillsTabAndOfItemsElsewhere) {
    Shop* shop = showShop();
    auto* hint = dynamic_cast<MTextField*>(shop->getChildrenByName("hint"));
    ASSERT_NE(hint, nullptr);
    // Skills comes up twice, with an item tab after each visit, so the text has to change in both
    // directions.
    for (const char* tab : {"skills", "weapon", "skills", "glowe"}) {
        Shop::onTabBtnClick(tab);
        EXPECT_EQ(hint->getText(), std::string(tab) == "skills" ? "SHOP_HINT_SKILLS" : "SHOP_HINT") << tab;
    }
}

// 30 gold buys the axe and leaves 0, below every price. The three cases let the timer run out,
// click a tab first, or leave the shop before it fires; just the first may start a fade.
TEST_F(ShopTest, AfterTheLastAffordablePurchaseTheShopClosesOneSecondAfterThePanelUnlessATabIsClicked) {
    const struct {
        bool tabClicked;
        bool leftBefore;
        bool closes;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        game.gold = 30;
        // The previous turn bought the axe, so without this reset the panel would have no first
        // level to sell.
        ShopCatalogue::setVeaponLevelIHave("weapon_axe", 0);
        Shop* shop = showShop();
        openItem("weapon", "weapon_axe");
        click(inModal<MButton>("buyBtn"));
        ASSERT_EQ(game.gold, 0);
        click(inModal<MButton>("noBtn"));
        // Besides the achievements' repeating save timer, the shop's one-shot closing timer.
        std::vector<int> oneShot;
        for (const auto& [id, t] : host.timers)
            if (!t.repeat) oneShot.push_back(id);
        ASSERT_EQ(oneShot.size(), 1u) << "nothing is affordable any more";
        const int timer = oneShot.front();
        EXPECT_DOUBLE_EQ(host.timers.at(timer).ms, 1000);
        MStage::modalDialogRemove();
        if (c.tabClicked) Shop::onTabBtnClick("bag");
        // Stands in for a player who has already gone back. The late timer must then leave the
        // scene below alone.
        if (c.leftBefore) MStage::currentScene = below;
        host.fireTimer(timer);
        EXPECT_EQ(MStage::currentFader != nullptr, c.closes) << c.tabClicked << c.leftBefore;
        EXPECT_EQ(Shop::classState.pendingClose, 0);
        // Carries a started fade through to its end, so that the next turn begins without one.
        MStage::faderShoot();
        MStage::faderEnd();
        // After the tab click no fade ran and the shop is still the current scene, so it has to be
        // disposed here before another is shown.
        if (MStage::currentScene == shop) Lib::disposeObjectAndChildrens(shop);
    }
}

// Layers that are not on display hang outside the shop's object tree, so disposing the tree alone
// would miss them. The bars registered in allSkills reveal whether the skills tab went too.
TEST_F(ShopTest, ClosingTheShopDisposesEveryTabItBuilt) {
    Shop* shop = showShop();
    EXPECT_EQ(SkillBar::classState.allSkills.size(), 3u);
    Lib::disposeObjectAndChildrens(shop);
    EXPECT_TRUE(SkillBar::classState.allSkills.empty()) << "the skills tab stood outside the tree";
    EXPECT_TRUE(Shop::classState.shelf.tabs.empty());
    EXPECT_EQ(Shop::classState.shelf.currentLayer, nullptr);

    // The gameplay scene's start-up build leaves the price known and nothing behind.
    game.gold = 0;
    // Builds without leaving a shop on show: the cheapest price stays known afterwards, while the
    // bars and the instance are gone again.
    Shop::init();
    EXPECT_EQ(ShopCatalogue::classState.closestPriceToBuy, 20);
    EXPECT_TRUE(SkillBar::classState.allSkills.empty());
    EXPECT_EQ(Shop::classState.instance, nullptr);
}

}  // namespace
