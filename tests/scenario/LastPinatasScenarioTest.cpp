// The last three pinatas played from a saved game: each bursts under scripted swipes, the next one follows,
// and after the last one the win room shows.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PlayScript.h"
#include "ScenarioFolder.h"
#include "ScriptedRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int MENU_PRESS = 60, CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;
// The next level starts 200 ticks after a burst; the win room's fader takes some more.
constexpr int AFTER_BURST = 320;

class LastPinatasScenarioTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-last-");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A saved game at the level, with a hammer of level three and a pinata worn down to a few hits.
    void savedGame(int level) {
        auto i = [](int v) { return json{{"k", "i"}, {"v", v}}; };
        const json entries = {{"currentLevel", i(level)},         {"HP", i(30)},
                              {"current_weapon", {{"k", "s"}, {"v", "weapon_hammer"}}},
                              {"weapon_hammer_lvl", i(3)},        {"gold", i(0)}};
        std::ofstream(dir / "save" / "zandreltk-1.json") << entries.dump();
    }
    json run(const std::string& script, int ticks) { return scenario::scriptedRun(dir, script, ticks); }
};

TEST_F(LastPinatasScenarioTest, EachOfTheLastPinatasBurstsUnderSwipesAndTheWinRoomFollowsTheLast) {
    struct Case {
        int level;
        const char* next;  // the pinata that arrives next, or none after the last
    } cases[] = {{10, "pinata_11"}, {11, "pinata_12"}, {12, nullptr}};
    for (const Case& c : cases) {
        savedGame(c.level);
        std::ostringstream script;
        scenario::press(script, MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
        const int end = scenario::swipes(script, ARRIVED, 16);
        const json state = run(script.str(), end + AFTER_BURST);
        const json& game = state["game"];
        if (c.next) {
            EXPECT_EQ(state["currentSceneName"], "level1") << c.level;
            EXPECT_EQ(game["currentLevel"], c.level + 1) << "pinata_" << c.level << " burst";
            EXPECT_EQ(game["pinata"]["name"], c.next);
        } else {
            EXPECT_EQ(state["currentSceneName"], "winroom") << "the richest pinata is the last";
            EXPECT_TRUE(game["pinata"].is_null());
        }
        EXPECT_GT(game["gold"].get<int>(), 0) << "candy of pinata_" << c.level << " fell into the basket";
    }
}

}  // namespace
