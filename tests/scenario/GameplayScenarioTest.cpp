// The game played as a player plays it: the real binary, headless, with scripted presses and swipes on an
// 820 x 480 screen (one device pixel per design unit).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <map>
#include <sstream>
#include <string>

#include "PlayScript.h"
#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The main menu's buttons, and the frame at which the first pinata has slid in after a press at frame 60.
constexpr int MENU_PRESS = 60;
constexpr int NEW_GAME_X = 150, CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;

class GameplayScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream script;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-play-");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    void press(int frame, int x, int y) { scenario::press(script, frame, x, y); }
    int swipes(int frame, int count) { return scenario::swipes(script, frame, count); }
    // A saved game of the settings store, as the game writes it.
    void savedGame(const json& entries) { std::ofstream(dir / "save" / "zandreltk-1.json") << entries.dump(); }
    // The end of a run saves the game in play; a replay of a longer script starts again from no saved game.
    void forgetSave() {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
    }

    json run(int ticks, const std::string& extra = "") {
        const fs::path input = dir / "input.txt";
        std::ofstream(input) << script.str();
        const fs::path dump = dir / "state.json";
        const fs::path err = dir / "stderr.txt";
        fs::remove(dump);
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size 820x480 --save-dir " +
                                (dir / "save").string() + " --dump-state " + dump.string() + " --input " +
                                input.string() + " --ticks " + std::to_string(ticks) + " " + extra + " 2>" +
                                err.string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream d(dump);
        json state = json::parse(d, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "no state dump";
        return state;
    }
    // Some node of the tree shows a text containing the part.
    static bool showsText(const json& node, const std::string& part) {
        if (node.contains("text") && node["text"].is_string() &&
            node["text"].get<std::string>().find(part) != std::string::npos)
            return true;
        if (node.contains("children"))
            for (const json& child : node["children"])
                if (showsText(child, part)) return true;
        return false;
    }
    static int saved(const json& state, const char* key) {
        const json& entry = state["settings"]["settings"][key];
        return entry.is_number() ? entry.get<int>() : -1;
    }
};

TEST_F(GameplayScenarioTest, ANewGameSlidesInThePinataAndSwipesTurnHitsIntoGold) {
    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    const json before = run(ARRIVED);
    EXPECT_EQ(before["currentSceneName"], "level1");
    const json& game = before["game"];
    EXPECT_EQ(game["currentLevel"], 1);
    EXPECT_EQ(game["pinata"]["name"], "pinata_1");
    EXPECT_EQ(game["pinata"]["curHP"], game["pinata"]["HP"]);
    EXPECT_EQ(game["gold"], 0);
    EXPECT_EQ(game["weapon"]["name"], "def_weapon");
    EXPECT_EQ(game["bag"]["name"], "def_bag");

    const int end = swipes(ARRIVED, 8);
    forgetSave();
    const json after = run(end + 40);
    const json& played = after["game"];
    EXPECT_LT(played["pinata"]["curHP"].get<int>(), played["pinata"]["HP"].get<int>());
    EXPECT_GT(played["gold"].get<int>(), 0) << "candy fell into the basket";
    EXPECT_GT(played["painLevel"].get<double>(), 0);
    EXPECT_FALSE(played["isSpasm"].get<bool>());
}

// Hits count toward a trophy; closing the window a moment later, before the ten-second save, keeps the count.
TEST_F(GameplayScenarioTest, TrophyProgressOfTheLastSecondsIsKeptWhenTheWindowCloses) {
    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    const int end = swipes(ARRIVED, 6);
    run(end + 10);
    std::ifstream in(dir / "save" / "zandrelptk-1.json");
    const json permanent = json::parse(in, nullptr, false);
    ASSERT_TRUE(permanent.contains("AC_HEALTH")) << permanent.dump();
    EXPECT_GT(permanent["AC_HEALTH"]["v"].get<int>(), 0);
}

TEST_F(GameplayScenarioTest, TheFirstPinataBurstsTheSecondComesTwoHundredTicksLaterAndARestartContinuesThere) {
    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    const int end = swipes(ARRIVED, 40);
    const json burst = run(end);
    ASSERT_TRUE(burst["game"]["pinata"].is_null()) << burst["game"];
    EXPECT_EQ(burst["game"]["currentLevel"], 1);

    // 200 ticks after the burst the next pinata arrives, and the game is saved at once; the player then closes
    // the window, which writes the stores.
    script << end + 260 << " close\n";
    forgetSave();
    const json next = run(end + 300);
    const json& game = next["game"];
    EXPECT_EQ(game["currentLevel"], 2);
    EXPECT_EQ(game["pinata"]["name"], "pinata_2");
    EXPECT_EQ(saved(next, "currentLevel"), 2);
    const int gold = game["gold"].get<int>();
    EXPECT_GT(gold, 0);
    EXPECT_EQ(saved(next, "gold"), gold);

    script.str("");
    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    const json again = run(ARRIVED);
    EXPECT_EQ(again["currentSceneName"], "level1");
    EXPECT_EQ(again["game"]["currentLevel"], 2);
    EXPECT_EQ(again["game"]["pinata"]["name"], "pinata_2");
    EXPECT_EQ(again["game"]["gold"], gold);
}

