/*
 * Checks the rules of a running gameplay scene: the numbers of a hit, the fading of pain, the
 * change from one pinata to the next, saving and loading, the shop alert and the reset. Tests set
 * the static game state directly, let the scene tick and then read the state or the settings back.
 * The library holds only pinata_1, so a test that needs a second level registers pinata_2 itself,
 * and the absence of that template is what makes level 1 the last. Running values and saved values
 * are checked apart, because they may differ for a while after a death.
 */
#include <gtest/gtest.h>

#include "Dance.h"
#include "GameplayFixture.h"
#include "engine/MMovieClip.h"
#include "engine/system/Random.h"
#include "gameObjects/Candy.h"
#include "gameObjects/GameStateDump.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/ShopCatalogue.h"

using namespace gameObjects;
using engine::Lib;
using engine::system::Settings;
using engine::system::Value;

namespace {

class GameplaySceneTest : public testing_support::GameplayFixture {};

TEST_F(GameplaySceneTest, HitNumbersFromSkillsAndItems) {
    GameplayScene* scene = showGame();
    Hand* glove = game.currentGlowe;
    ASSERT_NE(glove, nullptr);
    // With nothing on the glove each number starts from 1. The pain sum is 1 + power + pain, so
    // the first row gives 1 + 3 + 5 = 9 and the third 1 + 0 - 4 = -3. Accuracy is 1 plus the
    // glove's value, and the pow of the first row is 1 + 3 = 4.
    const struct {
        int32_t power, pain, accuracy;
        int32_t wantPain, wantAccuracy, wantPow;
    } cases[] = {
        {3, 5, 0, 7, 1, 4},   // pain sum 9 gives 7
        {4, 5, 0, 8, 1, 5},   // 10 gives 8
        {0, -4, 0, 0, 1, 1},  // −3 gives 0
        {0, 0, -2, 1, 1, 1},  // accuracy −1 gives 1
        {0, 0, -5, 1, 0, 1},  // −4 gives 0
        {0, 0, -1, 1, 1, 1},  // 0 gives 1
        {-5, 0, 0, 0, 1, 1},  // power never below 1
    };
    for (const auto& k : cases) {
        glove->power = k.power;
        glove->pain = k.pain;
        glove->accuracy = k.accuracy;
        GameplayScene::computeHitNumbers();
        EXPECT_EQ(game.pain, k.wantPain) << k.power << "/" << k.pain;
        EXPECT_EQ(game.accuracy, k.wantAccuracy) << k.accuracy;
        EXPECT_EQ(game.pow, k.wantPow) << k.power;
    }
    glove->power = 3;
    glove->pain = 5;
    glove->accuracy = 0;
    glove->priceMultiplier = 0.5;
    // The glove's 0.5 is added to a base of 1, which gives candy a price multiplier of 1.5.
    GameplayScene::computeHitNumbers();
    EXPECT_DOUBLE_EQ(Candy::classState.priceMultiplier, 1.5);
    game.painLevel = 0;
    GameplayScene::applyPain();
    EXPECT_EQ(game.painLevel, 7) << "a hit adds the pain";
    (void)scene;
}

TEST_F(GameplaySceneTest, PainFadesFasterTheLongerThePause) {
    GameplayScene* scene = showGame();
    game.painLevel = 50;
    // The hit adds the starting pain of 1 and gives 51. Tick n after it takes away 0.01 * n, so
    // ten ticks take 0.01 * 55 = 0.55 and leave 50.45.
    GameplayScene::applyPain();
    tick(scene, 10);
    EXPECT_NEAR(game.painLevel, 51 - 0.01 * 10 * 11 / 2, 1e-9);
}

TEST_F(GameplaySceneTest, ThePinataSlidesInAndTheNextOneComesTwoHundredTicksAfterADeath) {
    GameplayScene* scene = showGame();
    EXPECT_EQ(scene->pinataLayer->x, 1160);
    tick(scene, 250);
    EXPECT_EQ(scene->pinataLayer->x, 410);
    Pinata* first = game.pinata;
    ASSERT_NE(first, nullptr);
    first->damage(first->curHP, 0, 0, 0, 0);
    EXPECT_EQ(game.pinata, nullptr);
    // One tick short of the pause, so the level must not have changed yet.
    tick(scene, 199);
    EXPECT_EQ(game.currentLevel, 1);
    // The next pinata is looked up by its level number, so the template has to exist before the
    // 200th tick. A copy of pinata_1 is enough here.
    Lib::setObjectTemplate("pinata_2", *Lib::getObjectTemplate("pinata_1"));
    tick(scene);
    EXPECT_EQ(game.currentLevel, 2);
    ASSERT_NE(game.pinata, nullptr);
    EXPECT_EQ(Settings::read("currentLevel").toInt(), 2) << "saved";
    EXPECT_TRUE(Settings::read("HP").isNone() || Settings::read("HP").toInt() == 100);
}

TEST_F(GameplaySceneTest, LeavingInThePauseAfterABurstSavesThePinataAsBeaten) {
    GameplayScene* scene = showGame();
    tick(scene, 250);
    game.pinata->damage(game.pinata->curHP / 2, 0, 0, 0, 0);
    // This save leaves a half-beaten pinata in the settings, which the saves after the death must
    // either keep or clear.
    GameplayScene::save();
    const int32_t halfHP = Settings::read("HP").toInt();
    game.pinata->damage(game.pinata->curHP, 0, 0, 0, 0);
    tick(scene, 20);

    // Without a pinata_2 there is no next level to store, so the earlier level and HP stay as they
    // were.
    GameplayScene::save();
    EXPECT_EQ(Settings::read("currentLevel").toInt(), 1) << "the last pinata stays, so the win room still comes";
    EXPECT_EQ(Settings::read("HP").toInt(), halfHP);

    Lib::setObjectTemplate("pinata_2", *Lib::getObjectTemplate("pinata_1"));
    // Now a next level exists, so the save stores level 2 and drops the HP of the dead pinata.
    // Only the settings move ahead; the running game stays at level 1.
    GameplayScene::save();
    EXPECT_EQ(Settings::read("currentLevel").toInt(), 2);
    EXPECT_TRUE(Settings::read("HP").isNone());
    EXPECT_EQ(game.currentLevel, 1) << "the running scene still brings the next one after its pause";
    // With the 20 ticks before the saves this makes 200, the full pause. The level ends at 2 and
    // not 3, so saving early does not advance it twice.
    tick(scene, 180);
    EXPECT_EQ(game.currentLevel, 2);
    EXPECT_EQ(Settings::read("currentLevel").toInt(), 2);
}

TEST_F(GameplaySceneTest, SaveAndLoadKeepTheRunningState) {
    GameplayScene* scene = showGame();
    // Candies of every value up to the highest random one.
    for (int value = 3; value <= 6; ++value)
        Lib::setObjectTemplate("candy_" + std::to_string(value), *Lib::getObjectTemplate("candy_1"));
    game.gold = 42;
    game.currentLevel = 2;
    game.candiesValue = 6;
    game.pinata->curHP = 77;
    GameplayScene::save();
    EXPECT_EQ(Settings::read("HP").toInt(), 77);
    EXPECT_EQ(Settings::read("bagX").toNumber(), 240);
    // The running values are spoiled first, so the checks below can pass only if load brings them
    // back from the settings.
    game.gold = 0;
    game.currentLevel = 1;
    GameplayScene::load();
    EXPECT_EQ(game.gold, 42);
    EXPECT_EQ(game.currentLevel, 2);
    EXPECT_EQ(game.candiesValue, 6);
    EXPECT_FALSE(GameplayScene::continuePossible()) << "the last pinata is beaten";
    // Only the saved level is changed here, and the answer changes with it: level 1 has a template
    // in the library and level 2 has none.
    Settings::write("currentLevel", Value(1));
    EXPECT_TRUE(GameplayScene::continuePossible());
    (void)scene;
}

TEST_F(GameplaySceneTest, ANewGameEmptiesTheSettingsButNotThePermanentStore) {
    showGame();
    // Written to the settings alone, so the reset has to clear both the stored gold and the
    // running state.
    Settings::write("gold", Value(500));
    Settings::writePermanent("AC_HEALTH", Value(3));
    GameplayScene::reset();
    EXPECT_EQ(game.gold, 0);
    EXPECT_TRUE(Settings::read("gold").isNone());
    EXPECT_EQ(Settings::readPermanent("AC_HEALTH").toInt(), 3);
    EXPECT_EQ(game.pinata, nullptr);
}

TEST_F(GameplaySceneTest, TheShopAlertNeedsAPriceWithinTheGold) {
    GameplayScene* scene = showGame();
    // The test scene has no alert icon of its own, so one is made and hung into the scene for the
    // tick to show or hide.
    scene->shopAlertIcon = dynamic_cast<engine::MMovieClip*>(Lib::loadObject("engine.MMovieClip"));
    scene->addChild(scene->shopAlertIcon);
    const struct {
        int32_t price, gold;
        bool shown;
    } cases[] = {{2147483647, 100, false}, {0, 100, false}, {-5, 100, false}, {100, 99, false}, {100, 100, true}};
    for (const auto& k : cases) {
        ShopCatalogue::classState.closestPriceToBuy = k.price;
        game.gold = k.gold;
        tick(scene);
        EXPECT_EQ(scene->shopAlertIcon->visible, k.shown) << k.price << " for " << k.gold;
    }
}

TEST_F(GameplaySceneTest, OwnedLevelsLiveUnderTheRootNameInTheSettings) {
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_bat"), 0);
    // The level is stored under the root name with _lvl added, and a weapon without such an entry
    // counts as level 0.
    ShopCatalogue::setVeaponLevelIHave("weapon_bat", 3);
    EXPECT_EQ(Settings::read("weapon_bat_lvl").toInt(), 3);
    EXPECT_EQ(ShopCatalogue::getVeaponLevelIHave("weapon_bat"), 3);
}

}  // namespace

