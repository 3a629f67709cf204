// The weapons as a player meets them: the real binary, headless, with a saved game that holds the weapon, and
// scripted swipes or a held pointer on an 820 x 480 screen (one device pixel per design unit).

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

constexpr int CONTINUE_X = 330, MENU_BUTTONS_Y = 310, MENU_PRESS = 60;
// The frame at which the pinata has slid in after the press.
constexpr int ARRIVED = 345;
// Achievement progress reaches the permanent store on a ten-second timer.
constexpr int SAVE_TIMER_TICKS = 600;

class WeaponScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream script;

    void SetUp() override { dir = scenario::scenarioFolder("pp-weapon-"); }
    void TearDown() override { fs::remove_all(dir); }

    // A game at level 3 with the weapon bought up to the level and equipped, continued from the menu.
    void holding(const std::string& weapon, int level) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        const json save = {{"currentLevel", {{"k", "i"}, {"v", 3}}},
                           {"gold", {{"k", "i"}, {"v", 50}}},
                           {"current_weapon", {{"k", "s"}, {"v", weapon}}},
                           {weapon + "_lvl", {{"k", "i"}, {"v", level}}}};
        std::ofstream(dir / "save" / "zandreltk-1.json") << save.dump();
        scenario::press(script, MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
    }

    json run(int ticks) { return scenario::scriptedRun(dir, script.str(), ticks); }

    static int achieved(const json& state, const std::string& name) {
        const json& store = state["settings"]["permanent"];
        const auto entry = store.find("AC_" + name);
        return entry != store.end() && entry->is_number() ? entry->get<int>() : 0;
    }
    static int countClass(const json& node, const std::string& cls) {
        int n = node.value("class", "") == cls ? 1 : 0;
        if (node.contains("children"))
            for (const json& child : node["children"]) n += countClass(child, cls);
        return n;
    }
};

// A combo weapon lifts the bar with every fast hit until it makes a nail combo; a heavy one cuts off a limb now
// and then; a plain bat does neither.
TEST_F(WeaponScenarioTest, ComboWeaponsEarnNailCombosAndHeavyOnesCutOffLimbs) {
    struct Case {
        const char* weapon;
        int level;
        int pause;  // frames between two swipes
        bool nails;
        bool cuts;
    };
    const Case cases[] = {
        {"weapon_sabre", 1, 0, true, false},
        {"weapon_sabre", 1, 24, false, false},  // the bar falls back between slow hits
        {"weapon_drill", 1, 0, true, false},
        {"weapon_axe", 3, 0, false, true},
        {"weapon_bat", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " pausing " + std::to_string(c.pause));
        script.str("");
        holding(c.weapon, c.level);
        int end = ARRIVED;
        for (int s = 0; s < 60; ++s) end = scenario::swipes(script, end, 1) + c.pause;
        const json state = run(end + SAVE_TIMER_TICKS + 60);
        EXPECT_EQ(state["game"]["weapon"]["name"], c.level > 1 ? c.weapon + std::to_string(c.level) : c.weapon);
        EXPECT_GT(achieved(state, "HEALTH"), 0) << "the swipes landed hits";
        EXPECT_EQ(achieved(state, "NAIL") > 0, c.nails);
        EXPECT_EQ(achieved(state, "DESTROYER") > 0, c.cuts);
        EXPECT_EQ(state["settings"]["settings"].contains("isNotFirstCutOff"), c.cuts);
    }
}

// A gun fires while the pointer is held, so a still hand hits the pinata; the bat in the same still hand does
// nothing, and so does a gun while the other hand drags the bag. Rockets hit with their own fixed power, which
// hurts no hand.
TEST_F(WeaponScenarioTest, AHeldGunShootsThePinataWithoutASwipe) {
    struct Case {
        const char* weapon;
        int level;
        int x, y;
        bool hits;
        int fixedPower;  // 0: normal hits that hurt the hand
    };
    const Case cases[] = {
        {"weapon_gun", 1, 400, 400, true, 0},
        {"weapon_rocketLauncher", 1, 400, 400, true, 14},
        {"weapon_rocketLauncher", 3, 400, 400, true, 26},  // the long tube's muzzle is inside the pinata
        {"weapon_bat", 1, 400, 400, false, 0},
        {"weapon_gun", 1, 240, 440, false, 0},  // on the bag
    };
    constexpr int GLOVE_PLACED = 250, HOLD = 360, HELD_TICKS = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " " + std::to_string(c.level) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        script.str("");
        holding(c.weapon, c.level);
        // A tap before the pinata has come puts the glove below it, where it stays while the other hand drags.
        scenario::press(script, GLOVE_PLACED, 400, 400);
        script << HOLD << " down " << c.x << ' ' << c.y << '\n'
               << HOLD + 2 << " move " << c.x + 2 << ' ' << c.y << '\n';
        const json state = run(HOLD + HELD_TICKS);
        const json& pinata = state["game"]["pinata"];
        ASSERT_TRUE(pinata.is_object());
        const int lost = pinata["HP"].get<int>() - pinata["curHP"].get<int>();
        EXPECT_EQ(lost > 0, c.hits) << lost;
        if (!c.hits) continue;
        if (c.fixedPower > 0) {
            EXPECT_EQ(lost % c.fixedPower, 0) << lost;
            EXPECT_EQ(state["game"]["painLevel"].get<double>(), 0);
        } else {
            EXPECT_GT(state["game"]["painLevel"].get<double>(), 0);
        }
    }
}

// Bullets that miss fly on past the pinata, off the screen and out of the scene: none is left soon after the gun
// stops.
TEST_F(WeaponScenarioTest, MissedBulletsLeaveTheSceneOnceOffTheScreen) {
    holding("weapon_gun", 3);
    constexpr int HOLD = 360;
    script << HOLD << " down 150 380\n" << HOLD + 2 << " move 152 380\n" << HOLD + 120 << " up 152 380\n";
    const json firing = run(HOLD + 120);
    const json& pinata = firing["game"]["pinata"];
    ASSERT_TRUE(pinata.is_object());
    EXPECT_EQ(pinata["curHP"], pinata["HP"]) << "the bullets pass the pinata";
    EXPECT_EQ(countClass(firing["currentScene"], "gameObjects.Shooter"), 2) << "the twin blaster's two muzzles";
    EXPECT_GT(countClass(firing["currentScene"], "gameObjects.Bullet"), 0) << "a bullet stays eleven ticks at least";

    const json after = run(HOLD + 160);
    EXPECT_EQ(countClass(after["currentScene"], "gameObjects.Bullet"), 0);
}

}  // namespace
