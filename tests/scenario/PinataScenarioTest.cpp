// The later piñatas played as a player meets them: a saved game at their level, nearly beaten, with the
// strongest hammer and power, continued from the menu and swiped until the burst.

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

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Starts the real game headless from a hand-written save and checks the JSON state it dumps, once
// for each level in the table at the end. The fixture writes the save and launches the binary; the
// test runs it twice, first only until the piñata has arrived, then again from the start with
// swipes added. Both runs share one save folder, so the save is written anew before the second.
constexpr int MENU_PRESS = 60, CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;
constexpr int SAVED_HP = 90;
constexpr int STUNG = 400;

// hp is the full health expected at that level, not the SAVED_HP the piñata starts with.
struct Level {
    int level;
    int hp;
};

class PinataScenarioTest : public ::testing::TestWithParam<Level> {
protected:
    fs::path dir;

    void SetUp() override {
        // The name of a parameterised test holds a slash, as in ".../pinata_7", so this makes a
        // folder inside a folder.
        dir = scenario::scenarioFolder("pp-pinata-");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    void savedGame(int level) {
        const auto i = [](int v) { return json{{"k", "i"}, {"v", v}}; };
        // Each entry carries a type mark k, "i" for an integer or "s" for a string, beside its
        // value v.
        const json entries = {{"currentLevel", i(level)},
                              {"HP", i(SAVED_HP)},
                              {"power", i(12)},
                              {"current_weapon", {{"k", "s"}, {"v", "weapon_hammer"}}},
                              {"weapon_hammer_lvl", i(3)}};
        std::ofstream(dir / "save" / "zandreltk-1.json") << entries.dump();
    }

    json run(const std::string& script, int ticks) {
        std::ofstream(dir / "input.txt") << script;
        const fs::path dump = dir / "state.json";
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size 820x480 --save-dir " + (dir / "save").string() + " --dump-state " +
                                dump.string() + " --input " + (dir / "input.txt").string() + " --ticks " +
                                std::to_string(ticks) + " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream d(dump);
        return json::parse(d, nullptr, false);
    }
};

TEST_P(PinataScenarioTest, ASavedNearlyBeatenPinataArrivesAtItsHealthAndBurstsUnderSwipes) {
    const Level& row = GetParam();
    savedGame(row.level);
    std::ostringstream script;
    scenario::press(script, MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    const json arrived = run(script.str(), ARRIVED);
    const json& pinata = arrived["game"]["pinata"];
    ASSERT_TRUE(pinata.is_object()) << arrived["game"];
    EXPECT_EQ(pinata["name"], "pinata_" + std::to_string(row.level));
    // HP in the dump is the full health, 1850 at level 7, while the save's HP entry comes back as
    // curHP, 90.
    EXPECT_EQ(pinata["HP"], row.hp);
    EXPECT_EQ(pinata["curHP"], SAVED_HP);

    savedGame(row.level);
    // A bee's sting holds the glove for a while; the second round lands after it.
    scenario::swipes(script, ARRIVED, 6);
    // Six swipes of nine frames end at 399; the second round runs from 745 to 799, so the run
    // lasts 1059 ticks.
    const int end = scenario::swipes(script, ARRIVED + STUNG, 6);
    // The next level follows 200 ticks after a burst, and only after one.
    const json after = run(script.str(), end + 260);
    EXPECT_EQ(after["game"]["currentLevel"], row.level + 1) << after["game"];
}

INSTANTIATE_TEST_SUITE_P(LaterPinatas, PinataScenarioTest,
                         ::testing::Values(Level{7, 1850}, Level{8, 2250}, Level{9, 2650}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return "pinata_" + std::to_string(info.param.level);
                         });

}  // namespace
