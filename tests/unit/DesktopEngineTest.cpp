// What the engine does for a desktop window: a repaint without a tick, the hand over buttons that would take
// a click, and dialog buttons answering their hot keys.

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MScene.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/system/SureQuesion.h"
#include "platform/EmbeddedData.h"

using namespace engine;
using platform::InputEvent;
using testing_support::FakeHost;

namespace {

class DesktopEngineTest : public ::testing::Test {
protected:
    FakeHost host;
    MEngine engine{host};

    void SetUp() override {
        auto data = [](const char* name) { return platform::embeddedDataFile(name); };
        MEngine::c_text = data("texts.txt");
        MEngine::c_greest = data("greest.xml");
        MEngine::c_classes = data("classes.xml");
        MEngine::c_sounds = data("sounds.xml");
        MEngine::c_reflections = data("reflections.xml");
        MEngine::c_sceneslib = data("scenes.xml");
        MEngine::c_objectslib = data("objects.xml");
        // The design times 1.5.
        host.width = 1230;
        host.height = 720;
        host.now = 1000;
        engine.onStart();
    }
    void TearDown() override { MStage::reset(); }

    // The loop runs with an empty scene behind the dialogs.
    void startRunning() {
        for (int i = 0; i <= MEngine::SETTLE_FRAMES; ++i) engine.onDisplayFrame();
        engine.onContextCreated();
        MStage::currentScene = Lib::loadScene("");
        MStage::currentScene->recalcGlobalsRecursive();
    }
    // One display frame with one tick due.
    void tick() {
        host.now += 1000.0 / 60 + 0.1;
        engine.onDisplayFrame();
    }
    void mouse(InputEvent::Type type, double designX, double designY) {
        InputEvent event;
        event.type = type;
        event.x = designX * 1.5;
        event.y = designY * 1.5;
        engine.onInput(event);
    }
    void key(int32_t code) {
        InputEvent event;
        event.type = InputEvent::Type::KeyDown;
        event.key = code;
        engine.onInput(event);
    }
};

}  // namespace

TEST_F(DesktopEngineTest, ExposeDrawsThePictureAgainWithoutATick) {
    engine.onExpose();
    EXPECT_EQ(host.gpuDevice.presents, 0) << "nothing of the engine's to draw before the loop runs";

    startRunning();
    tick();
    MStage::exitQuestion();
    engine.onDeactivate();
    const long ticks = MEngine::ticksRun();
    const long draws = MEngine::drawsRun();
    const int presents = host.gpuDevice.presents;
    engine.onExpose();
    EXPECT_EQ(host.gpuDevice.presents, presents + 1);
    EXPECT_EQ(host.gpuDevice.clears, presents + 1);
    EXPECT_EQ(MEngine::ticksRun(), ticks);
    EXPECT_EQ(MEngine::drawsRun(), draws) << "a repaint is no draw of the frame loop";

    host.gpuDevice.lost = true;
    engine.onExpose();
    EXPECT_EQ(host.gpuDevice.presents, presents + 1) << "nothing is drawn on a lost context";
}

TEST_F(DesktopEngineTest, TheHandShowsOverButtonsThatWouldTakeAClickAndThePointerRulesStay) {
    startRunning();
    MStage::exitQuestion();
    tick();  // the dialog's buttons join this tick's list
    ASSERT_NE(system::SureQuesion::okBtn, nullptr);
    MEngine::mouseX = MEngine::mouseY = 7;

    // The yes button stands at 325, 338 with a hit area of 90 by 90.
    mouse(InputEvent::Type::PointerMove, 325, 338);
    EXPECT_TRUE(host.pointerOverButton);
    EXPECT_EQ(MEngine::mouseX, 7) << "hovering leaves the pointer position alone";
    mouse(InputEvent::Type::PointerMove, 410, 240);
    EXPECT_FALSE(host.pointerOverButton) << "the dialog's middle holds no button";

    // A button that comes under a resting mouse shows the hand after the next tick.
    mouse(InputEvent::Type::PointerMove, 495, 338);
    EXPECT_TRUE(host.pointerOverButton);
    system::SureQuesion::noBtn->visible = false;
    tick();
    EXPECT_FALSE(host.pointerOverButton) << "a hidden button takes no click";
    system::SureQuesion::noBtn->visible = true;
    tick();
    EXPECT_TRUE(host.pointerOverButton);

    // While the question fades out its buttons are disabled.
    MStage::hideQuestion();
    tick();
    EXPECT_FALSE(host.pointerOverButton);
}

TEST_F(DesktopEngineTest, EnterAnswersYesAndEscapeNoOnTheExitQuestion) {
    startRunning();
    MStage::exitQuestion();
    tick();
    key(27);
    EXPECT_TRUE(MStage::modalHidding) << "Escape answered no";
    EXPECT_FALSE(host.quitCalled);
    for (int i = 0; i < 12; ++i) tick();
    ASSERT_EQ(MStage::modalDialog, nullptr);

    MStage::exitQuestion();
    tick();
    key(32);
    EXPECT_FALSE(MStage::modalHidding) << "a key that no button of the dialog has does nothing";
    key(13);
    EXPECT_TRUE(host.quitCalled) << "Enter answered yes";
}
