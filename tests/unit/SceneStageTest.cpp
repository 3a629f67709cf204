#include <gtest/gtest.h>

#include "TestData.h"
#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/sound/SoundVols.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Keys.h"

using namespace engine;
using engine::system::ClassRegistry;

namespace {

struct CountingScene : MScene {
    int shows = 0, hides = 0, updates = 0, mouseUps = 0, keys = 0;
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
        MStage::reset();
        Lib::clear();
        ObjectTemplate fader;
        fader.cls = ClassRegistry::get<MDisplayObjectContainer>();
        Lib::setObjectTemplate("defaultFader", fader);
        Lib::setObjectTemplate("pauseLabel", fader);
        Lib::setObjectTemplate("sureQuestion", fader);
        Lib::setSceneTemplate("A", sceneTemplate());
        Lib::setSceneTemplate("B", sceneTemplate());
        Lib::setSceneTemplate("C", sceneTemplate(true));
        Lib::setSceneTemplate("D", sceneTemplate());
        Lib::setSceneTemplate("S", sceneTemplate(false, true));
    }

    // What the fader's timeline does: switch at full cover, then end.
    static void runFader() {
        ASSERT_NE(MStage::currentFader, nullptr);
        MStage::faderShoot();
        MStage::faderEnd();
    }
    static CountingScene* current() { return dynamic_cast<CountingScene*>(MStage::currentScene); }
};

TEST_F(SceneStageTest, FirstShowGoesThroughThePlaceholderAndLeavesAnEmptyStack) {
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

    size_t pooledBefore = ClassRegistry::get<CountingScene>()->pooled();
    MStage::closeCurrentScene();
    runFader();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(b->hides, 1);
    EXPECT_TRUE(MStage::showStack.empty());
    EXPECT_EQ(ClassRegistry::get<CountingScene>()->pooled(), pooledBefore + 1) << "B went back to its pool";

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
    EXPECT_EQ(current(), s);
    EXPECT_EQ(s->shows, 2);
}

TEST_F(SceneStageTest, CloseDuringTheSwitchSwitchesAgainWithoutASecondFader) {
    struct ClosingScene : CountingScene {
        void onShow() override {
            CountingScene::onShow();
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
    MStage::faderShoot();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(MStage::currentFader, fader);
    EXPECT_FALSE(MStage::SHOOTTIME);
}

TEST_F(SceneStageTest, FaderShootWithNothingToShowKeepsTheScene) {
    MStage::showItSceneNow("A");
    MStage::faderShoot();
    CountingScene* a = current();
    MStage::faderShoot();
    EXPECT_EQ(MStage::currentScene, a);
    EXPECT_EQ(a->hides, 0);
}

TEST_F(SceneStageTest, ModalDialogFreezesTheSceneUntilItHasFadedOutInTheEleventhTick) {
    MStage::showItSceneNow("A");
    runFader();
    CountingScene* a = current();
    MStage::updateGlobal();
    EXPECT_EQ(a->updates, 1);

    MStage::makeItModal(static_cast<MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer")));
    EXPECT_EQ(MStage::mouseDownX, MStage::NO_PRESS);
    MStage::updateGlobal();
    EXPECT_EQ(a->updates, 1);

    MStage::hideQuestion();
    ASSERT_TRUE(MStage::modalHidding);
    int ticks = 0;
    while (MStage::modalDialog && ticks < 20) {
        MStage::updateGlobal();
        MStage::modalDialog->alpha -= 0.1;  // the engine's per-tick fade
        if (MStage::modalDialog->alpha <= 0) MStage::modalDialogRemove();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(a->updates, 1);
    MStage::updateGlobal();
    EXPECT_EQ(a->updates, 2);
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
    system::Keys::is_left = true;
    platform::InputEvent down{platform::InputEvent::Type::PointerDown, 10, 10};
    MStage::onInput(down);
    EXPECT_FALSE(MStage::isPaused());
    EXPECT_EQ(MStage::modalDialog, nullptr);
    EXPECT_FALSE(system::Keys::is_left);
}

}  // namespace
