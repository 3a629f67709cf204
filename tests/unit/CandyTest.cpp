/*
 * Checks how candies are caught, bounced and thrown, how the bag moves and fills, and how the
 * letters of a title are laid out. Each test starts from a newly shown gameplay scene, sets fields
 * on the game, the bag or a candy, then calls update() on one object or ticks the whole scene, and
 * reads the fields back. Direct update() calls keep a check to one object, while ticks let scene,
 * hand and bag work together. Catch bounds, price multiplier and text flag sit in the static
 * Candy::classState, which candies share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "engine/FlyText.h"
#include "engine/MEngine.h"
#include "engine/system/Keys.h"
#include "engine/system/text/MFont.h"
#include "gameObjects/Bag.h"
#include "gameObjects/BagHeawy.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Hand.h"
#include "gameObjects/VipLetter.h"

using namespace gameObjects;
using engine::Lib;

namespace {

class CandyTest : public testing_support::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        scene = showGame();
    }
    // A candy of that value just above the bag at x, falling.
    Candy* candyAt(double x, int32_t value = 9) {
        // One unit past the top edge, as y grows downward, and falling at 3, so a single update()
        // settles the catch. The global position is worked out by hand because no scene tick runs
        // in between.
        Candy* c = Candy::spawnCandy(x, game.bagTopEdge + 1, 0, 3, 9);
        c->value = value;
        c->recalcGlobals();
        return c;
    }
    int flyTexts() {
        int n = 0;
        for (engine::MDisplayObject* o : scene->childrens) n += dynamic_cast<engine::FlyText*>(o) ? 1 : 0;
        return n;
    }
    GameplayScene* scene = nullptr;
};

TEST_F(CandyTest, TheBagFromItsDataGivesTheCatchBoundsAndTheTopEdge) {
    Bag* bag = game.currentBag;
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->x, 240) << "default bag x";
    EXPECT_EQ(game.bagTopEdge, 440);
    EXPECT_EQ(game.bagVol, 100);
    // The inner bounds lie 60 to either side of the bag's x of 240 and the J bounds 80. The 20
    // units between them are the rim, where a candy bounces instead of going in.
    EXPECT_EQ(Candy::classState.bagLeft, 180);
    EXPECT_EQ(Candy::classState.bagRight, 300);
    EXPECT_EQ(Candy::classState.bagLeftJ, 160);
    EXPECT_EQ(Candy::classState.bagRightJ, 320);
}

TEST_F(CandyTest, CatchingAddsTheValueUpToTheBagVolume) {
    game.gold = 95;
    Candy* c = candyAt(240);
    c->update();
    EXPECT_EQ(game.gold, 100) << "95 + 9 is held at the volume";
    EXPECT_EQ(c->parent, nullptr) << "the caught candy is gone";

    Candy* more = candyAt(240);
    more->update();
    EXPECT_EQ(game.gold, 100) << "a full bag catches nothing";
    EXPECT_NE(more->parent, nullptr);
    // The bounce sets the speed to -5, and one tick of gravity adds 0.5.
    EXPECT_EQ(more->ySpeed, -5 + 0.5) << "it bounced off";
}

TEST_F(CandyTest, TheIncomeMultiplierRaisesEachCaughtValueByAtLeastOne) {
    const struct {
        int32_t value;
        double multiplier;
        // The product is cut to a whole number: 3 x 1.5 = 4.5 gives 4. For 1 x 1.5 that would
        // leave 1 and no gain, so the value is raised by one to 2. A multiplier of 1 adds nothing.
        int32_t gained;
    } cases[] = {{3, 1.5, 4}, {1, 1.5, 2}, {3, 2, 6}, {3, 1, 3}};
    for (const auto& k : cases) {
        game.gold = 0;
        Candy::classState.priceMultiplier = k.multiplier;
        candyAt(240, k.value)->update();
        EXPECT_EQ(game.gold, k.gained) << k.value << " x " << k.multiplier;
    }
}

TEST_F(CandyTest, OneSmallValueTextPerTick) {
    game.gold = 0;
    // Both candies are caught with no scene tick between them, so the flag set by the first text
    // is still up for the second.
    candyAt(230, 1)->update();
    candyAt(250, 1)->update();
    EXPECT_EQ(game.gold, 2);
    EXPECT_EQ(flyTexts(), 1);
    // Clearing the flag by hand stands for the start of a new tick.
    Candy::classState.textAlreadySpawned = false;
    candyAt(240, 1)->update();
    EXPECT_EQ(flyTexts(), 2) << "the next tick may show one again";
}

TEST_F(CandyTest, AStillCandyLandingOnTheRimBouncesLeft) {
    // 170 lies on the left rim, between 160 and 180. The candy has no sideways speed of its own,
    // so the -2 comes from the bounce alone, and its y is put back from two units past the edge to
    // the edge itself.
    Candy* c = Candy::spawnCandy(170, game.bagTopEdge + 2, 0, 3, 1);
    c->update();
    EXPECT_EQ(c->xSpeed, -2);
    EXPECT_EQ(c->y, game.bagTopEdge);
    EXPECT_LE(c->ySpeed, -5 + 0.5);
    EXPECT_EQ(game.currentBag->ySpeed, 1) << "the bag dips";
}

TEST_F(CandyTest, AThrowOfTwelveSlowsFromElevenToNine) {
    game.accuracy = 1000000;
    // Empties the layer so that the candies counted below are those of this throw.
    scene->handLayer->removeAllChilds();
    Candy::spawn(12, 400, 100, 3, 4);
    std::vector<double> lengths;
    for (engine::MDisplayObject* o : scene->handLayer->childrens)
        if (auto* c = dynamic_cast<Candy*>(o)) lengths.push_back(std::hypot(c->xSpeed, c->ySpeed));
    ASSERT_EQ(lengths.size(), 12u);
    // Each length may differ from its base by a tenth, so the first lies between 9.9 and 12.1.
    // Only the length of the speed is compared, which leaves the direction of the throw out of it.
    const double base[] = {11, 10, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    for (size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_GT(lengths[i], base[i] * 0.9 - 1e-3) << i;
        EXPECT_LE(lengths[i], base[i] * 1.1 + 1e-3) << i;
    }
}

TEST_F(CandyTest, RandomCandyOfValueTwoIsOneOrTwo) {
    int ones = 0, twos = 0;
    for (int i = 0; i < 400; ++i) {
        Candy* c = Candy::spawnCandy(400, 100, 0, 0);
        (c->value == 1 ? ones : twos) += 1;
        EXPECT_TRUE(c->value == 1 || c->value == 2);
        c->remove();
    }
    // With even odds 200 of each are expected with a standard deviation of 10, so a limit of 150
    // is five deviations away and chance hardly ever fails the test.
    EXPECT_GT(ones, 150);
    EXPECT_GT(twos, 150);
}

TEST_F(CandyTest, ALostThirdAndTheFillPictures) {
    game.gold = 10;
    game.currentBag->decreaseCandies();
    // Two thirds of 10 is 6.67, and gold is a whole number, so 6 is left.
    EXPECT_EQ(game.gold, 6);
    game.currentBag->emptyCandies();
    EXPECT_EQ(game.gold, 0);
}

TEST_F(CandyTest, AFullBagShowsItsMarkerUntilGoldFalls) {
    game.gold = 100;
    tick(scene);
    EXPECT_NE(scene->getChildrenByName("bagFullPic"), nullptr);
    game.gold = 40;
    tick(scene);
    EXPECT_EQ(scene->getChildrenByName("bagFullPic"), nullptr);
}

TEST_F(CandyTest, TheLeftHandDragsTheBagWithinItsLimitsAndTheGloveWaits) {
    using engine::MEngine;
    Bag* bag = game.currentBag;
    engine::system::Keys::is_click = true;
    MEngine::mouseX = 250;
    MEngine::mouseY = 460;
    // Pressed at 250 while the bag is at 240: the grip remembers -10, and a pointer at 600 then
    // puts the bag at 590.
    scene->onMouseDown(250, 460);
    MEngine::mouseX = 600;
    tick(scene);
    EXPECT_EQ(bag->x, 590) << "the grip keeps its offset of -10";
    EXPECT_TRUE(game.currentGlowe->hidding);
    EXPECT_TRUE(scene->leftHand->visible);
    EXPECT_EQ(Candy::classState.bagLeft, 590 - 60) << "the catch bounds follow";
    // 815 - 10 would be 805, but the outer body reaches 80 to the right, so the bag stops at 740.
    MEngine::mouseX = 815;
    tick(scene);
    EXPECT_EQ(bag->x, 820 - 80) << "held inside the screen by the bag's outer body";
    engine::system::Keys::is_click = false;
    MEngine::mouseY = 200;
    tick(scene, 2);
    EXPECT_FALSE(game.currentGlowe->hidding);
    MEngine::mouseX = 300;
    MEngine::mouseY = 460;
    tick(scene);
    EXPECT_EQ(bag->x, 740) << "a pointer over the bag without a press moves nothing";
}

TEST_F(CandyTest, TheHeavyBagDriftsBackToTheMiddle) {
    auto* heavy = dynamic_cast<BagHeawy*>(Lib::loadObject("gameObjects.BagHeawy"));
    // The body is set by hand: 80 to either side and 60 up from the origin. The bag starts 30 to
    // the right of the middle, 410, which is half the screen's width of 820.
    heavy->rect = {-80, -60, 160, 60};
    heavy->x = 440;
    scene->handLayer->addChildAt(heavy, 0);
    game.currentBag->remove();
    // The game must point at the new bag, since the old one has just left the scene.
    game.currentBag = heavy;
    tick(scene, 120);
    EXPECT_NEAR(heavy->x, 410, 0.5);
    EXPECT_NEAR(heavy->leftMovementLimit, 15 - 410, 2.01) << "the hand can push it about 15 units";
}

TEST_F(CandyTest, TheTenthLetterOfATitleWaitsSixtyFiveTicks) {
    // Titles already on the scene go first, or their letters would be counted with the new ones.
    for (VipLetter* title : scene->findChildren<VipLetter>()) title->remove();
    VipLetter::showText("ABCDEFGHIJ");
    std::vector<VipLetter*> letters;
    for (engine::MDisplayObject* o : scene->childrens)
        if (auto* l = dynamic_cast<VipLetter*>(o)) letters.push_back(l);
    ASSERT_EQ(letters.size(), 10u);
    VipLetter* last = letters.back();
    EXPECT_EQ(last->getText(), "J");
    // Only the last letter is updated, so its wait is counted apart from the others: hidden
    // through 65 updates, shown on the 66th.
    for (int t = 1; t <= 65; ++t) {
        last->update();
        ASSERT_FALSE(last->visible) << "tick " << t;
    }
    last->update();
    EXPECT_TRUE(last->visible);
}

TEST_F(CandyTest, TheLettersOfATitleStandApartAtTheSizeTheyAreDrawn) {
    // A font whose "A" and "B" have width, and title letters drawn larger than their text size.
    engine::system::text::MFont::fromXML(
        "<fonts><font id=\"0\" texture=\"1\"><c id=\"65\" l=\"0.2\" r=\"0.3\" t=\"0\" b=\"0.125\"/>"
        "<c id=\"66\" l=\"0.3\" r=\"0.35\" t=\"0\" b=\"0.125\"/></font></fonts>");
    engine::ObjectTemplate letter = *Lib::getObjectTemplate("vipLetter");
    // Changes a copy of the template and stores it under the same name. The loop replaces a scale
    // only if the template has one, which the check for 1.7 below confirms.
    for (auto& [field, value] : letter.fields)
        if (field == "scale") value = engine::system::Value(1.7);
    Lib::setObjectTemplate("vipLetter", letter);
    for (VipLetter* title : scene->findChildren<VipLetter>()) title->remove();

    // "A" is twice as wide as "B" in this font, and ABBA sets them side by side as AB, BB and BA.
    VipLetter::showText("ABBA");
    std::vector<VipLetter*> letters;
    for (engine::MDisplayObject* o : scene->childrens)
        if (auto* l = dynamic_cast<VipLetter*>(o)) letters.push_back(l);
    ASSERT_EQ(letters.size(), 4u);
    for (size_t i = 1; i < letters.size(); ++i) {
        const VipLetter* a = letters[i - 1];
        const VipLetter* b = letters[i];
        ASSERT_EQ(a->scale, 1.7);
        ASSERT_GT(a->fieldWidth, 0) << a->getText();
        // Half of each letter as drawn, less the tightening its spacing asks for.
        const double halves = (a->fieldWidth + b->fieldWidth) * a->scale / 2 * (1 + a->space);
        EXPECT_GE(b->x - a->x, halves - 1) << a->getText() << b->getText() << " overlap";
    }
}

// A title far wider than the screen stops at the screen's width instead of making a letter for every character.
TEST_F(CandyTest, AVeryLongTitleMakesOnlyTheLettersThatFitTheScreen) {
    engine::system::text::MFont::fromXML(
        "<fonts><font id=\"0\" texture=\"1\"><c id=\"65\" l=\"0.2\" r=\"0.3\" t=\"0\" b=\"0.125\"/></font></fonts>");
    for (VipLetter* title : scene->findChildren<VipLetter>()) title->remove();
    VipLetter::showText(std::string(100000, 'A'));
    std::vector<VipLetter*> letters;
    for (engine::MDisplayObject* o : scene->childrens)
        if (auto* l = dynamic_cast<VipLetter*>(o)) letters.push_back(l);
    ASSERT_FALSE(letters.empty());
    // The width divides the screen below, so it must not be zero.
    ASSERT_GT(letters.front()->width, 0);
    // A width of 40, for example, allows fewer than 820 / 40 + 2 = 22 letters, and the last one
    // must end no more than one width short of 820.
    EXPECT_LT(letters.size(), 820u / static_cast<size_t>(letters.front()->width) + 2);
    EXPECT_GE(letters.back()->x + letters.back()->width / 2.0, 820 - letters.front()->width)
        << "the row fills the screen";
}

}  // namespace
