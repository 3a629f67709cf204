// Drags and finger swipes across the pinata at the speeds players make them, in the default 1230 x 720 window
// (the design x 1.5), and saved games whose gold is out of every range.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ScenarioFolder.h"
#include "ScriptedRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// NEW GAME and CONTINUE on the main menu, in device pixels; the frame by which the first pinata has arrived.
constexpr int NEW_GAME_X = 225, CONTINUE_X = 495, MENU_Y = 465;
constexpr int ARRIVED = 345;
// Straight across the pinata's body, in device pixels.
constexpr int FROM_X = 375, TO_X = 858, STROKE_Y = 345;
constexpr double FRAMES_PER_S = 60;

class SwipeScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream script;

    void SetUp() override { dir = scenario::scenarioFolder("pp-swipe-"); }
    void TearDown() override { fs::remove_all(dir); }

    void menuPress(int x) { script << "60 down " << x << ' ' << MENU_Y << "\n62 up " << x << ' ' << MENU_Y << '\n'; }
    // Strokes left to right and back at a steady speed, one event a frame, as the mouse or a finger.
    int strokes(int frame, int count, double pxPerS, bool touch) {
        const double step = pxPerS / FRAMES_PER_S;
        for (int s = 0; s < count; ++s) {
            const int from = s % 2 == 0 ? FROM_X : TO_X;
            const int to = s % 2 == 0 ? TO_X : FROM_X;
            const int way = to > from ? 1 : -1;
            auto event = [&](const char* mouse, const char* finger, double x) {
                script << frame++ << ' ' << (touch ? finger : mouse) << ' ' << static_cast<int>(x) << ' ' << STROKE_Y
                       << '\n';
            };
            event("down", "touch-begin 1", from);
            double x = from;
            while ((to - x) * way > 0) {
                x = way > 0 ? std::min<double>(to, x + step) : std::max<double>(to, x - step);
                event("move", "touch-move 1", x);
            }
            if (touch)
                script << frame++ << " touch-end 1\n";
            else
                event("up", "", to);
            frame += 10;
        }
        return frame;
    }
    json run(int ticks) { return scenario::scriptedRun(dir, script.str(), ticks, "1230x720"); }
};

TEST_F(SwipeScenarioTest, QuickMouseDragsAndFingerFlicksHitSlowDragsAndFingerDragsDoNot) {
    const struct {
        double pxPerS;
        bool touch, hits;
    } cases[] = {{1500, false, true}, {600, false, false}, {1500, true, false}, {3600, true, true}};
    for (const auto& k : cases) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        script.str("");
        menuPress(NEW_GAME_X);
        const int end = strokes(ARRIVED, 4, k.pxPerS, k.touch);
        const json state = run(end);
        const json& pinata = state["game"]["pinata"];
        ASSERT_TRUE(pinata.is_object()) << state["game"];
        EXPECT_EQ(pinata["curHP"].get<int>() < pinata["HP"].get<int>(), k.hits)
            << k.pxPerS << " px/s by " << (k.touch ? "finger" : "mouse");
    }
}

TEST_F(SwipeScenarioTest, ASavedGoldOutOfRangeContinuesIntoTheGame) {
    for (const json& gold : {json{{"k", "i"}, {"v", -50}}, json{{"k", "n"}, {"v", 3e9}}}) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        std::ofstream(dir / "save" / "zandreltk-1.json")
            << json{{"gold", gold}, {"currentLevel", {{"k", "i"}, {"v", 1}}}}.dump();
        script.str("");
        menuPress(CONTINUE_X);
        const json state = run(ARRIVED);
        EXPECT_EQ(state["currentSceneName"], "level1") << gold;
        EXPECT_EQ(state["game"]["candiesInBag"], 0) << gold;
    }
}

}  // namespace
