/*
 * Checks how a moving glove hits the pinata, how a weapon picks its sound, target and level, and
 * how a spasm holds the glove. Hits are made by a separate Beamer that the tests move and update
 * by hand, without ticking the scene. The pinata's own timers therefore stand still between
 * swipes, and a test has to clear beamDelay itself before it can land another hit.
 */
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/MEngine.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/system/Keys.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/Weapon.h"

using namespace gameObjects;
using engine::Lib;
using engine::achievements::AchievementButton;
using engine::system::Keys;

namespace {

class HandWeaponTest : public testing_support::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        scene = showGame();
        // Puts the pinata at its resting place without the slide-in. The globals must be computed
        // again, because the hit circles would otherwise still be where the layer was before.
        scene->pinataLayer->x = 410;
        scene->recalcGlobalsRecursive();
        pinata = game.pinata;
        ASSERT_NE(pinata, nullptr);
        Pinata::classState.noPhysTime = 0;
        beamer = dynamic_cast<Beamer*>(Lib::loadObject("gameObjects.Beamer"));
        scene->handLayer->addChild(beamer);
    }
    // One tick held at (x0, 150), then one tick at (x1, 150) with the pointer held as given.
    void swipe(double x0, double x1, double facing = 0, bool held = true) {
        // The first update gives the beamer its starting point and the second makes the move that
        // is judged. Both run with the same pointer state, since a hit also needs the pointer held
        // on the tick before.
        Keys::is_click = held;
        beamer->r = facing;
        beamer->x = x0;
        beamer->y = 150;
        beamer->update();
        beamer->x = x1;
        beamer->update();
    }
    GameplayScene* scene = nullptr;
    Pinata* pinata = nullptr;
    Beamer* beamer = nullptr;
};

TEST_F(HandWeaponTest, AFortyFiveUnitMoveTriesThreePointsAndLandsAtMostOneHit) {
    // The body's circle (radius 64 round x 410) holds only the third point, 60 units along.
    swipe(300, 345);
    EXPECT_EQ(pinata->curHP, 99) << "the third point landed";
    EXPECT_EQ(pinata->beamDelay, 7);
    EXPECT_EQ(pinata->scaryTime, 70) << "misses frighten, the hit frightens most";
    EXPECT_EQ(game.painLevel, 1);

    // The hit above set the delay to 7 and no scene tick runs it down, so without this line the
    // next swipe could not land.
    pinata->beamDelay = 0;
    swipe(380, 425);
    EXPECT_EQ(pinata->curHP, 98) << "three points inside, one hit: the first sets the delay";
}

TEST_F(HandWeaponTest, NoHitAgainstTheFacingTooSlowOrWithoutAHeldPointer) {
    const struct {
        double from, to, facing;
        bool held;
        // Each row breaks one condition of a swipe that would otherwise hit. The fright must stay
        // unchanged too: a refused swipe tries no points at all, unlike a miss, which does
        // frighten.
        const char* why;
    } cases[] = {{380, 425, 1.7, true, "1.7 rad off the facing"},
                 {380, 419, 0, true, "39 units is too slow"},
                 {380, 425, 0, false, "pointer released on the tick before"},
                 {425, 380, 0, true, "backwards"}};
    for (const auto& k : cases) {
        const int32_t scaryBefore = pinata->scaryTime;
        swipe(k.from, k.to, k.facing, k.held);
        EXPECT_EQ(pinata->curHP, 100) << k.why;
        EXPECT_EQ(pinata->scaryTime, scaryBefore) << k.why;
    }
    // No delay is in the way, as none of the cases landed. Together with the first row this puts
    // the limit of the angle between 1.5 and 1.7 rad.
    swipe(380, 425, 1.5);
    EXPECT_EQ(pinata->curHP, 99) << "1.5 rad still lands";
}

TEST_F(HandWeaponTest, TheHealPotionTakesThePainButTheHitStillCounts) {
    Hand::heal();
    swipe(380, 425);
    EXPECT_EQ(pinata->curHP, 99);
    EXPECT_EQ(game.painLevel, 0);
    EXPECT_EQ(AchievementButton::currentCount("HEALTH"), 1);
}

