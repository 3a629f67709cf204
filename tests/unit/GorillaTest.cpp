// The gorilla's attack between hits, and the big burst of the last pinata.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Dance.h"
#include "DanceFixture.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "gameObjects/Candy.h"
#include "gameObjects/GorillaAttack.h"
#include "gameObjects/GorillaCoin.h"
#include "gameObjects/GrandBurst.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"

using namespace gameObjects;
using engine::Lib;

namespace {

// Puts the pinata at rest and the glove at a known place, so an attack can start without waiting
// for the slide-in. The helpers count what an attack or a burst leaves behind: coins, sounds,
// sparkles and candy.
class GorillaTest : public testing_support::DanceFixture {
protected:
    // DELAY and FLIGHT are in ticks. PAIN is what the tests give a coin, so the expected pain does
    // not depend on the coin's own default.
    static constexpr int DELAY = 40, FLIGHT = 24, PAIN = 10;

    void SetUp() override {
        DanceFixture::SetUp();
        // The names are made available before the sounder sets up its sounds, and plays later
        // counts them by these same names.
        audio.available.insert({"Snd_chestThump", "Snd_coinThrow", "Snd_coinHit", "Snd_jackpot"});
        engine::reest::Reests::sreest.initClassesData();
        engine::sound::Sounder::initAllSounds();
        scene = showGame();
        pinata = game.pinata;
        ASSERT_NE(pinata, nullptr);
        body = pinata->findChildren<PinataBlock>().front();
        // 410 is where the slide-in ends. An attack does not start while the pinata is still
        // arriving, so the layer is put there directly, and the tick afterwards lets the glove
        // follow the pointer.
        scene->pinataLayer->x = 410;
        engine::MEngine::mouseX = 600;
        engine::MEngine::mouseY = 330;
        tick(scene);
    }
    // Makes an attack in code instead of from an XML template. The counter starts at the full
    // delay, so the first throw comes on tick DELAY. The attack hangs on the body and is updated
    // with it; a test that wants it gone calls remove.
    GorillaAttack* attack(int count) {
        auto* a = dynamic_cast<GorillaAttack*>(Lib::loadObject("gameObjects.GorillaAttack"));
        a->delay = DELAY;
        a->counter = DELAY;
        a->object = "gameObjects.GorillaCoin";
        a->count = count;
        a->spread = 0.5;
        a->flight = FLIGHT;
        a->shake = 9;
        a->y = -60;
        body->addChild(a);
        return a;
    }
    std::vector<GorillaCoin*> coins() const { return scene->handLayer->findChildren<GorillaCoin>(); }
    int plays(const std::string& sound) const {
        return static_cast<int>(
            std::count_if(audio.plays.begin(), audio.plays.end(), [&](const auto& p) { return p.name == sound; }));
    }
    // Looks only at the direct children of handLayer, where a strike leaves its beam_star.
    int sparkles() const {
        return static_cast<int>(std::count_if(scene->handLayer->childrens.begin(), scene->handLayer->childrens.end(),
                                              [](const engine::MDisplayObject* o) { return o->name == "beam_star"; }));
    }
    int candies() const { return static_cast<int>(scene->handLayer->findChildren<Candy>().size()); }

public:
    // These are public because one test passes lambdas that reach them through a GorillaTest
    // reference. A test class derived from GorillaTest may not use protected members through a
    // reference to the base.
    GameplayScene* scene = nullptr;
    Pinata* pinata = nullptr;
    PinataBlock* body = nullptr;
};

TEST_F(GorillaTest, EveryFewSecondsTheGorillaThumpsItsChestAndThrowsCoinsThatStrikeTheGlove) {
    attack(2);
    tick(scene, DELAY - 1);
    EXPECT_TRUE(coins().empty()) << "nothing before the delay has run out";
    tick(scene);
    ASSERT_EQ(coins().size(), 2u);
    EXPECT_EQ(plays("Snd_chestThump"), 1);
    for (GorillaCoin* c : coins()) c->pain = PAIN;
    tick(scene);
    EXPECT_NE(scene->y, 0) << "the chest thump shakes the screen";

    // Both fall onto the glove, the second a few ticks after the first, and are gone.
    int ticks = 1;
    // The limit of three flight times ends the loop even if a coin never lands, and the checks
    // below then fail instead of hanging.
    while (!coins().empty() && ticks < 3 * FLIGHT) {
        tick(scene);
        ++ticks;
    }
    EXPECT_TRUE(coins().empty());
    EXPECT_LE(ticks, FLIGHT + 8) << "they fly the given number of ticks";
    EXPECT_EQ(sparkles(), 2) << "each struck the glove";
    // Two strikes of 10 make 20, and the margin of 1 allows for the pain that fades between and
    // after them.
    EXPECT_GT(game.painLevel, 2 * PAIN - 1) << "the hand hurts by both strikes";

    // The throw was ticks ago, so this stops 39 ticks after it. If the coins took 28 ticks, for
    // example, 40 - 28 - 1 = 11 remain, and the single tick below is the 40th.
    tick(scene, DELAY - ticks - 1);
    EXPECT_EQ(coins().size(), 0u);
    tick(scene);
    EXPECT_EQ(coins().size(), 2u) << "and again one delay after the last attack";
}

TEST_F(GorillaTest, AStrikeHurtsUpToASpasmButNotThroughTheHealPotion) {
    struct Case {
        const char* what;
        double painBefore;
        int32_t potion;
        double painAfter;
        bool spasm;
    } cases[] = {
        {"a plain strike", 0, 0, PAIN, false},
        {"a strike at the top", 95, 0, GameState::PAIN_MAX, true},
        {"the heal potion runs", 50, 100, 50, false},
    };
    for (const Case& c : cases) {
        game.painLevel = c.painBefore;
        game.isSpasm = false;
        Hand::classState.healPotion = c.potion;
        auto* coin = dynamic_cast<GorillaCoin*>(Lib::loadObject("gameObjects.GorillaCoin"));
        coin->pain = PAIN;
        // The coin starts right on the glove, so a single update is enough for the strike. Its
        // globals are computed by hand because no scene tick has run since it was added.
        GameplayScene::spawn(game.currentGlowe->x_Global, game.currentGlowe->y_Global, coin);
        coin->recalcGlobals();
        coin->update();
        EXPECT_EQ(coin->parent, nullptr) << c.what;
        EXPECT_DOUBLE_EQ(game.painLevel, c.painAfter) << c.what;
        EXPECT_EQ(game.isSpasm, c.spasm) << c.what;
    }
    // This state belongs to the class and not to a glove object, so it is put back to zero.
    Hand::classState.healPotion = 0;
}

TEST_F(GorillaTest, NoAttackWhileThePinataArrivesDancesIsDeadOrTheHandIsOutOfAction) {
    struct Case {
        const char* what;
        void (*set)(GorillaTest&);
    } cases[] = {
        {"arriving", [](GorillaTest& t) { t.scene->pinataLayer->x = 600; }},
        {"dancing", [](GorillaTest&) { GameplayScene::startDance(); }},
        {"in a spasm", [](GorillaTest& t) { t.scene->applySpasm(); }},
        {"another pinata's", [](GorillaTest&) { game.pinata = nullptr; }},
    };
    for (const Case& c : cases) {
        GorillaAttack* a = attack(1);
        c.set(*this);
        // Two full delays, time enough for an attack that was not held back to throw.
        tick(scene, 2 * DELAY);
        EXPECT_TRUE(coins().empty()) << c.what;
        // Undoes every case's change whichever one ran, so the next case is blocked by its own
        // reason alone. The removed attack would otherwise go on counting beside the next one.
        a->remove();
        scene->finishSpasm();
        Dance::stopDance();
        scene->pinataLayer->x = 410;
        game.pinata = pinata;
    }
}

TEST_F(GorillaTest, TheGrandBurstRainsCandyOnceWhenItsPinataDiesWithALongSlowMotion) {
    auto* burst = dynamic_cast<GrandBurst*>(Lib::loadObject("gameObjects.GrandBurst"));
    burst->candies = 50;
    burst->bursts = 2;
    burst->slowMotionLevel = 0.1;
    burst->shake = 70;
    body->addChild(burst);
    tick(scene, 3);
    // Leaves a single hit point, which shows that heavy damage without a death does not set off
    // the burst.
    pinata->damage(pinata->curHP - 1, 0, 0, 0, 0);
    tick(scene, 3);
    EXPECT_EQ(candies(), 0) << "nothing while the pinata lives";

    pinata->damage(1, 0, 0, 0, 0);
    // Counted before the next tick, because the pinata drops its own candy inside damage while the
    // burst follows on its next update. The difference of 50 is then the burst's alone.
    const int fromTheBurst = candies();
    EXPECT_EQ(fromTheBurst, 10) << "the pinata's own ring of candy";
    tick(scene);
    EXPECT_EQ(candies(), fromTheBurst + 50);
    EXPECT_DOUBLE_EQ(engine::MEngine::slowMotionLevel, 0.1);
    EXPECT_EQ(plays("Snd_jackpot"), 1);
    tick(scene, 5);
    // An upper bound and not an equality, since candy may disappear in these ticks. The sound
    // count shows that the burst did not repeat.
    EXPECT_LE(candies(), fromTheBurst + 50) << "once only";
    EXPECT_EQ(plays("Snd_jackpot"), 1);
}

}  // namespace
