// The gloves and containers of the game's own data in play: the trophies they count toward, the
// containers' specials, and the price ladder of the shop's containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "GameplayFixture.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Music.h"
#include "gameObjects/Bag.h"
#include "gameObjects/BagHeawy.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Hand.h"
#include "gameObjects/ItemShowAnimation.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SavedGame.h"
#include "platform/EmbeddedData.h"

using namespace gameObjects;
using engine::Lib;
using engine::achievements::AchievementButton;

namespace {

// Runs the tests against the library built from the game's embedded scenes.xml and objects.xml, so
// a change in that data can fail a test here with no change in code. The helpers equip items and
// play a hit; the tests then read the shared game state and the achievement counters.
class ShippedItemsTest : public testing_support::GameplayFixture {
protected:
    testing_support::FakeHost host;
    engine::MEngine engine{host};

    void SetUp() override {
        GameplayFixture::SetUp();
        Lib::clear();
        Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
    }
    // The gameplay scene with these items equipped, as the shop leaves them.
    GameplayScene* playWith(const std::string& glove, const std::string& bag) {
        // Both items are set before showGame(), because the callers expect game.currentGlowe and
        // game.currentBag to match as soon as it returns.
        SavedGame::setCurrentItem("glowe", glove);
        SavedGame::setCurrentItem("bag", bag);
        return showGame();
    }
    // One hit attempt of a hitting point on a hit circle of the pinata, moving right.
    static void hitThePinata() {
        Pinata* pinata = game.pinata;
        // A fatal assertion in a helper returns from the helper alone, so after a failure here the
        // calling test still goes on to its counter checks.
        ASSERT_NE(pinata, nullptr);
        pinata->beamDelay = 0;
        auto circles = pinata->findChildren<BeamTaker>();
        ASSERT_FALSE(circles.empty());
        auto* beamer = dynamic_cast<Beamer*>(Lib::loadObject("gameObjects.Beamer"));
        game.currentScene->handLayer->addChild(beamer);
        // The point is put on the first circle's global position with a move of 45 in x and 0 in
        // y. The hit has to be resolved within this call, as the caller reads the counters without
        // a tick.
        beamer->actInner(circles.front()->x_Global, circles.front()->y_Global, 45, 0);
    }
    static engine::MButton* handle(Bag* bag) {
        return dynamic_cast<engine::MButton*>(bag->getChildrenByNameRecursive("handle"));
    }
};

// HEALTH works as the control: it must rise by one with either glove, which proves that the hit
// landed and that an unchanged HONEY is down to the glove. Counts are compared with those taken
// just before, so what the first case adds does not disturb the second.
TEST_F(ShippedItemsTest, HitsCountTowardHoneyOnlyWithTheBumblebees) {
    const struct {
        const char* glove;
        int honey;
    } cases[] = {{"glowe_bumblebee", 1}, {"glowe_bikers", 0}};
    for (const auto& k : cases) {
        const int before = AchievementButton::currentCount("HONEY");
        const int hitsBefore = AchievementButton::currentCount("HEALTH");
        playWith(k.glove, "def_bag");
        ASSERT_EQ(game.currentGlowe->name, k.glove);
        hitThePinata();
        EXPECT_EQ(AchievementButton::currentCount("HEALTH"), hitsBefore + 1) << k.glove;
        EXPECT_EQ(AchievementButton::currentCount("HONEY"), before + k.honey) << k.glove;
    }
}

TEST_F(ShippedItemsTest, CaughtCandyCountsTowardTheCandyTrophiesAndEggsTowardTheEgg) {
    GameplayScene* scene = playWith("def_glowe", "bag_box");
    // This is shared by the whole Candy class. At 1 the expected gold is the plain value, so
    // candy_9 must bring exactly 9.
    Candy::classState.priceMultiplier = 1;
    const struct {
        const char* object;
        int candy, eggs;
    } cases[] = {{"candy_9", 9, 0}, {"candy_egg", -1, 1}};
    for (const auto& k : cases) {
        const int candyBefore[] = {AchievementButton::currentCount("CANDY1"), AchievementButton::currentCount("CANDY2"),
                                   AchievementButton::currentCount("CANDY3")};
        const int eggsBefore = AchievementButton::currentCount("EGG");
        game.gold = 0;
        auto* candy = dynamic_cast<Candy*>(Lib::loadObject(k.object));
        ASSERT_NE(candy, nullptr) << k.object;
        candy->name = k.object;
        candy->x = game.currentBag->x;
        // One unit past the bag's top edge and falling at 3, so that the single update() below is
        // enough for the catch.
        candy->y = game.bagTopEdge + 1;
        candy->ySpeed = 3;
        scene->handLayer->addChild(candy);
        candy->update();
        // The egg's -1 stands for no fixed number, so its own value is used. It is read after
        // update(), so a caught candy must still exist at that point.
        const int value = k.candy > 0 ? k.candy : candy->value;
        EXPECT_EQ(game.gold, value) << k.object << " is caught";
        const char* names[] = {"CANDY1", "CANDY2", "CANDY3"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(AchievementButton::currentCount(names[i]), candyBefore[i] + value) << k.object << ' ' << names[i];
        EXPECT_EQ(AchievementButton::currentCount("EGG"), eggsBefore + k.eggs) << k.object;
    }
}

TEST_F(ShippedItemsTest, PullingTheToiletHandleFlushesTheGoldIntoTheToiletTrophy) {
    GameplayScene* scene = playWith("def_glowe", "bag_toilet");
    Bag* toilet = game.currentBag;
    ASSERT_NE(handle(toilet), nullptr);
    game.gold = toilet->volume;
    handle(toilet)->executeOnClick();
    EXPECT_EQ(game.gold, toilet->volume) << "the water swirls before the candy goes";
    tick(scene, 40);
    EXPECT_EQ(game.gold, 0);
    EXPECT_EQ(toilet->shownFills(), 0u);
    // This is an absolute count, so the trophy has to start at zero in this test.
    EXPECT_EQ(AchievementButton::currentCount("TOILET"), toilet->volume);
    EXPECT_FALSE(AchievementButton::isGived("TOILET"));

    // Together with the first flush this makes 5000 whatever the volume is: a volume of 2000 would
    // leave 3000 here. The ticks that follow come without a pull, so a flush that kept running
    // would show up as lost gold.
    game.gold = 5000 - toilet->volume;
    tick(scene, 40);
    EXPECT_EQ(game.gold, 5000 - toilet->volume) << "one pull, one flush";
    handle(toilet)->executeOnClick();
    tick(scene, 40);
    EXPECT_TRUE(AchievementButton::isGived("TOILET")) << "a second flush reaches the goal";
}

TEST_F(ShippedItemsTest, TheSpecialContainersOnlyActInTheGame) {
    auto* shopToilet = dynamic_cast<Bag*>(Lib::loadObject("bag_toilet"));
    // Kept for the second half: neither showing the game nor cranking the music box may change
    // these 300.
    game.gold = 300;
    handle(shopToilet)->executeOnClick();
    for (engine::MMovieClip* clip : shopToilet->findChildren<engine::MMovieClip>()) EXPECT_FALSE(clip->isPlaying);

    GameplayScene* scene = playWith("def_glowe", "bag_musbox");
    ASSERT_NE(handle(game.currentBag), nullptr);
    handle(game.currentBag)->executeOnClick();
    tick(scene, 2);
    EXPECT_EQ(engine::sound::Music::getCurMusickId(), 37) << "spinning the crank plays the music box tune";
    EXPECT_EQ(game.gold, 300) << "the music box keeps its candy";

    EXPECT_NE(dynamic_cast<BagHeawy*>(Lib::loadObject("bag_pot")), nullptr) << "the cauldron cannot be moved";
}

TEST_F(ShippedItemsTest, TheCarDrivesInOnceAndParksWhereTheBagBelongs) {
    GameplayScene* scene = playWith("def_glowe", "bag_car");
    Bag* car = game.currentBag;
    // Once parked, the bottom of bagRect rests at 480. With a y of -40 and a height of 60 that
    // bottom is 20 below the origin, so the car's y would be 460.
    const double parkedX = 240, parkedY = 480 - (car->bagRect.y + car->bagRect.height);
    auto* entrance = dynamic_cast<ItemShowAnimation*>(car->parent ? car->parent->parent : nullptr);
    ASSERT_NE(entrance, nullptr) << "the car stands in its entrance animation";
    EXPECT_EQ(entrance->parent, scene->handLayer);
    EXPECT_EQ(entrance->x, parkedX);
    EXPECT_EQ(car->x, 0);

    tick(scene, 2);
    // This pass brings x_Global up to date, so it has to run before the check below, where parkedX
    // - 300 is -60.
    scene->recalcGlobalsRecursive();
    EXPECT_LT(car->x_Global, parkedX - 300) << "it starts off to the left";
    tick(scene, 60);
    EXPECT_EQ(car->parent, scene->handLayer) << "parked";
    EXPECT_NEAR(car->x, parkedX, 0.01);
    EXPECT_NEAR(car->y, parkedY, 1);
    EXPECT_EQ(entrance->parent, nullptr) << "the animation has gone";

    scene->onShow();
    EXPECT_EQ(car->parent, scene->handLayer) << "the entrance plays once";
}

TEST_F(ShippedItemsTest, EachContainerHoldsMoreThanTheLastAndIsAffordableWithIt) {
    std::vector<Bag*> bags;
    for (const std::string& name : Lib::getObjectsList("bag_")) {
        // Names ending in a digit are left out of the ladder. The cast is needed because isdigit
        // is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(name.back()))) continue;
        if (auto* bag = dynamic_cast<Bag*>(Lib::loadObject(name))) bags.push_back(bag);
    }
    std::sort(bags.begin(), bags.end(), [](Bag* a, Bag* b) { return a->price < b->price; });
    ASSERT_GE(bags.size(), 18u);
    auto* basket = dynamic_cast<Bag*>(Lib::loadObject("def_bag"));
    // Each container is measured against the next cheaper one, beginning with def_bag. If the last
    // one holds 500, the next may cost at most 500 and has to hold more than 500.
    Bag* last = basket;
    for (Bag* bag : bags) {
        EXPECT_GT(bag->volume, last->volume) << bag->name << " after " << last->name;
        EXPECT_LE(bag->price, last->volume) << bag->name << " fits in " << last->name;
        EXPECT_GT(bag->bagRect.width, 0) << bag->name;
        EXPECT_GE(bag->bagRect.x, bag->rect.x) << bag->name << ": the opening lies within the body";
        EXPECT_LE(bag->bagRect.x + bag->bagRect.width, bag->rect.x + bag->rect.width) << bag->name;
        last = bag;
    }
    EXPECT_GE(last->volume, 10000) << "room for the candy of the last pinatas";
}

TEST_F(ShippedItemsTest, EveryGloveHasItsPartsAndBeatsEachCheaperOneSomewhere) {
    std::vector<Hand*> gloves;
    for (const std::string& name : Lib::getObjectsList("glowe_")) {
        auto* glove = dynamic_cast<Hand*>(Lib::loadObject(name));
        ASSERT_NE(glove, nullptr) << name;
        for (const char* part : {"back", "front", "weaponC"})
            EXPECT_NE(glove->getChildrenByName(part), nullptr) << name << " lacks " << part;
        gloves.push_back(glove);
    }
    EXPECT_EQ(gloves.size(), 12u);
    for (Hand* dear : gloves)
        for (Hand* cheap : gloves) {
            // Skips a glove against itself and pairs of equal price. With 12 gloves at most 66
            // pairs remain, and in each the dearer one needs a single advantage; for pain that
            // means a lower number.
            if (dear->price <= cheap->price) continue;
            const bool better = dear->power > cheap->power || dear->accuracy > cheap->accuracy ||
                                dear->pain < cheap->pain || dear->priceMultiplier > cheap->priceMultiplier;
            EXPECT_TRUE(better) << dear->name << " is no better than the cheaper " << cheap->name;
        }
}

}  // namespace
