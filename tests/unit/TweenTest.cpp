/*
 * Steps a small scene tick by tick and checks how the shake and the fade-out move, shrink and
 * finally release an object. Both tweens live in the scene as children while they run, so the
 * tests read their progress from the number and order of the scene's children as well as from the
 * object's own values. The fixture supplies a scene with one object at a known place, and a shared
 * counter tells when a marker object is disposed of.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/MButton.h"
#include "engine/MDisplayObject.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"
#include "engine/tween/HideTween.h"
#include "engine/tween/TryasTween.h"

using engine::MDisplayObject;
using engine::MScene;
using engine::MStage;
using engine::system::ClassRegistry;
using engine::tween::HideTween;
using engine::tween::TryasTween;

namespace {

// Shared by the markers of the whole file, so it is set back in SetUp() and again for each
// fade-out case.
int disposals = 0;

// Counts its disposals, so a test sees the tween take it down.
struct Marker : MDisplayObject {
    void destructor() override { ++disposals; }
};

template <class T>
T* make(const std::string& name = "") {
    auto* o = static_cast<T*>(ClassRegistry::get<T>()->create());
    o->newPreConstruction();
    o->constructorInner();
    // Set after construction has run, so nothing constructorInner() does can replace the name.
    o->name = name;
    return o;
}

// A shown scene holding one object at x = 100, y = 50.
class TweenTest : public ::testing::Test {
protected:
    MScene* scene = nullptr;
    Marker* object = nullptr;

    void SetUp() override {
        engine::registerEngineClasses();
        ClassRegistry::add<Marker, MDisplayObject>("test.Marker");
        disposals = 0;
        scene = make<MScene>("scene");
        MStage::currentScene = scene;
        object = make<Marker>("object");
        object->x = 100;
        object->y = 50;
        // From here the scene has one child. A size of 2 therefore means that a shake is running
        // and a size of 1 that it has gone, which ticksUntilShakeEnds() relies on.
        scene->addChild(object);
    }
    void TearDown() override { MStage::currentScene = nullptr; }

    void tick() { scene->updateInner(); }

    // Ticks until the shake has left the scene; the number of that tick, or -1 past the limit.
    int ticksUntilShakeEnds(double& widestSwing, int limit = 500) {
        widestSwing = 0;
        for (int t = 1; t <= limit; ++t) {
            tick();
            // Measured from x = 100, so the result means something only for an object that rests
            // there.
            widestSwing = std::max(widestSwing, std::abs(object->x - 100));
            if (scene->childrens.size() == 1) return t;
        }
        return -1;
    }
};

// ---- shake

TEST_F(TweenTest, ShakeSwingsForItsStrengthAfterTheDelayThenRestsAtItsX) {
    struct Case {
        double pow;
        int32_t delay;
        int endTick;
    };
    // The last number counts from the call and includes the delay: strength 3 takes 63 ticks, a
    // delay of 5 makes that 68, and strength 1 takes 21.
    for (const Case c : {Case{3, 0, 63}, Case{3, 5, 68}, Case{1, 0, 21}}) {
        SCOPED_TRACE(testing::Message() << "pow " << c.pow << " delay " << c.delay);
        TryasTween::tryasIt(object, c.pow, c.delay);
        ASSERT_EQ(scene->childrens.size(), 2u);
        for (int t = 0; t < c.delay; ++t) tick();
        EXPECT_EQ(object->x, 100) << "still during the delay";

        double widest = 0;
        // The delay ticks have already been run above, so they are added back: 63 + 5 = 68 for the
        // second case.
        EXPECT_EQ(ticksUntilShakeEnds(widest) + c.delay, c.endTick);
        // For strength 3 the widest swing has to lie between 4.5 and 6.6.
        EXPECT_GT(widest, c.pow * 1.5);
        EXPECT_LT(widest, c.pow * 2.2);
        EXPECT_EQ(object->x, 100);
    }
}

TEST_F(TweenTest, RepeatedShakeRestartsAtFullStrengthAndKeepsTheFirstRestingX) {
    TryasTween::tryasIt(object);
    for (int t = 0; t < 30; ++t) tick();
    // The object must be away from its resting x at this moment; otherwise the test could not tell
    // whether the second shake took the current x as its rest.
    ASSERT_NE(object->x, 100);

    TryasTween::tryasIt(object);
    EXPECT_EQ(scene->childrens.size(), 2u) << "one shake per object";
    double widest = 0;
    // A full run from the second call, not the 33 ticks that the first shake had left.
    EXPECT_EQ(ticksUntilShakeEnds(widest), 63);
    EXPECT_GT(widest, 5);
    EXPECT_EQ(object->x, 100);
}

TEST_F(TweenTest, ShakeThatHasEndedIsForgottenSoTheNextOneRestsWhereTheObjectIsNow) {
    TryasTween::tryasIt(object);
    double widest = 0;
    ASSERT_EQ(ticksUntilShakeEnds(widest), 63);

    // A resting x of 100 still remembered from the first shake would pull the object back here.
    object->x = 40;
    TryasTween::tryasIt(object);
    ASSERT_EQ(scene->childrens.size(), 2u);
    tick();
    EXPECT_NE(object->x, 40);
    // A plain loop instead of ticksUntilShakeEnds(), which measures from x = 100; with the tick
    // above it makes 101, well past the 63 of a default shake.
    for (int t = 0; t < 100; ++t) tick();
    EXPECT_EQ(scene->childrens.size(), 1u);
    EXPECT_EQ(object->x, 40);
}

// ---- fade-out

TEST_F(TweenTest, HideFadesShrinksAndRemovesOnTheLastTickAfterTheDelay) {
    struct Case {
        double len;
        int32_t delay;
    };
    for (const Case c : {Case{20, 0}, Case{20, 3}, Case{4, 0}}) {
        SCOPED_TRACE(testing::Message() << "len " << c.len << " delay " << c.delay);
        scene->removeAllChilds();
        // Reset after the scene is emptied, as emptying it disposes of markers from SetUp() or
        // from the case before.
        disposals = 0;
        auto* before = make<Marker>("before");
        auto* after = make<Marker>("after");
        object = make<Marker>("object");
        object->x = 100;
        object->y = 50;
        for (MDisplayObject* o : {static_cast<MDisplayObject*>(before), static_cast<MDisplayObject*>(object),
                                  static_cast<MDisplayObject*>(after)})
            scene->addChild(o);

        HideTween::hideIt(object, c.len, c.delay);
        ASSERT_EQ(scene->childrens.size(), 3u);
        auto* tween = dynamic_cast<HideTween*>(scene->childrens[1]);
        ASSERT_NE(tween, nullptr) << "takes the object's place in the drawing order";
        EXPECT_EQ(tween->x, 100);
        EXPECT_EQ(tween->y, 50);
        ASSERT_EQ(tween->childrens.size(), 1u);
        EXPECT_EQ(tween->childrens[0], object);
        // The tween has taken over the position, so the object sits at its origin and stays in the
        // same place on screen.
        EXPECT_EQ(object->x, 0);
        EXPECT_EQ(object->y, 0);

        for (int t = 0; t < c.delay; ++t) tick();
        EXPECT_EQ(tween->alpha, 1);
        EXPECT_EQ(tween->scale, 1);

        tick();
        // With a length of 20 the first tick gives alpha 0.95 and scale 0.9; with a length of 4 it
        // gives 0.75 and 0.5.
        EXPECT_DOUBLE_EQ(tween->alpha, 1 - 1 / c.len);
        EXPECT_DOUBLE_EQ(tween->scale, 1 - 2 / c.len) << "shrinks a step ahead of the fading";

        const int len = static_cast<int>(c.len);
        // One tick has been made, so this stops at len - 1: for 20 it makes 18 more, 19 together,
        // and the tick after the checks is the twentieth.
        for (int t = 2; t < len; ++t) tick();
        EXPECT_EQ(scene->childrens.size(), 3u) << "still there on the tick before the last";
        EXPECT_EQ(disposals, 0);
        tick();
        ASSERT_EQ(scene->childrens.size(), 2u);
        EXPECT_EQ(scene->childrens[0], before);
        EXPECT_EQ(scene->childrens[1], after);
        EXPECT_EQ(disposals, 1);
    }
}

TEST_F(TweenTest, HiddenButtonStopsReactingAtOnce) {
    auto* button = make<engine::MButton>("button");
    scene->addChild(button);
    HideTween::hideIt(button);
    // Checked without a tick in between, so hideIt() itself has to turn the button off.
    EXPECT_FALSE(button->enabled);
}

}  // namespace
