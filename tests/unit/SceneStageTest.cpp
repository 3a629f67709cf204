/*
 * Exercises the switching of scenes in MStage, whose current scene, stack, fader and modal
 * dialogue are static. A request to show or close a scene normally starts a fader; faderShoot()
 * then swaps the scenes and faderEnd() takes the fader away. Tests call these two by hand through
 * runFader(), and those that need updates or the log also create a RunningEngine. The scene types
 * here count their hook calls, and disposed scenes return to a pool, which lets tests check that
 * no scene in use is handed out again. SetUp() resets the stage and the library before a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "FakeHost.h"
#include "TestData.h"
#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/sound/SoundVols.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Keys.h"

using namespace engine;
using engine::system::ClassRegistry;
using engine::system::joinPath;

namespace {

struct CountingScene : MScene {
    int shows = 0, hides = 0, updates = 0, mouseUps = 0, keys = 0;
    // Disposed scenes are reused from a pool, where member initialisers do not run again, so the
    // counters are zeroed here. Counts that go on after a return to a scene therefore show that it
    // was not built anew.
    void newPreConstruction() override {
        MScene::newPreConstruction();
        shows = hides = updates = mouseUps = keys = 0;
    }
    void onShow() override { ++shows; }
    void onHide() override { ++hides; }
    void update() override { ++updates; }
    void onMouseUp(double, double) override { ++mouseUps; }
    void onKeyDown(int32_t) override { ++keys; }
};

struct FourFrameButton : MButton {
    int32_t totalFrames() const override { return 4; }
};

// Fails in the hooks the test picks.
struct FailingScene : CountingScene {
    // Shared by all instances and kept between tests, so a test that sets one must clear it again.
    // The base hook runs before the throw, so a failed call is counted too.
    static inline bool failHide = false, failShow = false;
    void onHide() override {
        CountingScene::onHide();
        if (failHide) throw std::runtime_error("onHide failed");
    }
    void onShow() override {
        CountingScene::onShow();
        if (failShow) throw std::runtime_error("onShow failed");
    }
};

// Asks to close itself while it is being hidden.
struct ClosingOnHideScene : CountingScene {
    void onHide() override {
        CountingScene::onHide();
        MStage::closeCurrentScene();
    }
};

// A movie clip as the game's faders are: its timeline switches at full cover and then ends the fader.
ObjectTemplate faderTemplate() {
    ObjectTemplate t;
    t.cls = ClassRegistry::get<MMovieClip>();
    t.timeline = "alpha{0{0{" + joinPath({"engine.MStage", "faderShoot"}) + "}1}1000}2{" +
                 joinPath({"engine.MStage", "faderEnd"}) + "}0}1001}2";
    // Copies of the template share these tracks. The vector holds raw pointers, so the deleter
    // disposes of the tracks one by one before it frees the vector.
    t.tracks = std::shared_ptr<const std::vector<tween::TimeLineField*>>(
        new std::vector<tween::TimeLineField*>(MMovieClip::lineFromXML(t.timeline)),
        [](const std::vector<tween::TimeLineField*>* tracks) {
            for (tween::TimeLineField* track : *tracks) track->dispose();
            delete tracks;
        });
    return t;
}

// The engine's frame loop on a hand-driven clock: one tick per frame.
struct RunningEngine {
    testing_support::FakeHost host;
    MEngine engine{host};
    RunningEngine() {
        host.debug = true;
        MEngine::resetTimer();
        // Half a tick ahead of the logic clock, so that every frame runs one tick.
        host.now = MEngine::fps_inv / 2;
    }
    // Moving the clock by exactly one tick per frame keeps the half-tick lead, so n frames run n
    // ticks.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host.now += MEngine::fps_inv;
            MEngine::onFrameGlobal();
        }
    }
};

ObjectTemplate sceneTemplate(bool noStack = false, bool isStatic = false) {
    ObjectTemplate t;
    t.cls = ClassRegistry::get<CountingScene>();
    t.fields = {{"isNoStackable", system::Value(noStack)}, {"isStatic", system::Value(isStatic)}};
    return t;
}

class SceneStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::loadClassTables();
        ClassRegistry::add<CountingScene, MScene>("test.CountingScene");
        ClassRegistry::add<FourFrameButton, MButton>("test.FourFrameButton");
        ClassRegistry::add<FailingScene, CountingScene>("test.FailingScene");
        ClassRegistry::add<ClosingOnHideScene, CountingScene>("test.ClosingOnHideScene");
        MStage::reset();
        Lib::clear();
        Lib::setObjectTemplate("defaultFader", faderTemplate());
        // An empty container is enough for both dialogues, since the tests look at whether one is
        // up and not at its contents.
        ObjectTemplate panel;
        panel.cls = ClassRegistry::get<MDisplayObjectContainer>();
        Lib::setObjectTemplate("pauseLabel", panel);
        Lib::setObjectTemplate("sureQuestion", panel);
        // What the library makes of a fader whose timeline it rejected: a clip without tracks.
        ObjectTemplate broken;
        broken.cls = ClassRegistry::get<MMovieClip>();
        Lib::setObjectTemplate("brokenFader", broken);
        ObjectTemplate failing = sceneTemplate();
        failing.cls = ClassRegistry::get<FailingScene>();
        Lib::setSceneTemplate("failing", failing);
        ObjectTemplate closing = sceneTemplate();
        closing.cls = ClassRegistry::get<ClosingOnHideScene>();
        Lib::setSceneTemplate("closingOnHide", closing);
        // A, B and D are ordinary scenes. C is disposed of when it is covered instead of waiting
        // on the stack, and S is static, so closing it keeps the object.
        Lib::setSceneTemplate("A", sceneTemplate());
        Lib::setSceneTemplate("B", sceneTemplate());
        Lib::setSceneTemplate("C", sceneTemplate(true));
        Lib::setSceneTemplate("D", sceneTemplate());
        Lib::setSceneTemplate("S", sceneTemplate(false, true));
    }

    // What the fader's timeline does: switch at full cover, then end.
    static void runFader() {
        // A fatal assertion leaves just this function; the calling test goes on after it.
        ASSERT_NE(MStage::currentFader, nullptr);
        MStage::faderShoot();
        MStage::faderEnd();
    }
    static CountingScene* current() { return dynamic_cast<CountingScene*>(MStage::currentScene); }
    // Fresh scenes of the same class come from the pool; none of them may be a scene still in use.
    static void expectNoSceneInUseIsPooled() {
        for (int i = 0; i < 3; ++i) {
            // None of the three is given back, so the loads reach three deep into the pool, where
            // a current or stacked scene returned by mistake would come out. D is a CountingScene,
            // so this looks at the pool of that class.
            MScene* fresh = Lib::loadScene("D");
            EXPECT_NE(fresh, MStage::currentScene) << "the pool handed out the current scene";
            for (MScene* stacked : MStage::showStack) EXPECT_NE(fresh, stacked) << "the pool handed out a stacked scene";
        }
    }
};

TEST_F(SceneStageTest, FirstShowGoesThroughThePlaceholderAndLeavesAnEmptyStack) {
    // With no scene yet, a placeholder carries the fader, and A waits on the stack until
    // faderShoot() takes it off. The placeholder itself is not stacked, so A ends with nothing
    // beneath it.
    MStage::showItSceneNow("A");
    ASSERT_NE(MStage::currentScene, nullptr);
    EXPECT_EQ(MStage::currentScene->name, "scene template");
    ASSERT_EQ(MStage::showStack.size(), 1u);
    EXPECT_EQ(MStage::showStack[0]->nameInLib, "A");
    EXPECT_EQ(MStage::currentFader->parent, MStage::currentScene);

    runFader();
    EXPECT_EQ(MStage::currentScene->nameInLib, "A");
    EXPECT_TRUE(MStage::showStack.empty());
    EXPECT_EQ(MStage::currentFader, nullptr);
    EXPECT_EQ(current()->shows, 1);
}

TEST_F(SceneStageTest, ClosingBReturnsToTheSameAAndDisposesB) {
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    MStage::showItSceneNow("B");
    runFader();
    CountingScene* b = current();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->hides, 1);
    ASSERT_EQ(MStage::showStack.size(), 1u);

    // Counted just before the close, so that the difference of one is B alone.
    size_t pooledBefore = ClassRegistry::get<CountingScene>()->pooled();
    MStage::closeCurrentScene();
    runFader();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(b->hides, 1);
    EXPECT_TRUE(MStage::showStack.empty());
    EXPECT_EQ(ClassRegistry::get<CountingScene>()->pooled(), pooledBefore + 1) << "B went back to its pool";

    // Nothing lies under A, so the request is ignored and no fader starts.
    MStage::closeCurrentScene();
    EXPECT_EQ(MStage::currentFader, nullptr) << "the last scene cannot be closed";
}

TEST_F(SceneStageTest, NonStackableSceneIsDisposedWhenCoveredAndClosingReturnsBelowIt) {
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    MStage::showItSceneNow("C");
    runFader();
    MStage::showItSceneNow("D");
    runFader();
    // Covering C with D disposed of it instead of stacking it, so A lies directly below D.
    ASSERT_EQ(MStage::showStack.size(), 1u);
    EXPECT_EQ(MStage::showStack[0], a);
    MStage::closeCurrentScene();
    runFader();
    EXPECT_EQ(MStage::currentScene, a);
}

TEST_F(SceneStageTest, StaticSceneKeepsItsStateAndIsNeverDisposed) {
    MStage::showItSceneNow("A");
    runFader();
    MStage::showItSceneNow("S");
    runFader();
    CountingScene* s = current();
    s->x = 5;
    MStage::closeCurrentScene();
    runFader();
    MStage::showItSceneNow("S");
    runFader();
    // The same object with its counts kept: a scene built anew would be at one show.
    EXPECT_EQ(current(), s);
    EXPECT_EQ(s->shows, 2);
}

TEST_F(SceneStageTest, CloseDuringTheSwitchSwitchesAgainWithoutASecondFader) {
    struct ClosingScene : CountingScene {
        void onShow() override {
            CountingScene::onShow();
            // Closes on the first show alone; otherwise a return to this scene would close it
            // again.
            if (shows == 1) MStage::closeCurrentScene();
        }
    };
    ClassRegistry::add<ClosingScene, CountingScene>("test.ClosingScene");
    ObjectTemplate t = sceneTemplate();
    t.cls = ClassRegistry::get<ClosingScene>();
    Lib::setSceneTemplate("closing", t);

    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    MStage::showItSceneNow("closing");
    MDisplayObjectContainer* fader = MStage::currentFader;
    // This one call makes two switches: to the closing scene, whose onShow() asks to close, and
    // straight back to A under the same fader.
    MStage::faderShoot();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(MStage::currentFader, fader);
    EXPECT_FALSE(MStage::SHOOTTIME);
}

TEST_F(SceneStageTest, FaderShootWithNothingToShowKeepsTheScene) {
    MStage::showItSceneNow("A");
    // The fader is left in place, so the second call meets an empty stack and has to keep the
    // scene without hiding it.
    MStage::faderShoot();
    CountingScene* a = current();
    MStage::faderShoot();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(a->hides, 0);
}

TEST_F(SceneStageTest, ModalDialogFreezesTheSceneUntilItHasFadedOutInTheEleventhTick) {
    RunningEngine run;
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    run.frames(1);
    EXPECT_EQ(a->updates, 1);

    MStage::makeItModal(static_cast<MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer")));
    EXPECT_EQ(MStage::mouseDownX, MStage::NO_PRESS);
    run.frames(1);
    EXPECT_EQ(a->updates, 1);

    MStage::hideQuestion();
    ASSERT_TRUE(MStage::modalHidding);
    // Ten steps of 0.1 leave a tiny positive alpha: the dialog is still up after the tenth tick.
    run.frames(10);
    ASSERT_NE(MStage::modalDialog, nullptr);
    EXPECT_GT(MStage::modalDialog->alpha, 0);
    EXPECT_LT(MStage::modalDialog->alpha, 1e-9);
    run.frames(1);
    EXPECT_EQ(MStage::modalDialog, nullptr) << "removed in the eleventh tick";
    // The tick that removes the dialogue still skips the scene; its updates resume in the next
    // one.
    EXPECT_EQ(a->updates, 1);
    run.frames(1);
    EXPECT_EQ(a->updates, 2);
}

TEST_F(SceneStageTest, BackgroundFramesWithADialogKeepTheButtonListBounded) {
    RunningEngine run;
    ObjectTemplate dialog;
    dialog.cls = ClassRegistry::get<MDisplayObjectContainer>();
    ObjectTemplate button;
    button.cls = ClassRegistry::get<MButton>();
    dialog.children = {button, button};
    Lib::setObjectTemplate("twoButtons", dialog);
    MStage::showItSceneNow("A");
    runFader();
    MStage::makeItModal(static_cast<MDisplayObjectContainer*>(Lib::loadObject("twoButtons")));
    run.frames(1);
    EXPECT_EQ(MButton::listedButtons(), 2u);

    run.engine.onDeactivate();
    // If background frames added the two buttons without clearing the list, these 120 would add
    // 240 entries.
    run.frames(120);
    EXPECT_EQ(MButton::listedButtons(), 2u) << "each background frame lists the dialog's buttons once";
    run.engine.onActivate();
    run.frames(2);
    EXPECT_EQ(MButton::listedButtons(), 2u);
}

TEST_F(SceneStageTest, HookThatThrowsStillFinishesTheSwitchAndTheGameStaysNavigable) {
    RunningEngine run;
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();

    FailingScene::failShow = true;
    MStage::showItSceneNow("failing");
    // As the fader's timeline calls it.
    system::call(joinPath({"engine.MStage", "faderShoot"}), nullptr);
    // system::call() catches the exception and logs it with the path of the call in front of the
    // message; the direct call of faderShoot() further down lets it through.
    ASSERT_FALSE(run.host.debugLines.empty());
    EXPECT_EQ(run.host.debugLines.back(), "Call error: engine.MStage/faderShoot: onShow failed");
    EXPECT_FALSE(MStage::SHOOTTIME);
    EXPECT_EQ(MStage::currentScene->nameInLib, "failing") << "the switch was finished";
    ASSERT_EQ(MStage::showStack.size(), 1u);
    MStage::faderEnd();

    FailingScene::failShow = false;
    FailingScene::failHide = true;
    MStage::closeCurrentScene();
    ASSERT_NE(MStage::currentFader, nullptr) << "a fresh fader, not a switch run again at once";
    // The exception leaves faderShoot() after the switch is complete: A is current, its onShow()
    // has run, the stack is empty and SHOOTTIME is down, although the scene being closed threw in
    // onHide().
    EXPECT_THROW(MStage::faderShoot(), std::runtime_error);
    EXPECT_FALSE(MStage::SHOOTTIME);
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(a->shows, 2);
    EXPECT_TRUE(MStage::showStack.empty());
    MStage::faderEnd();

    FailingScene::failHide = false;
    MStage::showItSceneNow("B");
    runFader();
    EXPECT_EQ(MStage::currentScene->nameInLib, "B");
    MStage::closeCurrentScene();
    runFader();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_TRUE(MStage::showStack.empty());
    expectNoSceneInUseIsPooled();
}

TEST_F(SceneStageTest, CloseFromOnHideRunsAfterTheSwitchThatHidTheScene) {
    struct Case {
        std::vector<const char*> below;
        // The scene right below is hidden again only when another one lies under it.
        int hidesOfTheMiddle;
    };
    // Above A alone, the second close finds an empty stack after the return to A and does nothing,
    // so A is not hidden. Above A and B, the first close shows B, and the second hides it again
    // and returns to A.
    const Case cases[] = {{{"A"}, 0}, {{"A", "B"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below.size());
        MStage::reset();
        for (const char* name : c.below) {
            MStage::showItSceneNow(name);
            runFader();
        }
        CountingScene* middle = current();
        MStage::showItSceneNow("closingOnHide");
        runFader();
        ASSERT_EQ(MStage::showStack.size(), c.below.size());
        CountingScene* bottom = dynamic_cast<CountingScene*>(MStage::showStack.front());
        // The scene was already hidden once when closingOnHide covered it, so the check below
        // compares the difference.
        const int middleHides = middle->hides;

        MStage::closeCurrentScene();
        runFader();
        EXPECT_FALSE(MStage::SHOOTTIME);
        EXPECT_EQ(MStage::currentScene, bottom);
        EXPECT_TRUE(MStage::showStack.empty());
        EXPECT_EQ(bottom->shows, 2);
        EXPECT_EQ(middle->hides - middleHides, c.hidesOfTheMiddle);
        expectNoSceneInUseIsPooled();
    }
}

TEST_F(SceneStageTest, SceneStackedTwiceIsNeverDisposedWhileInUse) {
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    // Two show requests during one fader stack A twice.
    MStage::showItSceneNow("B");
    // The switch takes one entry off the stack for the scene it shows and leaves three, with A at
    // both ends.
    MStage::showItSceneNow("D");
    runFader();
    ASSERT_EQ(MStage::showStack.size(), 3u);
    EXPECT_EQ(MStage::showStack[0], a);
    EXPECT_EQ(MStage::showStack[2], a);

    // Clearing the stack meets A twice, and one of the entries stays to be shown; disposing of A
    // for the other would pool a scene in use.
    MStage::closeAllScenes();
    ASSERT_EQ(MStage::showStack.size(), 1u);
    runFader();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(a->shows, 2);
    expectNoSceneInUseIsPooled();

    MStage::showItSceneNow("B");
    MStage::closeAllScenesOfType(*ClassRegistry::get<CountingScene>());
    EXPECT_TRUE(MStage::showStack.empty());
    // The stack was emptied before the switch, so the fader is ended without faderShoot().
    MStage::faderEnd();
    expectNoSceneInUseIsPooled();
}

TEST_F(SceneStageTest, FaderThatNeverSwitchesFallsBackToAnImmediateSwitch) {
    RunningEngine run;
    MStage::showItSceneNow("A");
    runFader();
    // A clip without tracks can never call faderShoot(), so the show request itself makes the
    // switch, with no runFader() here, and logs a line naming the template.
    MStage::showItSceneNow("B", "brokenFader");
    EXPECT_EQ(MStage::currentScene->nameInLib, "B");
    EXPECT_EQ(MStage::currentFader, nullptr) << "nothing covers the screen";
    ASSERT_FALSE(run.host.debugLines.empty());
    EXPECT_NE(run.host.debugLines.back().find("brokenFader"), std::string::npos) << run.host.debugLines.back();
}

TEST_F(SceneStageTest, ReleaseRightAfterASwitchIsNoClickAndFaderBlocksSceneInput) {
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    platform::InputEvent down{platform::InputEvent::Type::PointerDown, 100, 100};
    platform::InputEvent up{platform::InputEvent::Type::PointerUp, 100, 100};
    MStage::onInput(down);
    EXPECT_NE(MStage::mouseDownX, MStage::NO_PRESS);

    MStage::showItSceneNow("B");
    MStage::onInput(up);
    EXPECT_EQ(a->mouseUps, 0) << "no input reaches the scene while a fader runs";
    // The switch clears the press made in A, so the release below does not count as a click in B.
    runFader();
    EXPECT_EQ(MStage::mouseDownX, MStage::NO_PRESS);
    MStage::onInput(up);
    EXPECT_EQ(current()->mouseUps, 0) << "the press did not begin in this scene";
}

TEST_F(SceneStageTest, BackKeyOnTheBottomSceneAsksToQuitAndElsewhereReachesTheScene) {
    MStage::showItSceneNow("A");
    runFader();
    platform::InputEvent back{platform::InputEvent::Type::KeyDown};
    back.key = platform::keycode::DeviceBack;
    MStage::onInput(back);
    EXPECT_TRUE(back.suppressDefault);
    EXPECT_NE(MStage::modalDialog, nullptr) << "the exit question is shown";
    EXPECT_EQ(current()->keys, 0);
    MStage::modalDialogRemove();

    MStage::showItSceneNow("B");
    runFader();
    // B lies above A now, so the key is passed to the scene instead of asking to quit. The event
    // object is reused, so suppressDefault is still set from the first press and proves nothing
    // here.
    MStage::onInput(back);
    EXPECT_EQ(MStage::modalDialog, nullptr);
    EXPECT_EQ(current()->keys, 1);
    EXPECT_EQ(MEngine::keyPresed, 27);
}

TEST_F(SceneStageTest, FourFrameMusicButtonCyclesThroughThirdsAndOff) {
    ObjectTemplate t = sceneTemplate();
    ObjectTemplate button;
    button.cls = ClassRegistry::get<FourFrameButton>();
    button.fields = {{"name", system::Value("musicButton")}};
    t.children.push_back(button);
    Lib::setSceneTemplate("withButton", t);
    sound::SoundVols::musON = false;
    sound::SoundVols::musVol = 1;

    MStage::showItSceneNow("withButton");
    runFader();
    MButton* b = MStage::currentScene->musicButton;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->frame, 0);
    ASSERT_TRUE(b->clickCallback);

    struct Step { int frame; bool on; double vol; };
    // Frames 1 to 3 stand for thirds of the full volume, so frame 2 gives 2/3. The last click
    // turns the music off through musON and leaves the volume at 1.
    const Step steps[] = {{1, true, 1.0 / 3}, {2, true, 2.0 / 3}, {3, true, 1.0}, {0, false, 1.0}};
    for (const Step& s : steps) {
        b->clickCallback();
        EXPECT_EQ(b->frame, s.frame);
        EXPECT_EQ(sound::SoundVols::musON, s.on);
        EXPECT_DOUBLE_EQ(sound::SoundVols::musVol, s.vol);
    }
}

TEST_F(SceneStageTest, PauseLabelIsRemovedByAnyPress) {
    MStage::showItSceneNow("A");
    runFader();
    MStage::pause();
    ASSERT_TRUE(MStage::isPaused());
    // Set by hand to show that leaving the pause releases a key that was held when the press came.
    system::Keys::is_left = true;
    platform::InputEvent down{platform::InputEvent::Type::PointerDown, 10, 10};
    MStage::onInput(down);
    EXPECT_FALSE(MStage::isPaused());
    EXPECT_EQ(MStage::modalDialog, nullptr);
    EXPECT_FALSE(system::Keys::is_left);
}

}  // namespace
