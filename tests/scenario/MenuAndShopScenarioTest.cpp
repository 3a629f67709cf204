// The menu, the shop and the win room as a player meets them: the real binary, headless, with scripted
// presses on an 820 x 480 screen (one device pixel per design unit).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Where the buttons stand.
constexpr int PLAY_X = 330, NEW_GAME_X = 150, MENU_BUTTONS_Y = 310;
constexpr int SHOP_X = 128, SHOP_Y = 46;
constexpr int TABS_Y = 52, GLOVES_TAB_X = 470, SKILLS_TAB_X = 590;
constexpr int PANEL_BUTTON_X = 410, PANEL_BUTTON_Y = 420, DOUBLE_PANEL_BUY_X = 555;
constexpr int SINGLE_PANEL_CLOSE_X = 636, DOUBLE_PANEL_CLOSE_X = 742, PANEL_CLOSE_Y = 46;
constexpr int QUESTION_YES_X = 325, QUESTION_YES_Y = 338;
constexpr int BACK_X = 44, BACK_Y = 44;
// The first items of their tabs: the biker glove (90 wide, 90 high) and the bat (32 wide, 202 high).
constexpr int FIRST_GLOVE_X = 125, FIRST_GLOVE_Y = 300;
// Both points are the items' centres. Taking off half the width gives a left edge at 80 for each
// (125 - 45 and 96 - 16), and adding half the height gives a bottom edge at 345 (300 + 45 and 244
// + 101).
constexpr int FIRST_WEAPON_X = 96, FIRST_WEAPON_Y = 244;
// The first pinata has slid in after a press at frame 60.
constexpr int MENU_PRESS = 60, ARRIVED = 345;

// A test adds presses to one growing script and replays it from frame 0 for every look at the
// state, so a longer run repeats the shorter one and then goes on. This holds only if new presses
// lie after the last frame already looked at, and if the same script plays out the same way each
// time.
class MenuAndShopScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream script;
    json startSave;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-shop-");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    void press(int frame, int x, int y) { scenario::press(script, frame, x, y); }
    int swipes(int frame, int count) { return scenario::swipes(script, frame, count); }
    // A saved game of the settings store, as the game writes it; every run starts from it again.
    void savedGame(const json& entries) { startSave = entries; }
    // The settings store keeps a kind beside each value: integer(30) becomes {"k": "i", "v": 30}.
    // A list of pairs that each begin with a string turns into a JSON object, which is also how
    // the savedGame calls build theirs.
    static json integer(int v) { return {{"k", "i"}, {"v", v}}; }

    // Replays the whole script so far from the saved game (none: a first start).
    json run(int ticks) {
        // The end of a run writes the stores. Left in place, they would give the next replay a
        // saved game, and a press on New Game would then open the question instead of starting the
        // level.
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        if (!startSave.is_null()) std::ofstream(dir / "save" / "zandreltk-1.json") << startSave.dump();
        const fs::path input = dir / "input.txt";
        std::ofstream(input) << script.str();
        const fs::path dump = dir / "state.json";
        const fs::path err = dir / "stderr.txt";
        // Without this, a run that dies before its dump would be judged by the dump of the run
        // before it.
        fs::remove(dump);
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size 820x480 --save-dir " +
                                (dir / "save").string() + " --dump-state " + dump.string() + " --input " +
                                input.string() + " --ticks " + std::to_string(ticks) + " 2>" + err.string();
        const int status = std::system(cmd.c_str());
        // The checks here are EXPECT because ASSERT needs a function that returns void; the run's
        // caller therefore goes on with whatever was parsed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream d(dump);
        json state = json::parse(d, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "no state dump";
        return state;
    }
    // Searches depth first for a node whose whole text equals the given one; a part of a longer
    // text does not count. The contains() checks matter because indexing a const object with a
    // missing key is undefined.
    static bool showsText(const json& node, const std::string& text) {
        if (node.contains("text") && node["text"] == text) return true;
        if (node.contains("children"))
            for (const json& child : node["children"])
                if (showsText(child, text)) return true;
        return false;
    }
    // The key has to be in the dump, since the state is const and a lookup cannot add it. Values
    // are plain here, without the "k" and "v" of the file.
    static json saved(const json& state, const char* key) { return state["settings"]["settings"][key]; }

    // An empty skill means that no button was found.
    struct SkillButton {
        std::string skill, title;
        int x = 0, y = 0;
    };
    // The level-2 button of the skill bar shown on screen, in screen units (the tree's offsets and scales
    // added up; nothing in the shop's tab layers is rotated).
    static SkillButton shownLevelTwoButton(const json& node, double gx = 0, double gy = 0, double gs = 1) {
        // A node's offset is measured in its parent's scale: with the parent at 100 and scale 0.5,
        // a child at 40 stands at 100 + 40 * 0.5 = 120. The node's own scale applies only to what
        // lies below it.
        const double x = gx + node.value("x", 0.0) * gs, y = gy + node.value("y", 0.0) * gs;
        const double scale = gs * node.value("scale", 1.0);
        if (node.value("class", "") == "gameObjects.SkillBar" && node.contains("children")) {
            SkillButton found;
            int buttons = 0;
            for (const json& child : node["children"]) {
                if (child.value("name", "") == "label") found.title = child.value("text", "");
                // The count goes up only for children with the button's name, so the second of
                // them in tree order is taken as level 2.
                if (child.value("name", "") == "skill_btn" && ++buttons == 2) {
                    found.x = static_cast<int>(x + child.value("x", 0.0) * scale);
                    found.y = static_cast<int>(y + child.value("y", 0.0) * scale);
                }
            }
            found.skill = node.value("name", "");
            // Bars that the tab has not glided to lie off the 820-unit screen; the margin of 20
            // also drops buttons at the very edge. Such a bar gives an empty result and the search
            // moves on to the next.
            if (buttons >= 2 && found.x > 20 && found.x < 800) return found;
            return {};
        }
        if (node.contains("children"))
            for (const json& child : node["children"]) {
                SkillButton found = shownLevelTwoButton(child, x, y, scale);
                if (!found.skill.empty()) return found;
            }
        return {};
    }
};

