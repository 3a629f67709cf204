/*
 * Checks how key codes, mouse presses and touches become the static flags of Keys, the last key
 * code in MEngine and the pointer kind. The events are fed in by direct calls, and a table of flag
 * addresses reads the result back as a list of names. All of this state is static and outlives a
 * test, so the fixture resets the flags and the key code before each one. Loops that run several
 * cases in one test also reset between them.
 */
#include "engine/MEngine.h"
#include "engine/system/Keys.h"
#include "engine/system/TouchPoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::MEngine;
using engine::system::Keys;
using engine::system::TouchPoint;

namespace {

// Pairs a printable name with the address of a static flag, so that a failed comparison shows
// names instead of bare booleans.
struct Flag {
    const char* name;
    bool* value;
};

// The order here is the order of the names in setFlags. A flag left out of this table would go
// unnoticed by the tests that expect no flags.
const Flag FLAGS[] = {
    {"is_space", &Keys::is_space}, {"is_esc", &Keys::is_esc}, {"is_left", &Keys::is_left},
    {"is_up", &Keys::is_up},       {"is_right", &Keys::is_right}, {"is_down", &Keys::is_down},
    {"is_1", &Keys::is_1},         {"is_2", &Keys::is_2},     {"is_3", &Keys::is_3},
    {"is_click", &Keys::is_click},
};

// Names of the flags that are set.
std::vector<std::string> setFlags() {
    std::vector<std::string> out;
    for (const Flag& f : FLAGS)
        if (*f.value) out.push_back(f.name);
    return out;
}

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keys::resetAll();
        // No test presses -1, so a press that fails to record its code shows up.
        MEngine::keyPresed = -1;
    }

    // onKeyDown takes its argument by reference and may rewrite it. The by-value parameter gives
    // it a variable to write to and lets tests pass literals.
    static void press(int32_t code) { Keys::onKeyDown(code); }
};

struct CodeCase {
    int32_t code;
    const char* flag;
};

TEST_F(KeysTest, EachCodeDrivesItsOneFlag) {
    // Several codes share one flag: 49, 90 and 97, for example, all set is_1.
    const CodeCase cases[] = {
        {32, "is_space"}, {13, "is_space"}, {27, "is_esc"},  {37, "is_left"}, {65, "is_left"},
        {38, "is_up"},    {87, "is_up"},    {39, "is_right"}, {68, "is_right"}, {40, "is_down"},
        {83, "is_down"},  {49, "is_1"},     {90, "is_1"},     {97, "is_1"},    {50, "is_2"},
        {88, "is_2"},     {98, "is_2"},     {51, "is_3"},     {67, "is_3"},    {99, "is_3"},
    };
    for (const CodeCase& c : cases) {
        press(c.code);
        // Comparing the whole list also proves that the code set no second flag.
        EXPECT_EQ(setFlags(), std::vector<std::string>{c.flag}) << "code " << c.code;
        EXPECT_EQ(MEngine::keyPresed, c.code);
        Keys::onKeyUp(c.code);
        EXPECT_TRUE(setFlags().empty()) << "code " << c.code;
    }
}

TEST_F(KeysTest, ReleasingEitherKeyOfAHeldPairClearsTheFlag) {
    // The flag is a plain bool, not a count of held keys: after 65 and 37 go down, releasing
    // either one clears it although the other is still held.
    for (int32_t released : {65, 37}) {
        press(65);
        press(37);
        Keys::onKeyUp(released);
        EXPECT_FALSE(Keys::is_left) << "released " << released;
        Keys::resetAll();
    }
}

TEST_F(KeysTest, BackKeySetsNoFlagAndGoesOnAsEscape) {
    // Needs a variable of its own, because the rewritten code is what the test reads back.
    int32_t code = Keys::BACK_KEY;
    Keys::onKeyDown(code);

    EXPECT_EQ(code, 27);
    EXPECT_EQ(MEngine::keyPresed, 27);
    EXPECT_TRUE(setFlags().empty());
}

TEST_F(KeysTest, UnmappedKeyIsStillRecordedAsLastPressed) {
    press(70);
    EXPECT_EQ(MEngine::keyPresed, 70);
    EXPECT_TRUE(setFlags().empty());
}

TEST_F(KeysTest, ClickFlagIsSharedByAllPointers) {
    Keys::onMouseDown();
    EXPECT_TRUE(Keys::is_click);
    Keys::onMouseUp();
    EXPECT_FALSE(Keys::is_click);

    Keys::onTouchBegin();
    Keys::onTouchBegin();
    Keys::onTouchEnd();
    EXPECT_FALSE(Keys::is_click) << "the end of any touch clears it";
}

TEST_F(KeysTest, ResetAllClearsEveryFlag) {
    // These nine codes set one flag each; with the click below that makes all ten entries of
    // FLAGS.
    for (int32_t code : {32, 27, 37, 38, 39, 40, 49, 50, 51}) press(code);
    Keys::onMouseDown();
    ASSERT_EQ(setFlags().size(), std::size(FLAGS));

    Keys::resetAll();
    EXPECT_TRUE(setFlags().empty());
}

TEST_F(KeysTest, ThePointerKindIsTheLastPressesAndAFingersMouseCopyStaysATouch) {
    // Events as the scene stage passes them: a touch begin goes to Keys, then to TouchPoint.
    auto mouseDown = [] { Keys::onMouseDown(); };
    auto mouseUp = [] { Keys::onMouseUp(); };
    auto fingerDown = [] {
        Keys::onTouchBegin();
        TouchPoint::touchBegin(0, 10, 10, nullptr);
    };
    auto fingerUp = [] {
        Keys::onTouchEnd();
        TouchPoint::touchEnd(0);
    };
    using Kind = Keys::PointerKind;
    const struct {
        // The lambdas above capture nothing, so they convert to plain function pointers and a case
        // can list its events in order.
        std::vector<void (*)()> events;
        Kind kind;
        const char* why;
    } cases[] = {
        {{mouseDown}, Kind::Mouse, "a click"},
        {{fingerDown}, Kind::Touch, "a tap"},
        {{mouseDown, fingerDown}, Kind::Touch, "the mouse copy before the finger"},
        {{fingerDown, mouseDown}, Kind::Touch, "the mouse copy after the finger"},
        {{fingerDown, mouseDown, fingerUp, mouseUp, mouseDown}, Kind::Mouse, "a click after the finger left"},
    };
    for (const auto& k : cases) {
        // Starts from the opposite kind, so a case passes only if its events really set the
        // expected one.
        Keys::pointerKind = k.kind == Kind::Mouse ? Kind::Touch : Kind::Mouse;
        for (auto event : k.events) event();
        EXPECT_EQ(Keys::pointerKind, k.kind) << k.why;
        // Three of the cases end with the finger still down; clearing the touch keeps it out of
        // the next case.
        TouchPoint::clear();
        Keys::resetAll();
    }
}

}  // namespace
