// Strokes as a mouse and a finger make them, what they leave on screen, the bag steered by keys and the
// money display near a full bag.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/FlyText.h"
#include "engine/MEngine.h"
#include "engine/system/Helpers.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"
#include "engine/system/Value.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"
#include "gameObjects/GoldCounter.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SwipeTrail.h"

using namespace gameObjects;
using engine::Lib;
using engine::MEngine;
using engine::system::Keys;
using Kind = engine::system::Keys::PointerKind;

namespace {

// One design unit a tick is 90 device pixels a second in the default 1230 x 720 window (the design x 1.5).
constexpr double PX_PER_S = 1.0 / 90;

class SwipeTest : public testing_support::GameplayFixture {
protected:
    // The library entries are saved before the scene is shown. Layer x 410 is the middle of the
    // strokes between 300 and 520, and the globals are recalculated at once so the first stroke
    // meets the moved layer. A failed assert here keeps the test body from running with a null
    // pinata.
    void SetUp() override {
        GameplayFixture::SetUp();
        // The trail piece and the hint style, as the game's library holds them.
        libraryObject("engine.MMovieClip", SwipeTrail::PIECE);
        libraryObject("engine.FlyText", "tipFaster");
        scene = showGame();
        scene->pinataLayer->x = 410;
        scene->recalcGlobalsRecursive();
        pinata = game.pinata;
        ASSERT_NE(pinata, nullptr);
        Pinata::classState.noPhysTime = 0;
    }
    // Builds an object of the class, stores it as a library entry and gives the object back. The
    // name is set before saving because countNamed() finds objects by it.
    static void libraryObject(const std::string& cls, const std::string& name) {
        engine::MDisplayObject* o = Lib::loadObject(cls);
        o->name = name;
        Lib::saveObject(*o, name);
        Lib::disposeObjectAndChildrens(o);
    }
    // The pointer rests at (fromX, y) for a few ticks, then moves `step` units a tick to toX, then rests.
    void stroke(Kind kind, double fromX, double toX, double step, double y = 150, bool held = true) {
        Keys::pointerKind = kind;
        Keys::is_click = held;
        MEngine::mouseX = fromX;
        MEngine::mouseY = y;
        // Four ticks of rest outlast the three a mouse stroke is measured over, so the jump to
        // fromX is no part of the stroke's speed.
        tick(scene, 4);
        // The sign lets one loop serve both directions. The last step may pass toX: from 300 to
        // 520 at 1500 pixels a second a step is 16.67 units, so 14 moves end at 533.3.
        const double way = toX > fromX ? 1 : -1;
        for (double x = fromX; (toX - x) * way > 0;) {
            x += way * step;
            MEngine::mouseX = x;
            tick(scene);
        }
        tick(scene, 8);
    }
    int countNamed(engine::MDisplayObjectContainer* box, const std::string& name) const {
        int n = 0;
        for (engine::MDisplayObject* c : box->childrens) n += c->name == name;
        return n;
    }

