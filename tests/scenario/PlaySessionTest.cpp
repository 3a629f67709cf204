// Faults a player met in play, each pinned by a run of the real binary, headless, on an 820 x 480 screen.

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

constexpr int MENU_PRESS = 60;
constexpr int NEW_GAME_X = 150, CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;

class PlaySessionTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream script;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-session-");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    void press(int frame, int x, int y) { scenario::press(script, frame, x, y); }
    int swipes(int frame, int count) { return scenario::swipes(script, frame, count); }
    // Runs the game on the script written so far (then forgets it) with the test's save folder.
    json run(int ticks) {
        const fs::path input = dir / "input.txt";
        std::ofstream(input) << script.str();
        script.str("");
        const fs::path dump = dir / "state.json";
        fs::remove(dump);
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size 820x480 --save-dir " +
                                (dir / "save").string() + " --dump-state " + dump.string() + " --input " +
                                input.string() + " --ticks " + std::to_string(ticks) + " 2>" +
                                (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream d(dump);
        json state = json::parse(d, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "no state dump";
        return state;
    }
};

TEST_F(PlaySessionTest, ClosingTheWindowInPlayKeepsTheGoldAndTheBeatenPinataForTheNextStart) {
    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    const int end = swipes(ARRIVED, 10);
    script << end + 40 << " close\n";
    const json closed = run(end + 80);
    const json& before = closed["game"];
    ASSERT_FALSE(before["pinata"].is_null());
    const int curHP = before["pinata"]["curHP"].get<int>();
    const int gold = before["gold"].get<int>();
    ASSERT_LT(curHP, before["pinata"]["HP"].get<int>());
    ASSERT_GT(gold, 0);

    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    const json again = run(ARRIVED);
    const json& game = again["game"];
    EXPECT_EQ(game["currentLevel"], 1);
    EXPECT_EQ(game["gold"], gold);
    ASSERT_FALSE(game["pinata"].is_null());
    EXPECT_EQ(game["pinata"]["curHP"], curHP);
    EXPECT_EQ(game["pinata"]["piecesCutOff"], before["pinata"]["piecesCutOff"]);
}

}  // namespace
