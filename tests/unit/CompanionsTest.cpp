/*
 * Checks the objects that accompany the piñata: spawners, generators, bees, vomiters, spinners,
 * drifting effects and value bars. Most tests load an object by class or template name, set its
 * fields, add it to the gameplay scene and tick that scene for an exact number of ticks, since the
 * delays themselves are what is being checked. Hits are played by calling the static onBeam()
 * functions, which reach their objects through static lists. Pointer position, game state and
 * recorded sounds are shared with the scene, so tests set them before the tick that is to see
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Dance.h"
#include "DanceFixture.h"
#include "Star.h"
#include "engine/MEngine.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Bee.h"
#include "gameObjects/Bubble.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Cloud.h"
#include "gameObjects/FaderIn.h"
#include "gameObjects/Generator.h"
#include "gameObjects/Hand.h"
#include "gameObjects/LevelBar.h"
#include "gameObjects/OnBeamSpawner.h"
#include "gameObjects/Particle.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/Spinner.h"
#include "gameObjects/Vomiter.h"

using namespace gameObjects;
using engine::Lib;
using engine::MSprite;
using engine::system::Settings;
using engine::system::Value;

namespace {

// A container whose level a value bar reads through the path this, parent, level.
class Gauge : public engine::MDisplayObjectContainer {
public:
    double value = 0;
    // Makes the getter throw, so a test can see what its reader does with a failure.
    bool broken = false;
    double level() {
        if (broken) throw std::runtime_error("no level");
        return value;
    }
    static void describe(engine::system::ClassBuilder<Gauge>& b) { b.method("level", &Gauge::level); }
};

class CompanionsTest : public testing_support::DanceFixture {
protected:
    void SetUp() override {
        DanceFixture::SetUp();
        scene = showGame();
    }
    template <class T>
    T* make(const std::string& cls) {
        return dynamic_cast<T*>(Lib::loadObject(cls));
    }
    // Counts direct children of the scene only; objects inside its layers are left out.
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(scene->childrens.begin(), scene->childrens.end(),
                                              [&](const engine::MDisplayObject* o) { return o->name == name; }));
    }
    // The newest child of the scene, so it is meant to be read straight after a spawn.
    MSprite* last() const { return dynamic_cast<MSprite*>(scene->childrens.back()); }
    int plays(const std::string& sound) const {
        return static_cast<int>(
            std::count_if(audio.plays.begin(), audio.plays.end(), [&](const auto& p) { return p.name == sound; }));
    }
    Spawner* spawnerAt(double x, double y, bool toBag) {
        auto* s = make<Spawner>("gameObjects.Spawner");
        s->object = "crumb";
        s->spawnToBag = toBag;
        s->x = x;
        s->y = y;
        scene->addChild(s);
        // The tests call spawn() without a tick in between, so the global position is computed
        // here.
        s->recalcGlobals();
        return s;
    }
    // Both chances are percentages: 100 acts on every hit and 0 on none.
    OnBeamSpawner* onHitSpawner(const std::string& name, double chance, double firstTime) {
        auto* s = make<OnBeamSpawner>("gameObjects.OnBeamSpawner");
        s->name = name;
        s->object = "crumb";
        s->chance = chance;
        s->firstTimeChance = firstTime;
        scene->addChild(s);
        s->recalcGlobals();
        return s;
    }

    GameplayScene* scene = nullptr;
};

// ---- spawners ----------------------------------------------------------------------

TEST_F(CompanionsTest, ASpawnerAimsIntoTheBagByTheTicksOfTheFall) {
    const double bagX = game.currentBag->x;
    ASSERT_DOUBLE_EQ(game.bagTopEdge, 440);
    // With both bounds on one point the aim has a single target and the speeds can be compared
    // exactly.
    Candy::classState.bagLeft = Candy::classState.bagRight = bagX;  // no scatter across the opening
    // After n ticks a crumb has fallen 0.25 n (n + 1): 95 at n = 19 and 105 at n = 20. A drop of
    // 100 therefore needs 20 ticks and one of exactly 95 needs 19, and the sideways speed is the
    // distance divided by those ticks. The last spawner stands 12 to the right of the bag, within
    // the limit of 20, so its whole distance is kept.
    const struct {
        double above, dx, xSpeed;
    } cases[] = {
        {100, 300, 300.0 / 20},  // 0.25 n (n + 1) first reaches 100 at n = 20
        {95, 300, 300.0 / 19},   // and 95 at n = 19
        {-20, 300, 20},          // already below the edge: the whole distance, held to 20
        {-20, -12, -12},
    };
    for (const auto& c : cases) {
        spawnerAt(bagX - c.dx, 440 - c.above, true)->spawn();
        MSprite* crumb = last();
        ASSERT_EQ(crumb->name, "crumb");
        EXPECT_DOUBLE_EQ(crumb->xSpeed, c.xSpeed) << c.above << " above the edge";
        EXPECT_EQ(crumb->ySpeed, 0);
        EXPECT_DOUBLE_EQ(crumb->x, bagX - c.dx);
    }
}

TEST_F(CompanionsTest, WithoutTheBagASpawnerThrowsAlongItsRotationIntoItsContainer) {
    Spawner* s = spawnerAt(100, 100, false);
    s->speed = 4;
    // A quarter turn points down the screen, so the speed of 4 goes wholly into ySpeed.
    s->r = M_PI / 2;
    s->container = scene->backLayer;
    // The rotation was changed after spawnerAt() had computed the globals, so they are computed
    // again.
    s->recalcGlobals();
    s->spawn();
    auto* crumb = dynamic_cast<MSprite*>(scene->backLayer->childrens.back());
    ASSERT_NE(crumb, nullptr);
    EXPECT_NEAR(crumb->xSpeed, 0, 1e-12);
    EXPECT_DOUBLE_EQ(crumb->ySpeed, 4);
    EXPECT_DOUBLE_EQ(crumb->r, M_PI / 2);
}

TEST_F(CompanionsTest, OnHitSpawnersRollTheirChanceAndSpendTheFirstTimeChanceForGood) {
    onHitSpawner("", 100, 0);
    OnBeamSpawner* egg = onHitSpawner("egg", 0, 100);
    egg->onSpawn = engine::system::joinPath({"gameObjects.scenes.GameplayScene", "splash"});
    // The unnamed spawner acts by its chance of 100 and the egg spawner by its first-time chance.
    // After that only the unnamed one adds crumbs, one a hit: five more make 7, and the last hit
    // makes 8.
    OnBeamSpawner::onBeam();
    EXPECT_EQ(count("crumb"), 2) << "chance 100, and the first-time chance 100";
    EXPECT_EQ(static_cast<int>(scene->findChildren<Star>().size()), 35) << "its onSpawn ran";
    EXPECT_TRUE(Settings::read("spawner_acted_egg").truthy());
    // Having acted, the spawner gives up its name, while the stored setting remembers it for later
    // spawners of that name.
    EXPECT_TRUE(egg->name.empty());
    for (int i = 0; i < 5; ++i) OnBeamSpawner::onBeam();
    EXPECT_EQ(count("crumb"), 7) << "from now on the egg spawner's chance of 0 applies";

    OnBeamSpawner* again = onHitSpawner("egg", 0, 100);
    OnBeamSpawner::onBeam();
    EXPECT_EQ(count("crumb"), 8) << "a spawner of a name that has acted starts at its chance";
    // It has not acted, so it still has its name.
    EXPECT_EQ(again->name, "egg");
}

TEST_F(CompanionsTest, OnHitSpawnersOutsideTheGameRemoveThemselvesAndLeaveTheList) {
    engine::MScene* menu = showMenu();
    auto* s = make<OnBeamSpawner>("gameObjects.OnBeamSpawner");
    s->object = "crumb";
    // A chance of 100 rules out the roll as the reason for the missing crumb. The list is static
    // and spans scenes, so onBeam() reaches this spawner in the menu too, and the spawner takes
    // itself off.
    s->chance = 100;
    menu->addChild(s);
    ASSERT_EQ(OnBeamSpawner::classState.all.size(), 1u);
    OnBeamSpawner::onBeam();
    EXPECT_TRUE(OnBeamSpawner::classState.all.empty());
    EXPECT_EQ(s->parent, nullptr);
    EXPECT_EQ(menu->getChildrenByName("crumb"), nullptr);
}

// ---- generator -------------------------------------------------------------------------

TEST_F(CompanionsTest, AGeneratorWithCountThreeEmitsThreeTurnedObjectsAndStops) {
    auto* g = make<Generator>("gameObjects.Generator");
    g->delay = 4;
    g->count = 3;
    g->libReference = "crumb";
    g->xSpeed = 1;
    g->ySpeed = -2;
    // An area without size leaves no scatter, only the offset of 10 and 20.
    g->area = {10, 20, 0, 0};
    g->x = 300;
    g->y = 200;
    g->r = M_PI / 2;
    g->constructorInner();
    scene->addChild(g);
    // With a delay of 4, ticks 1 to 3 bring nothing and the fourth brings the first crumb.
    tick(scene, 3);
    EXPECT_EQ(count("crumb"), 0) << "the first after its delay";
    tick(scene);
    EXPECT_EQ(count("crumb"), 1);
    MSprite* crumb = last();
    // The quarter turn takes the speed (1, -2) to (-2, -1). The area's offset is not turned: 300 +
    // 10 and 200 + 20.
    EXPECT_NEAR(crumb->xSpeed, -2, 1e-12);
    EXPECT_NEAR(crumb->ySpeed, -1, 1e-12);
    EXPECT_DOUBLE_EQ(crumb->x_Global, 310) << "at the generator and the area's offset, its globals computed at once";
    EXPECT_DOUBLE_EQ(crumb->y_Global, 220);
    // A hundred ticks would have room for 25 crumbs at this delay, so it is the count that stops
    // at 3.
    tick(scene, 100);
    EXPECT_EQ(count("crumb"), 3);
    EXPECT_EQ(g->count, 0);
}

TEST_F(CompanionsTest, AGeneratorEmitsNothingWhileDisabled) {
    auto* g = make<Generator>("gameObjects.Generator");
    g->libReference = "crumb";
    scene->addChild(g);
    g->disable();
    tick(scene, 10);
    EXPECT_EQ(count("crumb"), 0);
    g->enable();
    tick(scene, 10);
    // The ten disabled ticks are not made up for afterwards, or there would be 20.
    EXPECT_EQ(count("crumb"), 10) << "count -1: without end, every tick at delay 0";
}

// ---- bee -----------------------------------------------------------------------------------

TEST_F(CompanionsTest, BeesComeFromLevelFiveOnePerFiveLevels) {
    const struct { int level, bees; } cases[] = {{4, 0}, {5, 1}, {10, 2}};
    for (const auto& c : cases) {
        for (Bee* b : scene->handLayer->findChildren<Bee>()) b->remove();
        engine::sound::Sounder::onFrame();
        engine::sound::Sounder::onFrame();
        game.currentLevel = c.level;
        // The clock starts again for each case, and bees come on the 15th tick. Their number is
        // the level divided by five, cut to a whole number.
        game.time = 0;
        tick(scene, 14);
        EXPECT_EQ(scene->handLayer->findChildren<Bee>().size(), 0u);
        tick(scene);
        EXPECT_EQ(static_cast<int>(scene->handLayer->findChildren<Bee>().size()), c.bees) << "level " << c.level;
    }
    // One play comes from the level 5 case and one from the level 10 case, although the latter
    // brings two bees.
    EXPECT_EQ(plays("Snd_bee"), 2) << "a bee buzzes as it comes; two at once share one voice";
    Bee* first = scene->handLayer->findChildren<Bee>().front();
    first->remove();
    // The next tick is 10800 after the first arrival, three minutes at 60 ticks a second. One of
    // the two bees was removed, so one is added rather than two.
    game.time = 10800 + 14;
    tick(scene);
    EXPECT_EQ(scene->handLayer->findChildren<Bee>().size(), 2u) << "topped up every three minutes";
}

TEST_F(CompanionsTest, ABeeNearTheGloveWaitsOutTheSpasmAndSixtyTicksMore) {
    engine::MEngine::mouseX = 400;
    engine::MEngine::mouseY = 300;
    tick(scene);
    auto* bee = make<Bee>("bee");
    scene->handLayer->addChild(bee);
    tick(scene);
    // A small move tells the bee that the player has begun, without which its start delay would
    // not run.
    engine::MEngine::mouseX = 402;
    scene->applyPoison();
    ASSERT_TRUE(game.isSpasm);
    // Puts the bee back at rest 100 units from the glove before each tick, so its own flight never
    // changes the distance.
    auto holdNear = [&] {
        bee->x = 300;
        bee->y = 300;
        bee->xSpeed = bee->ySpeed = 0;
        tick(scene);
    };
    // 300 ticks are far more than the delay of 60, so it is the spasm that holds the attack back.
    for (int i = 0; i < 300; ++i) holdNear();
    EXPECT_EQ(plays("Snd_beeAttack"), 0) << "no attack during the spasm, 100 units away";
    scene->finishSpasm();
    int ticks = 0;
    // The limit of 200 ends the loop if the attack never comes.
    while (plays("Snd_beeAttack") == 0 && ticks < 200) {
        holdNear();
        ++ticks;
    }
    EXPECT_EQ(ticks, Bee::SPASM_DELAY - 1) << "the delay of 60 counts down from the last spasm tick";
    EXPECT_GT(bee->xSpeed, 0) << "it accelerates toward the glove";
}

TEST_F(CompanionsTest, ABeeCountsDownItsStartDelayOnlyOnceThePlayerMovesAndThePinataHangsInPlace) {
    const struct {
        const char* name;
        bool pointerMoves;
        double pinataLayerX;
        bool countsDown;
    } cases[] = {{"untouched hand", false, 410, false},
                 {"piñata still sliding in", true, 700, false},
                 {"playing", true, 410, true}};
    for (const auto& c : cases) {
        engine::MEngine::mouseX = 400;
        engine::MEngine::mouseY = 300;
        scene->pinataLayer->x = c.pinataLayerX;
        auto* bee = make<Bee>("bee");
        scene->handLayer->addChild(bee);
        tick(scene);
        // The pointer moves only after the bee has seen one tick at the old position, so there is
        // a change to notice.
        if (c.pointerMoves) engine::MEngine::mouseY = 320;
        const int32_t before = bee->delay;
        for (int i = 0; i < 10; ++i) {
            // Set again before each tick, so the layer cannot slide into place during the ten
            // ticks.
            scene->pinataLayer->x = c.pinataLayerX;
            tick(scene);
        }
        EXPECT_EQ(bee->delay < before, c.countsDown) << c.name;
        bee->remove();
    }
}

TEST_F(CompanionsTest, ABeeStingsOnceAndPoisonsTheHandButNeverDuringADance) {
    engine::MEngine::mouseX = 400;
    engine::MEngine::mouseY = 300;
    tick(scene);
    auto* bee = make<Bee>("bee");
    scene->handLayer->addChild(bee);
    // Without a start delay only the dance is left to keep the bee from stinging.
    bee->delay = 0;
    GameplayScene::startDance();
    ASSERT_TRUE(Dance::classState.danceIsGoing);
    const int life = bee->life;
    for (int i = 0; i < 30; ++i) {
        // Held 5 units from the pointer on each tick, within reach of a sting.
        bee->x = 405;
        bee->y = 300;
        tick(scene);
    }
    EXPECT_FALSE(game.isSpasm);
    EXPECT_EQ(bee->life, life) << "the dance holds its life";

    Dance::stopDance();
    bee->x = 405;
    bee->y = 300;
    tick(scene, 2);
    EXPECT_TRUE(game.isSpasm);
    EXPECT_EQ(bee->parent, nullptr) << "the bee is gone";
    EXPECT_EQ(count("poisonPic"), 1) << "the sting's hand blocker";
}

TEST_F(CompanionsTest, ABeeAtTheEndOfItsLifeFliesOffTheTop) {
    auto* bee = make<Bee>("bee");
    scene->handLayer->addChild(bee);
    // A bee starts 30 units outside the left edge.
    EXPECT_DOUBLE_EQ(bee->x, -30);
    EXPECT_DOUBLE_EQ(bee->y, 240);
    bee->life = 0;
    tick(scene);
    // With no life left it speeds up toward the top by 0.2 a tick, and 200 ticks are enough to
    // take it off the screen and remove it.
    EXPECT_NEAR(bee->ySpeed, -0.2, 1e-12);
    tick(scene, 200);
    EXPECT_EQ(bee->parent, nullptr);
}

TEST_F(CompanionsTest, ABeeFacesTheWayItFlies) {
    auto* bee = make<Bee>("bee");
    scene->handLayer->addChild(bee);
    bee->xSpeed = -3;
    tick(scene);
    EXPECT_TRUE(bee->leftView->visible);
    EXPECT_FALSE(bee->rightView->visible);
    bee->xSpeed = 3;
    tick(scene);
    EXPECT_FALSE(bee->leftView->visible);
    EXPECT_TRUE(bee->rightView->visible);
}

// ---- vomiter and spinner ------------------------------------------------------------------

TEST_F(CompanionsTest, AVomiterPlaysAfterItsWaitsHoldsBackAfterHitsAndEndsAfterItsRepeats) {
    auto* v = make<Vomiter>("gameObjects.Vomiter");
    v->globalDelay = 50;
    v->repeat = 2;
    v->isPlaying = false;
    v->constructorInner();
    scene->addChild(v);
    // The long wait is random, from the global delay up to twice that, so the test reads it
    // instead of assuming a number.
    const int wait = v->longWait;
    EXPECT_GE(wait, 50);
    EXPECT_LT(wait, 100);
    // This runs out the long wait and 40 ticks of the short one. The hit then starts the short
    // wait afresh, so the vomiter plays on the 81st tick after it rather than some 40 ticks after
    // it.
    tick(scene, wait + 40);
    Vomiter::onBeam();
    tick(scene, 80);
    EXPECT_FALSE(v->isPlaying) << "the hit set the short wait back to 80";
    tick(scene);
    EXPECT_TRUE(v->isPlaying);
    EXPECT_EQ(v->repeat, 1);

    v->stop();
    tick(scene, v->longWait + Vomiter::SHORT_WAIT + 1);
    EXPECT_TRUE(v->isPlaying);
    EXPECT_EQ(v->repeat, 0);
    // A round with no repeats left removes the vomiter, which also takes itself off the static
    // list.
    tick(scene, v->longWait + Vomiter::SHORT_WAIT + 1);
    EXPECT_EQ(v->parent, nullptr) << "its repeats spent";
    EXPECT_TRUE(Vomiter::classState.all.empty());
}

TEST_F(CompanionsTest, ASpinnerSpinsByTheHealthLostAndSlowsDown) {
    auto* s = make<Spinner>("gameObjects.Spinner");
    scene->addChild(s);
    // The first tick passes with no health lost, so the damage below is the only cause of the
    // spin.
    tick(scene);
    EXPECT_EQ(s->rSpeed, 0);
    game.pinata->damage(50, 0, 0, 0, 0);
    tick(scene);
    // A loss of 50 gives a tenth of that as speed, and the same tick already slows it by 0.001.
    EXPECT_DOUBLE_EQ(s->rSpeed, 5 - 0.001);
    EXPECT_EQ(s->frame, 1);
    // Slow enough for the frame to fall back to 0, while a speed near 5 shows frame 1.
    s->rSpeed = 0.3;
    tick(scene);
    EXPECT_EQ(s->frame, 0);
    EXPECT_DOUBLE_EQ(s->rSpeed, 0.299);
}

// ---- effects ----------------------------------------------------------------------------

TEST_F(CompanionsTest, ACloudLeavingTheLeftEdgeComesBackPastTheRight) {
    int mirrored = 0;
    for (int i = 0; i < 200; ++i) {
        auto* c = make<Cloud>("gameObjects.Cloud");
        EXPECT_GE(c->x, 0);
        EXPECT_LE(c->x, 1020);
        EXPECT_EQ(c->x, std::round(c->x));
        mirrored += c->scaleX < 0 ? 1 : 0;
        c->remove();
    }
    // Half of 200 are expected mirrored with a standard deviation of about 7, so 60 and 140 are
    // more than five deviations away.
    EXPECT_GT(mirrored, 60);
    EXPECT_LT(mirrored, 140);

    auto* cloud = make<Cloud>("gameObjects.Cloud");
    // The scale is fixed because loading may have mirrored the cloud, and the width is set by
    // hand. At -199 one unit of the 200 still shows and the cloud stays; at -201 it is wholly
    // outside and moves to 1020.
    cloud->scaleX = 1;
    cloud->w_Global = 200;
    cloud->x = -199;
    cloud->update();
    EXPECT_DOUBLE_EQ(cloud->x, -199);
    cloud->x = -201;
    cloud->update();
    EXPECT_DOUBLE_EQ(cloud->x, 1020);
}

TEST_F(CompanionsTest, ParticlesFallOutAndBubblesRiseAndFade) {
    auto* particle = make<Particle>("gameObjects.Particle");
    // Low enough that a fall gaining 0.4 a tick leaves the screen within the 31 ticks.
    particle->y = 400;
    scene->addChild(particle);
    tick(scene);
    EXPECT_DOUBLE_EQ(particle->ySpeed, 0.4);
    tick(scene, 30);
    EXPECT_EQ(particle->parent, nullptr);

    auto* bubble = make<Bubble>("gameObjects.Bubble");
    EXPECT_GE(bubble->scale, 0.4);
    EXPECT_LT(bubble->scale, 1);
    // From alpha 1 this takes four ticks to reach 0: one before the speed checks and three after
    // them.
    bubble->alphaSpeed = -0.25;
    scene->addChild(bubble);
    tick(scene);
    EXPECT_NEAR(bubble->ySpeed, -0.2 * 0.9, 1e-12) << "toward -1 by at most 0.2, then damped";
    EXPECT_LE(std::abs(bubble->xSpeed), 0.2 * 0.9 + 1e-12);
    tick(scene, 3);
    EXPECT_EQ(bubble->parent, nullptr) << "gone at alpha 0";
}

TEST_F(CompanionsTest, AFaderInFadesItsParentInAndRemovesItself) {
    auto* box = make<engine::MDisplayObjectContainer>("engine.MDisplayObjectContainer");
    auto* fader = make<FaderIn>("gameObjects.FaderIn");
    box->addChild(fader);
    // Called once the fader is in the box, because it sets its parent's alpha to 0.
    fader->constructorInner();
    EXPECT_EQ(box->alpha, 0);
    scene->addChild(box);
    // Alpha grows by 0.1 a tick, so nine ticks leave it at 0.9 with the fader still there, and the
    // tenth completes it.
    tick(scene, 9);
    EXPECT_NEAR(box->alpha, 0.9, 1e-12);
    EXPECT_EQ(box->childrens.size(), 1u);
    tick(scene);
    EXPECT_NEAR(box->alpha, 1, 1e-9);
    EXPECT_TRUE(box->childrens.empty());
}

TEST_F(CompanionsTest, AValueBarShowsItsShareBlinksWhenLowAndKeepsItsLookWhenTheGetterFails) {
    engine::system::ClassRegistry::add<Gauge, engine::MDisplayObjectContainer>("test.Gauge");
    auto* gauge = new Gauge();
    auto* bar = make<LevelBar>("gameObjects.LevelBar");
    bar->getterCallback = engine::system::joinPath({"this", "parent", "level"});
    bar->min = 10;
    bar->max = 110;
    bar->scaleX = 2;
    bar->flashIfLow = true;
    gauge->addChild(bar);
    // The getter's path runs through the parent, so the bar must be in the gauge before the path
    // is resolved.
    bar->constructorInner();
    scene->addChild(gauge);
    ASSERT_TRUE(bar->getter.isFunction());

    // (60 - 10) / (110 - 10) is a half, and the bar's own scale of 2 makes that 1.
    gauge->value = 60;
    tick(scene);
    EXPECT_DOUBLE_EQ(bar->scaleX, 1) << "half of the full x scale 2";
    EXPECT_TRUE(bar->visible);

    // The share is now 0.05, which gives 0.1 at scale 2 and is low enough to blink.
    gauge->value = 15;
    int shown = 0;
    // Sixteen ticks are two whole blinks of eight, so 8 are visible wherever in the blink the
    // count starts.
    for (int i = 0; i < 16; ++i) {
        tick(scene);
        shown += bar->visible ? 1 : 0;
    }
    EXPECT_DOUBLE_EQ(bar->scaleX, 0.1);
    EXPECT_EQ(shown, 8) << "four ticks on, four off";

    // A reading of 90 would stretch the bar to 1.6, so an unchanged scale shows that the failed
    // getter left it alone.
    gauge->value = 90;
    gauge->broken = true;
    const double look = bar->scaleX;
    tick(scene);
    EXPECT_EQ(bar->scaleX, look);
}

}  // namespace