TEST_F(MenuAndShopScenarioTest, GoldEarnedInANewGameBuysAGloveAndASkillAndTheGameHitsHarder) {
    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    // The first pinata, and part of the second.
    swipes(ARRIVED, 40);
    const int earned = swipes(1160, 30);
    // The gold just before the shop opens: candy of the last hits may still be landing after the swipes.
    constexpr int SHOP_PRESS = 1440;
    ASSERT_LE(earned, SHOP_PRESS);
    const json before = run(SHOP_PRESS);
    ASSERT_EQ(before["currentSceneName"], "level1");
    const int gold = before["game"]["gold"];
    ASSERT_GE(gold, 50) << "the glove (30) and a skill level (20) must be within reach";
    EXPECT_EQ(before["game"]["pow"], 2);
    EXPECT_EQ(before["game"]["accuracy"], 1);

    press(SHOP_PRESS, SHOP_X, SHOP_Y);
    press(1520, GLOVES_TAB_X, TABS_Y);
    press(1560, FIRST_GLOVE_X, FIRST_GLOVE_Y);
    press(1600, PANEL_BUTTON_X, PANEL_BUTTON_Y);
    const json bought = run(1630);
    EXPECT_EQ(bought["currentSceneName"], "shop");
    EXPECT_EQ(bought["game"]["shop"]["currentTab"], "glowe");
    EXPECT_EQ(bought["game"]["shop"]["panel"]["item"], "glowe_bikers");
    EXPECT_EQ(bought["game"]["gold"], gold - 30);
    EXPECT_EQ(saved(bought, "glowe_bikers_lvl"), 1);
    EXPECT_EQ(saved(bought, "current_glowe"), "glowe_bikers") << "buying puts it in hand";

    // With the panel closed the skills tab glides to a bar whose next level is affordable; which one
    // depends on the gold the play earned, so the bar and its button are found in the display tree.
    press(1640, SINGLE_PANEL_CLOSE_X, PANEL_CLOSE_Y);
    press(1680, SKILLS_TAB_X, TABS_Y);
    const json glided = run(1739);
    const SkillButton target = shownLevelTwoButton(glided["currentScene"]);
    ASSERT_FALSE(target.skill.empty()) << "no level-2 skill button on screen";
    const int price = glided["game"]["shop"]["skills"][target.skill]["nextPrice"];
    ASSERT_LE(price, gold - 30) << target.skill;
    press(1740, target.x, target.y);
    const json asked = run(1790);
    ASSERT_TRUE(asked["modalDialog"].is_object());
    EXPECT_EQ(asked["modalDialog"]["name"], "sureQuestion");
    EXPECT_TRUE(showsText(asked["modalDialog"], target.title)) << target.title;
    EXPECT_TRUE(showsText(asked["modalDialog"], "BUY"));

    press(1800, QUESTION_YES_X, QUESTION_YES_Y);
    press(1850, BACK_X, BACK_Y);
    const json back = run(1910);
    EXPECT_EQ(back["currentSceneName"], "level1");
    const json& game = back["game"];
    EXPECT_EQ(game["gold"], gold - 30 - price);
    EXPECT_EQ(game["glove"]["name"], "glowe_bikers");
    EXPECT_EQ(saved(back, target.skill.c_str()), 2);
    EXPECT_EQ(game["pow"], target.skill == "power" ? 4 : 3) << "the glove's power joins the stick's";
    EXPECT_EQ(game["accuracy"], target.skill == "accuracy" ? 3 : 2) << "the accuracy level and the glove's 1";
    EXPECT_EQ(game["shop"]["skills"][target.skill]["level"], 2);
}