    GameplayScene* scene = nullptr;
    Pinata* pinata = nullptr;
};

// At 1500 pixels a second three ticks cover 50 units, at 600 only 20. A finger is judged on a
// single tick, where the same 16.67 units are too few and the flick's 45 are enough.
TEST_F(SwipeTest, AMouseStrokeCountsOverThreeTicksAFingerOverOne) {
    const struct {
        Kind kind;
        double step, dir;
        bool held, hits;
        const char* why;
    } cases[] = {
        {Kind::Mouse, 1500 * PX_PER_S, 1, true, true, "a quick mouse drag"},
        {Kind::Mouse, 600 * PX_PER_S, 1, true, false, "a slow mouse drag"},
        {Kind::Mouse, 1500 * PX_PER_S, -1, true, false, "against the facing"},
        {Kind::Mouse, 1500 * PX_PER_S, 1, false, false, "the pointer not held"},
        {Kind::Touch, 1500 * PX_PER_S, 1, true, false, "a finger keeps the one-tick rule"},
        {Kind::Touch, 45, 1, true, true, "a finger flick"},
    };
    for (const auto& k : cases) {
        // The pinata keeps its damage from case to case, so each case compares with the value just
        // before its own stroke.
        const int32_t before = pinata->curHP;
        if (k.dir > 0)
            stroke(k.kind, 300, 520, k.step, 150, k.held);
        else
            stroke(k.kind, 520, 300, k.step, 150, k.held);
        EXPECT_EQ(pinata->curHP < before, k.hits) << k.why;
    }
}

TEST_F(SwipeTest, AFastStrokeLeavesATrailAndASlowOneOverThePinataAHintNowAndThen) {
    stroke(Kind::Mouse, 300, 520, 1500 * PX_PER_S);
    EXPECT_GT(countNamed(scene->handLayer, SwipeTrail::PIECE), 3) << "pieces along the stroke";
    EXPECT_EQ(countNamed(scene, "tipFaster"), 0);

    // The count must stay equal through the 45 or so ticks of the slow stroke, so no piece may be
    // added and none may leave.
    const int trail = countNamed(scene->handLayer, SwipeTrail::PIECE);
    stroke(Kind::Mouse, 300, 520, 600 * PX_PER_S, 300);
    EXPECT_EQ(countNamed(scene->handLayer, SwipeTrail::PIECE), trail) << "no trail for a slow stroke";
    EXPECT_EQ(countNamed(scene, "tipFaster"), 0) << "the stroke passed below the pinata";

    stroke(Kind::Mouse, 300, 520, 600 * PX_PER_S);
    ASSERT_EQ(countNamed(scene, "tipFaster"), 1);
    auto* hint = dynamic_cast<engine::FlyText*>(scene->getChildrenByName("tipFaster"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getText(), engine::system::MLocale::g("TIP_FASTER"));

    // With the first hint gone, a count above 0 after the next strokes could only be a new hint.
    hint->remove();
    stroke(Kind::Mouse, 520, 300, 600 * PX_PER_S);
    stroke(Kind::Mouse, 300, 520, 600 * PX_PER_S);
    EXPECT_EQ(countNamed(scene, "tipFaster"), 0) << "not again so soon";
}

TEST_F(SwipeTest, TheArrowAndADKeysSteerTheBagEasingWithinTheDragLimits) {
    Bag* bag = game.currentBag;
    ASSERT_NE(bag, nullptr);
    // 820 is the design width (1230 / 1.5). The limits say how far the bag may pass each edge,
    // less on the right when the limit is positive.
    const double hi = 820 - bag->rightMovementLimit;
    const double lo = -bag->leftMovementLimit;
    MEngine::mouseY = 150;
    bag->x = 410;

    int32_t right = 39;
    Keys::onKeyDown(right);
    tick(scene);
    const double first = bag->x - 410;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, Bag::KEY_SPEED / 2) << "eases in";
    tick(scene, 15);
    EXPECT_NEAR(bag->keySpeed(), Bag::KEY_SPEED, 0.5);
    Keys::onKeyUp(39);
    const double released = bag->x;
    tick(scene);
    EXPECT_GT(bag->x, released) << "eases out";
    tick(scene, 30);
    // Exactly 0 is expected, so the speed has to end its easing and not just shrink by a factor
    // each tick; otherwise the bag would creep on.
    EXPECT_EQ(bag->keySpeed(), 0);
    const double rest = bag->x;
    tick(scene, 5);
    EXPECT_EQ(bag->x, rest) << "stops";

    int32_t d = 68;
    Keys::onKeyDown(d);
    tick(scene, 120);
    EXPECT_EQ(bag->x, hi);
    EXPECT_EQ(Candy::classState.bagLeftJ, bag->x + bag->rect.x) << "the catching bounds follow";
    Keys::onKeyUp(68);

    int32_t a = 65;
    Keys::onKeyDown(a);
    // This run takes longer than the one to the right because the bag crosses the whole range,
    // from hi to lo.
    tick(scene, 200);
    EXPECT_EQ(bag->x, lo);
    Keys::onKeyUp(65);

    bag->x = 410;
    game.currentGlowe->hidding = true;
    Keys::onKeyDown(right);
    game.currentGlowe->hidding = true;
    // The bag is updated directly, so no other object of the scene runs between setting the flag
    // and the check.
    bag->update();
    EXPECT_EQ(bag->x, 410) << "the left hand holds the bag";
}

TEST_F(SwipeTest, TheCounterShowsTheBagsVolumeOnceItIsMoreThanThreeQuartersFull) {
    auto* counter = dynamic_cast<GoldCounter*>(Lib::loadObject("gameObjects.GoldCounter"));
    // One counter sits inside the scene and the other has no parent. Both read the same game
    // values, so a difference in text comes from where they are.
    scene->handLayer->addChild(counter);
    auto* elsewhere = dynamic_cast<GoldCounter*>(Lib::loadObject("gameObjects.GoldCounter"));
    // Exactly three quarters (75 of 100, 1500 of 2000) still shows money alone; one more adds the
    // volume. A volume of 0 is never shown, and the largest int checks that the comparison does
    // not overflow.
    const struct {
        int32_t gold, volume;
        const char* text;
    } cases[] = {
        {75, 100, "$75"},         {76, 100, "$76 / 100"}, {96, 100, "$96 / 100"},
        {100, 100, "$100 / 100"}, {1500, 2000, "$1,500"}, {1501, 2000, "$1,501 / 2,000"},
        {0, 0, "- - -"},          {5, 0, "$5"},           {INT32_MAX, INT32_MAX, "$2,147,483,647 / 2,147,483,647"},
    };
    for (const auto& k : cases) {
        game.gold = k.gold;
        game.bagVol = k.volume;
        counter->update();
        elsewhere->update();
        EXPECT_EQ(counter->getText(), k.text);
        EXPECT_EQ(elsewhere->getText(), engine::system::formatPoints(k.gold)) << "outside the game: money only";
    }
}

TEST_F(SwipeTest, TheFillLevelHoldsForAnyGold) {
    auto* bag = dynamic_cast<Bag*>(Lib::loadObject("gameObjects.Bag"));
    for (int i = 0; i < 4; ++i) {
        engine::MDisplayObject* fill = Lib::loadObject("engine.MSprite");
        fill->name = "c";
        bag->addChild(fill);
    }
    // The four fills are added before this call, and the level is then shown as a number of them:
    // 50 of 100 gives 2, and 250 of 100 stops at 4.
    bag->constructor();
    const struct {
        int32_t gold, volume;
        size_t shown;
    } cases[] = {
        {50, 100, 2},        {-50, 100, 0},
        {100, 100, 4},       {250, 100, 4},
        {INT32_MAX, 100, 4}, {engine::system::Value::numberToInt(3e9), 100, 0},  // a saved 3e9 reads back below zero
        {INT32_MIN, 100, 0}, {INT32_MAX, INT32_MAX, 4},
        {50, 0, 0},          {50, -10, 0},
    };
    for (const auto& k : cases) {
        game.gold = k.gold;
        // The level is measured against the bag's own volume, while the gold comes from the shared
        // game state. A volume of 0 or less shows no fills.
        bag->volume = k.volume;
        bag->refreshCandiesLevel();
        EXPECT_EQ(bag->shownFills(), k.shown) << k.gold << " of " << k.volume;
        // Counts what is really visible among the children, so the number reported and the picture
        // cannot drift apart.
        size_t visible = 0;
        for (engine::MDisplayObject* c : bag->childrens) visible += c->visible;
        EXPECT_EQ(visible, k.shown) << k.gold << " of " << k.volume;
    }
}

}  // namespace