// A game after the reset plays tick for tick as the first game of the process, whatever an earlier game left: a
// dance going, gold, a shop price, a sore hand.
TEST_F(GameplaySceneTest, AfterTheResetAGamePlaysTickForTickAsTheFirstOfTheProcess) {
    // Repeats the static part of SetUp but keeps the library and the settings. The load has to
    // follow the reset, or it would be wiped again.
    auto restart = [] {
        engine::MStage::reset();
        engine::Lib::clearStaticScenes();
        gameObjects::resetAllState();
        GameplayScene::load();
    };
    // The seed is set before the scene is shown, so random draws made while showing it are
    // repeated as well.
    auto play = [this] {
        engine::system::Random::seed(7);
        GameplayScene* scene = showGame();
        tick(scene, 400);
        return gameObjects::GameStateDump::toJson();
    };
    const std::string first = play();

    restart();
    GameplayScene* scene = showGame();
    tick(scene, 400);
    Dance::startDance(GameplayScene::isShown());
    game.gold = 40;
    ShopCatalogue::classState.closestPriceToBuy = 30;
    game.painLevel = GameState::PAIN_MAX / 2;
    tick(scene, 30);
    // Proves that the dump notices the leftovers. If it were equal here, the comparison at the end
    // would say nothing about the reset.
    ASSERT_NE(gameObjects::GameStateDump::toJson(), first);

    restart();
    EXPECT_EQ(play(), first);
}
