// The bot plays the real binary, headless, through its input feed: it gets through the first levels, and its
// report adds up with what the game itself says at the end.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Long enough for the first two piñatas at the bot's own mouse speed.
constexpr long TICKS = 6500;

class AutoplayScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override { dir = scenario::scenarioFolder("pp-autoplay-"); }
    void TearDown() override { fs::remove_all(dir); }

    // Exit status of the binary with these arguments; standard error goes to the folder.
    int run(const std::string& args) {
        const std::string cmd = std::string(PP_GAME_BINARY) + " " + args + " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    json read(const fs::path& file) {
        std::ifstream in(file);
        return json::parse(in, nullptr, false);
    }
};

TEST_F(AutoplayScenarioTest, TheBotReachesTheThirdPinataAndItsReportAddsUpWithTheGame) {
    const fs::path report = dir / "report.json", dump = dir / "state.json";
    ASSERT_EQ(run("--headless --no-gpu --size 1230x720 --seed 1 --ticks " + std::to_string(TICKS) +
                  " --autoplay --autoplay-report " + report.string() + " --dump-state " + dump.string() + " --save-dir " +
                  (dir / "save").string()),
              0);
    const json state = read(dump), r = read(report);
    ASSERT_TRUE(state.is_object() && r.is_object());
    const json& game = state["game"];
    EXPECT_GE(game["currentLevel"].get<int>(), 3);
    EXPECT_FALSE(r["won"].get<bool>());
    EXPECT_EQ(r["ticksPerSecond"], 60);
    EXPECT_EQ(r["totalTicks"], TICKS);

    const json& levels = r["levels"];
    ASSERT_EQ(levels.size(), static_cast<size_t>(game["currentLevel"].get<int>()));
    long earned = 0, paid = 0, ticks = 0;
    int bought = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const json& l = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(l["level"], i + 1);
        const bool last = i + 1 == levels.size();
        EXPECT_EQ(l["killed"].get<bool>(), !last);
        // A purchase needs the gold for the lowest price at least.
        if (!l["purchases"].empty()) {
            EXPECT_TRUE(l["shopAffordable"].get<bool>());
        }
        if (!last) {
            EXPECT_GT(l["ticksToKill"].get<long>(), 0);
            EXPECT_LT(l["ticksToKill"].get<long>(), l["ticks"].get<long>());
            EXPECT_GT(l["hits"].get<int>(), 0);
        }
        earned += l["goldEarned"].get<long>();
        ticks += l["ticks"].get<long>();
        for (const json& p : l["purchases"]) {
            EXPECT_FALSE(p["item"].get<std::string>().empty());
            EXPECT_GE(p["level"].get<int>(), 1);
            paid += p["price"].get<long>();
            ++bought;
        }
    }
    EXPECT_GT(bought, 0) << "the bot never went shopping";
    // Gold comes only from caught candy and goes only to the shop.
    EXPECT_EQ(earned - paid, game["gold"].get<long>());
    // The levels follow each other from the first pinata to the end of the run; the menu takes the rest.
    EXPECT_LE(ticks, TICKS);
    EXPECT_GT(ticks, TICKS - 500);
    // What was bought is in use.
    EXPECT_NE(game["glove"]["name"], "def_glowe");
}

// Every piñata can be beaten with what a player has bought by then: the bot plays the whole game to the win room.
TEST_F(AutoplayScenarioTest, TheBotBeatsAllTwelvePinatasAndReachesTheWinRoom) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole game takes minutes under the sanitizer; the plain suite plays it";
#endif
    const fs::path report = dir / "report.json", dump = dir / "state.json";
    ASSERT_EQ(run("--headless --no-gpu --size 1230x720 --seed 2 --ticks 100000 --autoplay --autoplay-report " +
                  report.string() + " --dump-state " + dump.string() + " --save-dir " + (dir / "save").string()),
              0);
    const json state = read(dump), r = read(report);
    ASSERT_TRUE(state.is_object() && r.is_object());
    EXPECT_TRUE(r["won"].get<bool>());
    EXPECT_EQ(state["currentSceneName"], "winroom");
    const json& levels = r["levels"];
    ASSERT_EQ(levels.size(), 12u);
    for (const json& l : levels) {
        SCOPED_TRACE("level " + l["level"].dump());
        EXPECT_TRUE(l["killed"].get<bool>());
        // A level the bot needs more than 150 strokes for is a wall, not a step.
        EXPECT_LE(l["swipes"].get<int>(), 150);
    }
}

TEST_F(AutoplayScenarioTest, BadBotOptionsStopTheRunWithUsage) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--autoplay --ticks 10", "--autoplay needs --headless"},
        {"--headless --autoplay-report r.json --ticks 10", "--autoplay-report needs --autoplay"},
        {"--headless --autoplay --autoplay-speed fast", "--autoplay-speed wants"},
        {"--headless --autoplay --autoplay-speed 5", "--autoplay-speed wants"},
        {"--headless --autoplay --autoplay-report", "--autoplay-report needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), 2);
        std::ifstream err(dir / "stderr.txt");
        const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("--autoplay-report FILE"), std::string::npos) << "the usage names the bot's options";
    }
}

}  // namespace