TEST_F(MenuAndShopScenarioTest, ASavedGamesGoldBuysTheBatWhichTheGameThenHolds) {
    savedGame({{"currentLevel", integer(1)}, {"gold", integer(100)}});
    press(MENU_PRESS, PLAY_X, MENU_BUTTONS_Y);
    press(160, SHOP_X, SHOP_Y);
    const json shop = run(230);
    ASSERT_EQ(shop["currentSceneName"], "shop");
    // The stack runs from the oldest scene to the newest, so the back button returns to level1,
    // its last entry.
    EXPECT_EQ(shop["sceneStack"], json::array({"mainMenu", "level1"}));
    EXPECT_EQ(shop["game"]["shop"]["currentTab"], "weapon") << "the first tab with something affordable";
    EXPECT_EQ(shop["game"]["shop"]["items"]["weapon"][0]["name"], "weapon_bat");
    EXPECT_EQ(shop["game"]["shop"]["items"]["weapon"][0]["nextPrice"], 55);

    press(240, FIRST_WEAPON_X, FIRST_WEAPON_Y);
    press(270, PANEL_BUTTON_X, PANEL_BUTTON_Y);
    press(300, SINGLE_PANEL_CLOSE_X, PANEL_CLOSE_Y);
    // The 45 gold left still pays for the glove at 30, so the shop has no reason to close itself
    // and this press is what leaves it.
    press(330, BACK_X, BACK_Y);
    const json back = run(390);
    EXPECT_EQ(back["currentSceneName"], "level1");
    // 100 - 55 for the bat.
    EXPECT_EQ(back["game"]["gold"], 45);
    EXPECT_EQ(back["game"]["weapon"]["name"], "weapon_bat");
    EXPECT_EQ(back["game"]["pow"], 3) << "the bat's power 2 instead of the stick's 1";
    EXPECT_EQ(saved(back, "weapon_bat_lvl"), 1);
    EXPECT_EQ(back["game"]["shop"]["items"]["weapon"][0]["nextPrice"], 130) << "the taped bat comes next";
}

TEST_F(MenuAndShopScenarioTest, TheShopClosesItselfASecondAfterThePanelOnceNothingMoreIsAffordable) {
    // Exactly the price of the glove, so the purchase leaves 0 and nothing more can be bought.
    savedGame({{"currentLevel", integer(1)}, {"gold", integer(30)}});
    press(MENU_PRESS, PLAY_X, MENU_BUTTONS_Y);
    press(160, SHOP_X, SHOP_Y);
    press(240, GLOVES_TAB_X, TABS_Y);
    press(270, FIRST_GLOVE_X, FIRST_GLOVE_Y);
    press(300, PANEL_BUTTON_X, PANEL_BUTTON_Y);
    press(330, SINGLE_PANEL_CLOSE_X, PANEL_CLOSE_Y);
    // 40 frames after the panel is closed the shop must still be open; the next run looks 120
    // frames after, when the wait and the change of scene must both be over.
    const json waiting = run(370);
    EXPECT_EQ(waiting["currentSceneName"], "shop") << "within the second";
    EXPECT_EQ(waiting["game"]["gold"], 0);
    const json closed = run(450);
    EXPECT_EQ(closed["currentSceneName"], "level1");
    EXPECT_EQ(closed["game"]["glove"]["name"], "glowe_bikers");
}