TEST_F(HandWeaponTest, HitSoundsComeFromTheWeaponsRange) {
    auto* w = dynamic_cast<Weapon*>(Lib::loadObject("def_weapon"));
    const struct {
        int32_t first, count;
        double random;
        int32_t id;
    } cases[] = {{6, 3, 0, 6}, {6, 3, 0.34, 7}, {6, 3, 0.999, 8}, {6, 0, 0.999, 6}};
    for (const auto& k : cases) {
        w->sndFirst = k.first;
        w->sndRand = k.count;
        EXPECT_EQ(w->soundFor(k.random), k.id);
    }
}

TEST_F(HandWeaponTest, TheClosestLimbAvoidsTheHeadAndPrefersTheFrontLayer) {
    auto* head = dynamic_cast<PinataBlock*>(Lib::loadObject("gameObjects.PinataBlock"));
    auto* back = dynamic_cast<PinataBlock*>(Lib::loadObject("gameObjects.PinataBlock"));
    auto* front = dynamic_cast<PinataBlock*>(Lib::loadObject("gameObjects.PinataBlock"));
    head->name = "head";
    back->name = "tail";
    back->backlayeredBlock = true;
    front->name = "leg";
    // The blocks hang in no scene, so their global positions are set by hand. The head and the
    // back block share the target point, so distance cannot decide between them.
    head->x_Global = back->x_Global = 100;
    front->x_Global = 200;
    head->y_Global = back->y_Global = front->y_Global = 0;
    EXPECT_EQ(Weapon::findClosest(std::vector<PinataBlock*>{head, back}, 100, 0), back);
    // Distances are compared squared, and a back-layer block carries an extra 20,000. The back
    // block scores 0 + 20,000 and the front one 100² = 10,000, so the front wins although it is
    // farther away.
    EXPECT_EQ(Weapon::findClosest(std::vector<PinataBlock*>{back, front}, 100, 0), front) << "20,000 > 100²";
    EXPECT_EQ(Weapon::findClosest(std::vector<PinataBlock*>{}, 0, 0), nullptr);
}

TEST_F(HandWeaponTest, TheWeaponLevelCyclesDownAndWraps) {
    // The scene is shown a second time so that it takes the weapon level from the settings written
    // here. The pinata from the first showing is removed before that.
    game.currentScene->removePinata();
    engine::system::Settings::write("def_weapon_lvl", engine::system::Value(3));
    engine::system::Settings::write("currentWeaponLvl", engine::system::Value(1));
    showGame();
    EXPECT_EQ(game.currentWeapon->name, "def_weapon");
    // From level 1 the next step down wraps to the highest owned level, 3, and then goes on to 2.
    // Level 1 uses the plain template name, while higher levels add their number to it.
    GameplayScene::changeWeaponLevel();
    EXPECT_EQ(game.currentWeaponLvl, 3);
    EXPECT_EQ(game.currentWeapon->name, "def_weapon3");
    EXPECT_EQ(game.currentWeapon->parent->name, "weaponC");
    GameplayScene::changeWeaponLevel();
    EXPECT_EQ(game.currentWeaponLvl, 2);
    EXPECT_EQ(engine::system::Settings::read("currentWeaponLvl").toInt(), 2);
}

TEST_F(HandWeaponTest, ASpasmFreezesTheGloveUntilItFinishes) {
    Keys::is_click = true;
    engine::MEngine::mouseX = 300;
    engine::MEngine::mouseY = 200;
    tick(scene);
    Hand* glove = game.currentGlowe;
    EXPECT_EQ(glove->x, 300);
    AchievementButton::giveIt("HEALTH", 5);
    // The hit adds 1 and would make 100.5, so the pain is held at 100 and the spasm begins. It
    // also sets the HEALTH count of 5 back to zero.
    game.painLevel = 99.5;
    GameplayScene::applyPain();
    EXPECT_TRUE(game.isSpasm);
    EXPECT_EQ(game.painLevel, 100);
    EXPECT_EQ(AchievementButton::currentCount("HEALTH"), 0);
    EXPECT_NE(scene->getChildrenByName("spasmPic"), nullptr);

    // The pointer moves away while the spasm lasts. The glove may only tremble around 300, and it
    // jumps to 600 on the first tick after finishSpasm.
    engine::MEngine::mouseX = 600;
    tick(scene, 10);
    EXPECT_NEAR(glove->x, 300, 5) << "held, trembling";
    for (int i = 0; i < 5; ++i) scene->tryToShowAntispasmVideo();
    EXPECT_EQ(engine::MStage::modalDialog, nullptr) << "no video, no offer";

    scene->finishSpasm();
    tick(scene);
    EXPECT_EQ(glove->x, 600);
}

}  // namespace
