// A run's --record script replays headless to the same game: same scene, display trees, game state and stores.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class RecordReplayTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override { dir = scenario::scenarioFolder("pp-record-"); }
    void TearDown() override { fs::remove_all(dir); }

    json run(const std::string& name, const std::string& args) {
        const fs::path save = dir / (name + "-save");
        fs::create_directories(save);
        const fs::path dump = dir / (name + ".json");
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --save-dir " + save.string() +
                                " --dump-state " + dump.string() + " " + args + " 2>" +
                                (dir / (name + ".err")).string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dump);
        return json::parse(in, nullptr, false);
    }
    std::string read(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
};

// Letterbox bars (1024x768 puts the picture 84 pixels down), a press that starts in a bar and is dropped,
// swipes, a touch, keys, the wheel, leaving and coming back, and a resize: everything a host hands the game.
TEST_F(RecordReplayTest, ARecordedRunReplaysToTheSameState) {
    std::ostringstream script;
    script << "60 down 412 471\n62 up 412 471\n"  // PLAY on the menu, 84 pixels down
           << "200 down 500 20\n201 move 520 30\n202 up 520 30\n";  // starts in the top bar: dropped
    // Swipes across the body at 46 design units a frame; a unit is 1.25 pixels here.
    int end = 345;
    for (int s = 0; s < 12; ++s, end += 9)
        for (int i = 0; i <= 8; ++i) {
            const int step = s % 2 ? 8 - i : i;
            script << end + i << (i == 0 ? " down " : i == 8 ? " up " : " move ") << 312 + 57.5 * step << " 371\n";
        }
    script << end << " touch-begin 0 400 400\n"
           << end + 1 << " touch-move 0 460 410\n"
           << end + 2 << " touch-end 0\n"
           << end + 5 << " key 37\n"
           << end + 8 << " wheel 0 -1\n"
           << end + 10 << " deactivate\n"
           << end + 20 << " activate\n"
           << end + 30 << " resize 1230 720\n";
    std::ofstream(dir / "input.txt") << script.str();
    const int ticks = end + 90;
    const std::string common = "--size 1024x768 --seed 7 --ticks " + std::to_string(ticks);

    const json played = run("played", common + " --input " + (dir / "input.txt").string() + " --record " +
                                          (dir / "recorded.txt").string());
    const std::string recorded = read(dir / "recorded.txt");
    EXPECT_NE(recorded.find("--seed 7 --size 1024x768"), std::string::npos) << recorded.substr(0, 200);
    EXPECT_EQ(recorded.find("500 20"), std::string::npos) << "the press in the bar never reached the game";
    EXPECT_NE(recorded.find(std::to_string(end + 30) + " resize 1230 720"), std::string::npos);

    const json replayed = run("replayed", common + " --input " + (dir / "recorded.txt").string());
    ASSERT_FALSE(played.is_discarded());
    ASSERT_FALSE(replayed.is_discarded());
    EXPECT_GT(played["game"]["gold"].get<int>(), 0) << "the swipes hit";
    EXPECT_EQ(played["game"], replayed["game"]);
    EXPECT_EQ(played["currentScene"], replayed["currentScene"]);
    EXPECT_EQ(played["settings"], replayed["settings"]);
    EXPECT_EQ(played, replayed);
}

}  // namespace