TEST_F(MenuAndShopScenarioTest, TheLastPinataLeadsToTheWinRoomWhoseSubmitGoesBackToTheMenu) {
    savedGame({{"currentLevel", integer(12)}, {"HP", integer(1)}, {"gold", integer(500)}});
    press(MENU_PRESS, PLAY_X, MENU_BUTTONS_Y);
    // The last level has a bee; swiping on past a sting still ends the piñata.
    swipes(ARRIVED, 30);
    const json won = run(1000);
    ASSERT_EQ(won["currentSceneName"], "winroom") << won["game"];
    EXPECT_EQ(won["currentScene"]["class"], "gameObjects.scenes.WinRoom");
    EXPECT_TRUE(showsText(won["currentScene"], "$500")) << "the gold is the score";

    press(1020, PANEL_BUTTON_X, 428);
    const json menu = run(1100);
    EXPECT_EQ(menu["currentSceneName"], "mainMenu");
    EXPECT_TRUE(menu["sceneStack"].empty());
}

TEST_F(MenuAndShopScenarioTest, NewGameAsksFirstWhenASavedGameWouldBeLostAndPlayCarriesOn) {
    savedGame({{"currentLevel", integer(2)}, {"gold", integer(77)}});
    // The script is still empty here, so this is the untouched menu at the same frame at which the
    // question is looked for below.
    const json menu = run(100);
    EXPECT_TRUE(showsText(menu["currentScene"], "CONTINUE")) << "the play button says it carries on";

    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    const json asked = run(100);
    ASSERT_TRUE(asked["modalDialog"].is_object());
    EXPECT_TRUE(showsText(asked["modalDialog"], "(saved game will be deleted)"));
    EXPECT_EQ(asked["currentSceneName"], "mainMenu");

    // Drops the press on New Game; otherwise its question would open at the same frame as the
    // press on the play button.
    script.str("");
    press(MENU_PRESS, PLAY_X, MENU_BUTTONS_Y);
    const json playing = run(200);
    EXPECT_EQ(playing["currentSceneName"], "level1");
    EXPECT_EQ(playing["game"]["currentLevel"], 2);
    EXPECT_EQ(playing["game"]["gold"], 77);
}

// The panel after an upgrade reads as a panel opened afresh at the new level: the same pictures, price and
// description places (a description moves its lines by its width, so filling a panel twice must not add up).
TEST_F(MenuAndShopScenarioTest, AfterAnUpgradeThePanelShowsTheNewLevelAsAFreshPanelWould) {
    // Only the bat's next level is affordable, so the shelf stays at its start, where the bat is.
    savedGame({{"currentLevel", integer(1)}, {"gold", integer(150)}, {"weapon_bat_lvl", integer(1)},
               {"current_weapon", {{"k", "s"}, {"v", "weapon_bat"}}}});
    press(MENU_PRESS, PLAY_X, MENU_BUTTONS_Y);
    press(160, SHOP_X, SHOP_Y);
    press(240, FIRST_WEAPON_X, FIRST_WEAPON_Y);
    press(280, DOUBLE_PANEL_BUY_X, PANEL_BUTTON_Y);
    const json upgraded = run(340);
    press(350, DOUBLE_PANEL_CLOSE_X, PANEL_CLOSE_Y);
    press(400, FIRST_WEAPON_X, FIRST_WEAPON_Y);
    const json reopened = run(440);

    ASSERT_TRUE(upgraded["modalDialog"].is_object());
    EXPECT_EQ(upgraded["game"]["gold"], 150 - 130);
    EXPECT_EQ(upgraded["game"]["shop"]["panel"], json({{"item", "weapon_bat"}, {"next", "weapon_bat3"}}));
    EXPECT_EQ(reopened["game"]["shop"]["panel"], upgraded["game"]["shop"]["panel"]);
    // What a player reads and where: every text of the panel, with the place of each description line.
    std::vector<std::string> seen[2];
    const json* panels[2] = {&upgraded["modalDialog"], &reopened["modalDialog"]};
    for (int i = 0; i < 2; ++i) {
        std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& in) {
            if (node.contains("text") && node.value("visible", true) && !node["text"].get<std::string>().empty())
                seen[i].push_back(in + "/" + node.value("name", "") + " " + node["text"].get<std::string>() + " @" +
                                  std::to_string(static_cast<int>(node.value("x", 0.0))));
            if (in.find("PicContainer") != std::string::npos && node.value("class", "").find("gameObjects.") == 0)
                seen[i].push_back(in + " holds " + node.value("name", ""));
            if (node.contains("children"))
                for (const json& child : node["children"]) walk(child, node.value("name", in));
        };
        walk(*panels[i], "");
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_TRUE(std::find(seen[0].begin(), seen[0].end(), "currentPicContainer holds weapon_bat2") != seen[0].end());
}

}  // namespace