TEST_F(GameplayScenarioTest, FastSwipesHurtTheHandIntoASpasmThatHoldsTheGloveUntilItEnds) {
    const json level3 = {{"currentLevel", {{"k", "i"}, {"v", 3}}}, {"gold", {{"k", "i"}, {"v", 0}}}};
    auto replay = [&](int ticks) {
        savedGame(level3);
        return run(ticks);
    };
    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    const int end = swipes(ARRIVED, 120);

    // Find the spasm in coarse steps of play, then look inside it and after it.
    int spasmAt = 0;
    for (int frame = ARRIVED + 300; frame < end && !spasmAt; frame += 60)
        if (replay(frame)["game"]["isSpasm"].get<bool>()) spasmAt = frame;
    ASSERT_GT(spasmAt, 0) << "the pain never reached the top";

    const json held = replay(spasmAt + 30);
    const json& game = held["game"];
    ASSERT_TRUE(game["isSpasm"].get<bool>());
    EXPECT_GT(std::abs(game["glove"]["x"].get<double>() - held["engine"]["mouseX"].get<double>()), 20)
        << "the glove does not follow the swiping pointer";
    EXPECT_TRUE(showsText(held["currentScene"], "SPASM")) << "the spasm picture is shown";

    // The blocker's own timeline ends the spasm after about three seconds.
    const json healed = replay(spasmAt + 260);
    EXPECT_FALSE(healed["game"]["isSpasm"].get<bool>());
    EXPECT_EQ(healed["game"]["glove"]["x"], healed["engine"]["mouseX"]) << "the glove follows again";
}

// The background dancers stand on the ground, so while a pinata slides in they travel with it: the ground's
// 512-unit picture moves 0.002 of itself a tick, 1.024 units.
TEST_F(GameplayScenarioTest, WhileAPinataSlidesInTheDancersTravelWithTheGround) {
    press(60, 330, 310);
    auto places = [](const json& state) {
        std::map<std::string, double> x;
        std::function<void(const json&)> walk = [&](const json& node) {
            const std::string name = node.value("name", "");
            if (name.rfind("dancer", 0) == 0 || name == "pinataLayer") x[name] = node.value("x", 0.0);
            if (node.contains("children"))
                for (const json& child : node["children"]) walk(child);
        };
        walk(state["currentScene"]);
        return x;
    };
    const auto before = places(run(150));
    const auto after = places(run(200));
    ASSERT_EQ(before.count("dancer0"), 1u);
    EXPECT_NEAR(before.at("pinataLayer") - after.at("pinataLayer"), 50 * 3, 1e-9) << "still sliding in";
    for (const auto& [name, x] : before) {
        if (name == "pinataLayer") continue;
        EXPECT_NEAR((x - after.at(name)) / 50, 1.024, 1e-9) << name;
    }
}

// Continuing at a bee level: the title's letters drop in below the top bar (gold counter, buttons), and no bee
// stings a hand the player has not moved yet.
TEST_F(GameplayScenarioTest, OnContinueAtABeeLevelTheTitleStaysBelowTheTopBarAndNoBeeStingsTheUntouchedHand) {
    const json save = {{"currentLevel", {{"k", "i"}, {"v", 5}}}, {"gold", {{"k", "i"}, {"v", 300}}}};
    press(60, 330, 310);
    for (int ticks : {110, 125, 600, 900}) {
        forgetSave();
        savedGame(save);
        const json state = run(ticks);
        ASSERT_EQ(state["currentSceneName"], "level1");
        int letters = 0;
        std::function<void(const json&)> walk = [&](const json& node) {
            if (node.value("class", "") == "gameObjects.VipLetter" && node.value("visible", false)) {
                ++letters;
                EXPECT_GE(node.value("y", 0.0), 100) << "tick " << ticks << ": " << node.value("text", "");
            }
            if (node.contains("children"))
                for (const json& child : node["children"]) walk(child);
        };
        walk(state["currentScene"]);
        if (ticks <= 125) {
            EXPECT_GT(letters, 0) << "the title is showing at tick " << ticks;
        }
        EXPECT_FALSE(state["game"]["isSpasm"].get<bool>()) << "stung at tick " << ticks << " without a move";
    }
}

}  // namespace
