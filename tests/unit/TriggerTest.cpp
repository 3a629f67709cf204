/*
 * Checks when two triggers run their call paths, using a scene that records what reaches it. A
 * test builds a trigger through the class registry, gives it a joined path, adds it to the scene
 * or to a box inside it, and then drives it with updateInner() or remove(). The texts collected in
 * the scene's hits show which path ran and how often. The fixture sets the scene as the current
 * one before a test and clears it afterwards, and a debug line left in the host fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "engine/EngineClasses.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "engine/triggers/TriggerIfMobile.h"
#include "engine/triggers/TriggerRemove.h"

using engine::MDisplayObjectContainer;
using engine::MScene;
using engine::MStage;
using engine::system::ClassBuilder;
using engine::system::ClassRegistry;
using engine::system::joinPath;
using engine::triggers::TriggerIfMobile;
using engine::triggers::TriggerRemove;

namespace {

// A scene that logs every `hit` a call path makes on it, with the text the path passed.
struct Recorder : MScene {
    std::vector<std::string> hits;
    void hit(const std::string& arg) { hits.push_back(arg); }
    // Registers hit under its name, which is what lets a joined path end in it.
    static void describe(ClassBuilder<Recorder>& b) { b.method("hit", &Recorder::hit); }
};

class TestEngine : public engine::MEngine {
public:
    using MEngine::MEngine;
};

template <class T>
T* make() {
    // Goes through the registry's create() rather than new, so an object given back by remove()
    // can come out again; the two construction calls then run in the same order for a reused
    // object as for a new one.
    auto* o = static_cast<T*>(ClassRegistry::get<T>()->create());
    o->newPreConstruction();
    o->constructorInner();
    return o;
}

// The recorder is the shown scene, so paths reach it from the trigger ("this", "parent") or by class.
class TriggerTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    TestEngine engine{host};
    Recorder* scene = nullptr;

    void SetUp() override {
        host.debug = true;
        engine::registerEngineClasses();
        ClassRegistry::add<Recorder, MScene>("test.Recorder");
        scene = make<Recorder>();
        MStage::currentScene = scene;
    }
    void TearDown() override {
        MStage::currentScene = nullptr;
        // The message is streamed only when the expectation fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(host.debugLines.empty()) << host.debugLines.front();
    }
};

TEST_F(TriggerTest, IfMobileRunsOnMobileOnceOnItsFirstTickAndNeverOnNotMobile) {
    auto* trigger = make<TriggerIfMobile>();
    // Read from the trigger: its parent is the scene, hit is the method called there, and the last
    // part is the argument.
    trigger->onMobile = joinPath({"this", "parent", "hit", "mobile"});
    trigger->onNotMobile = joinPath({"this", "parent", "hit", "not mobile"});
    scene->addChild(trigger);
    EXPECT_TRUE(scene->hits.empty()) << "nothing before the first tick";

    for (int t = 0; t < 3; ++t) scene->updateInner();
    // Comparing the whole list catches a second hit from ticks two and three as well as one from
    // the other path.
    EXPECT_EQ(scene->hits, std::vector<std::string>{"mobile"});
}

TEST_F(TriggerTest, IfMobileFiresAgainAfterComingBackFromThePool) {
    auto* trigger = make<TriggerIfMobile>();
    trigger->onMobile = joinPath({"this", "parent", "hit", "first"});
    scene->addChild(trigger);
    scene->updateInner();
    trigger->remove();

    auto* reused = make<TriggerIfMobile>();
    // Without the same object coming back the test would say nothing about reuse: a "has run"
    // state kept from the first life is what would lose "second".
    ASSERT_EQ(reused, trigger);
    reused->onMobile = joinPath({"this", "parent", "hit", "second"});
    scene->addChild(reused);
    scene->updateInner();
    EXPECT_EQ(scene->hits, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TriggerTest, RemoveRunsOnDestroyOnceWhicheverDisposalReachesIt) {
    enum Route { TRIGGER_ITSELF, ITS_CONTAINER, ITS_SCENE };
    for (const Route route : {TRIGGER_ITSELF, ITS_CONTAINER, ITS_SCENE}) {
        SCOPED_TRACE(testing::Message() << "route " << route);
        scene->hits.clear();
        auto* box = make<MDisplayObjectContainer>();
        scene->addChild(box);
        auto* trigger = make<TriggerRemove>();
        // Reaches the scene through the static field, so the path does not depend on the trigger's
        // parents while the box or the scene is being disposed of.
        trigger->onDestroy = joinPath({"engine.MStage", "currentScene", "hit", "gone"});
        box->addChild(trigger);
        scene->updateInner();
        EXPECT_TRUE(scene->hits.empty()) << "silent while it lives";

        switch (route) {
        case TRIGGER_ITSELF: trigger->remove(); break;
        case ITS_CONTAINER: box->remove(); break;
        case ITS_SCENE: scene->remove(); break;
        }
        EXPECT_EQ(scene->hits, std::vector<std::string>{"gone"});
        // Only this route leaves the box in a scene that the next route uses again.
        if (route == TRIGGER_ITSELF) box->remove();
        if (route == ITS_SCENE) {
            scene = make<Recorder>();
            MStage::currentScene = scene;
        }
    }
}

TEST_F(TriggerTest, RemoveRunsItsPathWithItselfAsThis) {
    auto* trigger = make<TriggerRemove>();
    // Here the parent must still be reachable when the path runs, so the trigger has to run it
    // before it is detached.
    trigger->onDestroy = joinPath({"this", "parent", "hit", "from this"});
    scene->addChild(trigger);
    trigger->remove();
    EXPECT_EQ(scene->hits, std::vector<std::string>{"from this"});
}

}  // namespace
