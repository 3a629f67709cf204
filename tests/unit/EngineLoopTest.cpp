/*
 * Drives MEngine one display frame at a time against a FakeHost whose clock moves only when a test
 * moves it, so tick and draw counts are exact. SetUp fills the data fields and starts the engine,
 * startRunning takes it through settling and the first context, and frameAfter measures what a
 * single frame did. Much of the state involved is static in MEngine, MStage and Keys and outlives
 * the fixture, so counts are compared as differences and tests that place a scene or a press clear
 * it before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeHost.h"
#include "engine/Lib.h"
#include "platform/EmbeddedData.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Keys.h"

using namespace engine;
using testing_support::FakeHost;

namespace {

struct TickCountingScene : MScene {
    int updates = 0;
    void update() override { ++updates; }
};

// Replaces init with a counter, so a test can tell whether a new context led to another
// initialisation.
class TestEngine : public MEngine {
public:
    using MEngine::MEngine;
    int inits = 0;
    void init() override { ++inits; }
};

class EngineLoopTest : public ::testing::Test {
protected:
    // Declared before the engine because members are built in this order and destroyed in reverse;
    // the engine is constructed from this host.
    FakeHost host;
    TestEngine engine{host};

    void SetUp() override {
        // The data files the game carries; loading them is part of every start.
        auto data = [](const char* name) { return platform::embeddedDataFile(name); };
        MEngine::c_text = data("texts.txt");
        MEngine::c_greest = data("greest.xml");
        MEngine::c_classes = data("classes.xml");
        MEngine::c_sounds = data("sounds.xml");
        MEngine::c_reflections = data("reflections.xml");
        MEngine::c_sceneslib = data("scenes.xml");
        MEngine::c_objectslib = data("objects.xml");
        // A clock that does not start at zero, set before onStart so that the engine never sees
        // another starting time.
        host.now = 1000;
        engine.onStart();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.onDisplayFrame();
    }

    // Settles, gets its context and starts the loop with the logic clock at host.now.
    void startRunning() {
        // The request comes in the frame after the settling ones, hence the extra one.
        frames(MEngine::SETTLE_FRAMES + 1);
        // A failed ASSERT leaves only this helper, not the calling test, and it requires the
        // function to return void.
        ASSERT_EQ(host.contextRequests, 1);
        engine.onContextCreated();
        ASSERT_EQ(engine.inits, 1);
        ASSERT_DOUBLE_EQ(MEngine::logicClock(), host.now);
    }

    // Advances the clock and runs one display frame; returns the ticks and draws it ran.
    std::pair<long, long> frameAfter(double ms) {
        // The counters keep running totals, so they are read before and after the frame and
        // subtracted.
        long t = MEngine::ticksRun(), d = MEngine::drawsRun();
        host.now += ms;
        engine.onDisplayFrame();
        return {MEngine::ticksRun() - t, MEngine::drawsRun() - d};
    }
};

TEST_F(EngineLoopTest, SettlesSixFramesThenRequestsTheContextOnce) {
    frames(MEngine::SETTLE_FRAMES);
    EXPECT_EQ(host.contextRequests, 0);
    frames(1);
    EXPECT_EQ(host.contextRequests, 1);
    // The request is still unanswered here, and waiting longer must not repeat it.
    frames(50);
    EXPECT_EQ(host.contextRequests, 1);
}

TEST_F(EngineLoopTest, CatchUpRunsAtMostThreeTicksAndDrawsOnce) {
    startRunning();
    auto [early, earlyDraws] = frameAfter(10);
    EXPECT_EQ(early, 0) << "10 ms ahead: not due";
    EXPECT_EQ(earlyDraws, 0);
    // The lead is now 10 + 25 = 35 ms. Two steps of 16.67 ms fit, which leaves the 1.67 ms checked
    // below, and both share one draw.
    auto [two, oneDraw] = frameAfter(25);
    EXPECT_EQ(two, 2) << "35 ms ahead";
    EXPECT_EQ(oneDraw, 1);
    EXPECT_NEAR(host.now - MEngine::logicClock(), 1.6666666666666643, 1e-9);

    // Takes the host clock back by that remainder, so the next lead is exactly 100 ms. That holds
    // six steps, of which three run and the others are given up.
    host.now = MEngine::logicClock();
    auto [ticks, draws] = frameAfter(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(draws, 1);
    EXPECT_DOUBLE_EQ(MEngine::logicClock(), host.now) << "the backlog is dropped";
    auto [later, laterDraws] = frameAfter(1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(laterDraws, 0);
}

TEST_F(EngineLoopTest, SlowMotionRunsAFractionOfTheStepsAndRecovers) {
    startRunning();
    // The half step keeps each frame's lead well away from a step boundary, where rounding could
    // turn one due step into none or two.
    host.now += MEngine::fps_inv / 2;  // one step due per display frame from here on
    MEngine::slowMotion(0.08);
    MEngine::slowMotionCounter = 0;
    std::vector<int> tickFrames;
    for (int frame = 1; frame <= 200; ++frame) {
        auto [ticks, draws] = frameAfter(MEngine::fps_inv);
        EXPECT_EQ(draws, 1) << "a due step draws even without a tick";
        if (ticks > 0) tickFrames.push_back(frame);
    }
    ASSERT_GE(tickFrames.size(), 5u);
    // The gaps between ticks shrink from 12 frames to 9, 8, 7 and 6, so the speed is already
    // climbing back while slow motion lasts.
    EXPECT_EQ(std::vector<int>(tickFrames.begin(), tickFrames.begin() + 5), (std::vector<int>{12, 21, 29, 36, 42}));
    EXPECT_EQ(MEngine::slowMotionLevel, 1);
    // From here on each frame must tick again, which is what full speed means with one step due
    // per frame.
    for (int f = 142; f <= 200; ++f)
        EXPECT_NE(std::find(tickFrames.begin(), tickFrames.end(), f), tickFrames.end()) << f;
}

TEST_F(EngineLoopTest, BackgroundRunsNoCatchUpAndStillFadesAHidingDialog) {
    startRunning();
    system::ClassRegistry::add<TickCountingScene, MScene>("test.TickCountingScene");
    auto* scene = static_cast<TickCountingScene*>(system::ClassRegistry::get<TickCountingScene>()->create());
    scene->newPreConstruction();
    MStage::currentScene = scene;
    MStage::makeItModal(static_cast<MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer")));
    MStage::hideQuestion();

    engine.onDeactivate();
    EXPECT_FALSE(MEngine::active);
    long draws = MEngine::drawsRun();
    // Each frame adds 5000 ms, some 300 steps, so any catch-up in the background would show in the
    // scene's update count.
    for (int i = 0; i < 11; ++i) frameAfter(5000);
    EXPECT_EQ(MStage::modalDialog, nullptr) << "removed in the eleventh frame";
    EXPECT_EQ(scene->updates, 0);
    EXPECT_EQ(MEngine::drawsRun(), draws);

    engine.onActivate();
    // Time counts from the activation: 10 ms is less than a step, and the next 10 ms bring the
    // lead to 20 ms, enough for one.
    auto [ticks, d] = frameAfter(10);
    EXPECT_EQ(ticks, 0) << "no catch-up after the background";
    auto [next, d2] = frameAfter(10);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(scene->updates, 1);
    // currentScene is static and would otherwise still point to this scene in the next test.
    MStage::reset();
}

TEST_F(EngineLoopTest, ScreenSizeSetsMultipliersAndPressesGiveDesignPositions) {
    startRunning();
    MEngine::resizeScreen(1280, 720);
    EXPECT_DOUBLE_EQ(MEngine::sizeMultiplierX, 1280.0 / 820);
    EXPECT_DOUBLE_EQ(MEngine::sizeMultiplierY, 1.5);
    EXPECT_EQ(host.gpuDevice.width, 1280);
    EXPECT_EQ(engine.bufferH(), 720);

    // The 7 is a marker that shows whether the position was written at all.
    MEngine::mouseX = MEngine::mouseY = 7;
    MEngine::updateMousePos(640, 360);
    EXPECT_EQ(MEngine::mouseX, 7) << "no press in progress";
    system::Keys::is_click = true;
    MEngine::updateMousePos(640, 360);
    // Screen pixels are divided by the multipliers: 640 / (1280 / 820) = 410 and 360 / 1.5 = 240.
    EXPECT_DOUBLE_EQ(MEngine::mouseX, 410);
    EXPECT_DOUBLE_EQ(MEngine::mouseY, 240);
    // This is 2560 pixels, or 1640 in design units, twice the design width, so the earlier
    // position has to stay.
    MEngine::updateMousePos(2 * 820 * MEngine::sizeMultiplierX, 100);
    EXPECT_DOUBLE_EQ(MEngine::mouseX, 410) << "far outside the screen";
    system::Keys::is_click = false;
}

TEST_F(EngineLoopTest, LostContextIsReplacedOnlyWhileActiveWithoutReloading) {
    startRunning();
    engine.onDeactivate();
    host.gpuDevice.lost = true;
    frameAfter(20);
    EXPECT_EQ(host.contextRequests, 1) << "nothing while in the background";
    engine.onActivate();
    frameAfter(20);
    EXPECT_EQ(host.contextRequests, 2);
    host.gpuDevice.lost = false;
    engine.onContextCreated();
    EXPECT_EQ(engine.inits, 1) << "data and scenes stay in place";
    // One tick, not two or more: the time that passed before the new context arrived is not caught
    // up.
    auto [ticks, draws] = frameAfter(20);
    EXPECT_EQ(ticks, 1);
}

TEST_F(EngineLoopTest, ContextThatNeverComesLeavesTheSplashOrExitsWhenReplacing) {
    frames(MEngine::SETTLE_FRAMES + 1);
    // These frames leave the clock alone, so the wait is measured in frames and not in
    // milliseconds.
    frames(MEngine::CONTEXT_WAIT_FRAMES + 5);
    EXPECT_FALSE(host.quitCalled) << "first request: the splash stays";
    EXPECT_EQ(engine.inits, 0);

    engine.onContextCreated();  // a late context is still taken
    ASSERT_EQ(engine.inits, 1);
    host.gpuDevice.lost = true;
    // This frame notices the loss and asks for a replacement; the wait is counted after it.
    frames(1);
    frames(MEngine::CONTEXT_WAIT_FRAMES + 1);
    EXPECT_TRUE(host.quitCalled) << "a lost context that is not replaced ends the application";
}

TEST_F(EngineLoopTest, ExceptionInATickEndsThatTickOnly) {
    struct ThrowingScene : MScene {
        int updates = 0;
        void update() override {
            if (++updates == 1) throw std::runtime_error("boom");
        }
    };
    startRunning();
    system::ClassRegistry::add<ThrowingScene, MScene>("test.ThrowingScene");
    auto* scene = static_cast<ThrowingScene*>(system::ClassRegistry::get<ThrowingScene>()->create());
    scene->newPreConstruction();
    MStage::currentScene = scene;
    // A completed tick sets this to -1, so a 5 that survives shows that the tick stopped at the
    // exception.
    MEngine::keyPresed = 5;
    frameAfter(20);
    EXPECT_EQ(MEngine::keyPresed, 5) << "the rest of the failed tick is skipped";
    frameAfter(MEngine::fps_inv);
    // Exactly one more update. Were the failed step repeated, the lead would be 20 + 16.67 ms and
    // two steps would run.
    EXPECT_EQ(scene->updates, 2);
    EXPECT_EQ(MEngine::keyPresed, -1);
    MStage::reset();
}

}  // namespace
