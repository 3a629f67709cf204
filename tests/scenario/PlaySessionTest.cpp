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
#include "ScriptedRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Plays scripted sessions in the real game and checks the JSON state dumped by each run. A test
// gathers its script through press and swipes, and run hands it to the binary and empties it. The
// save folder outlives a run within a test, so the first two tests launch the game twice and
// compare what the second start loads with what the first left at its close. The third stays in
// one run and replaces a running game with a new one.
constexpr int MENU_PRESS = 60;
constexpr int NEW_GAME_X = 150, CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;
constexpr int SHOP_X = 128, SHOP_Y = 46, TABS_Y = 52, GLOVES_TAB_X = 470;
constexpr int FIRST_GLOVE_X = 125, FIRST_GLOVE_Y = 300, BUY_X = 410, BUY_Y = 420;
constexpr int BACK_X = 44, BACK_Y = 44, QUESTION_YES_X = 325, QUESTION_YES_Y = 338;

// Searches the display tree depth-first and stops at the first match. The node has to be a JSON
// object, since value() throws on other types.
bool hasNodeNamed(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return true;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (hasNodeNamed(child, name)) return true;
    return false;
}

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
        const std::string text = script.str();
        // Each run counts its frames from the start again, so presses of an earlier run must not
        // stay in the script.
        script.str("");
        return scenario::scriptedRun(dir, text, ticks);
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
    // Without damage and earned gold, the comparisons after the second start could hold even if
    // nothing had been saved.
    ASSERT_LT(curHP, before["pinata"]["HP"].get<int>());
    ASSERT_GT(gold, 0);

    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    // Stops as the piñata arrives, before any swipe, so curHP and gold have to come from the save.
    const json again = run(ARRIVED);
    const json& game = again["game"];
    EXPECT_EQ(game["currentLevel"], 1);
    EXPECT_EQ(game["gold"], gold);
    ASSERT_FALSE(game["pinata"].is_null());
    EXPECT_EQ(game["pinata"]["curHP"], curHP);
    EXPECT_EQ(game["pinata"]["piecesCutOff"], before["pinata"]["piecesCutOff"]);
}

TEST_F(PlaySessionTest, ClosingTheWindowInTheShopKeepsThePurchaseAndTheMoneyItCost) {
    // 50 gold pays for the glove at 30 and leaves 20, so 50 after the second start would mean the
    // money had come back.
    std::ofstream(dir / "save" / "zandreltk-1.json")
        << R"({"currentLevel":{"k":"i","v":2},"gold":{"k":"i","v":50}})";
    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    press(160, SHOP_X, SHOP_Y);
    press(240, GLOVES_TAB_X, TABS_Y);
    press(270, FIRST_GLOVE_X, FIRST_GLOVE_Y);
    press(300, BUY_X, BUY_Y);
    script << "340 close\n";
    const json closed = run(400);
    ASSERT_EQ(closed["currentSceneName"], "shop");
    ASSERT_EQ(closed["game"]["gold"], 20) << "the biker glove costs 30";

    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    const json again = run(200);
    EXPECT_EQ(again["game"]["glove"]["name"], "glowe_bikers");
    EXPECT_EQ(again["game"]["gold"], 20) << "the glove was paid for";
}

TEST_F(PlaySessionTest, ANewGameOverARunningOneStartsWithTheHintsAndWithoutTheOldGamesCandy) {
    std::ofstream(dir / "save" / "zandreltk-1.json") << R"({"currentLevel":{"k":"i","v":1},"gold":{"k":"i","v":50}})";
    press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    // The gold has put the hints away by now; the swipes leave candy in the air when the player leaves.
    const int end = swipes(ARRIVED, 4);
    // With end at 381, back is pressed at 382, new game at 451 and the question's yes at 501. The
    // run goes on to 781, so stray candy has some 280 ticks to show up in the gold.
    press(end + 1, BACK_X, BACK_Y);
    press(end + 70, NEW_GAME_X, MENU_BUTTONS_Y);
    press(end + 120, QUESTION_YES_X, QUESTION_YES_Y);
    const json fresh = run(end + 400);
    ASSERT_EQ(fresh["currentSceneName"], "level1");
    EXPECT_EQ(fresh["game"]["gold"], 0) << "candy of the old game fell into the new game's basket";
    EXPECT_EQ(fresh["game"]["currentLevel"], 1);
    for (const char* hint : {"tip1", "tip2", "tip3"})
        EXPECT_TRUE(hasNodeNamed(fresh["currentScene"], hint)) << hint << " did not come back";
}

}  // namespace
