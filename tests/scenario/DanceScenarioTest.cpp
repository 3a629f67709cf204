// The dance and the bees as a player meets them: the real binary, headless, with scripted presses and swipes
// on an 820 x 480 screen (one device pixel per design unit).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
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

// The menu's buttons; the first pinata has slid in by ARRIVED after a press at MENU_PRESS, and the dance
// button has come out to (36, 134) with it.
constexpr int MENU_PRESS = 60;
constexpr int NEW_GAME_X = 150, CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;
constexpr int DANCE_X = 36, DANCE_Y = 134, DANCE_PRESS = 360;
// Beat position of a music position: 128 beats a minute, heard a display frame after the position (headless, each
// frame's sound is mixed as the frame starts).
double beatOf(double ms) { return (ms - 1000.0 / 60) / 468.75; }

class DanceScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream script;

    void SetUp() override {
        // The process id keeps runs of other checkouts on this machine out of this folder.
        dir = scenario::scenarioFolder("pp-dance-");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    void press(int frame, int x, int y) { scenario::press(script, frame, x, y); }
    // Two swipes across the pinata's body, left to right and back; the frame after them.
    int swipes(int frame) { return scenario::swipes(script, frame, 2); }

    // Every run of a script starts from this save (none: a first start), since each run's end saves.
    json startSave;

    json run(int ticks) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        if (!startSave.is_null()) std::ofstream(dir / "save" / "zandreltk-1.json") << startSave.dump();
        const fs::path input = dir / "input.txt";
        std::ofstream(input) << script.str();
        const fs::path dump = dir / "state.json";
        fs::remove(dump);
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size 820x480 --save-dir " +
                                (dir / "save").string() + " --dump-state " + dump.string() + " --input " +
                                input.string() + " --ticks " + std::to_string(ticks) + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream d(dump);
        json state = json::parse(d, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "no state dump";
        return state;
    }
    static void walk(const json& node, const std::function<void(const json&)>& visit) {
        visit(node);
        if (node.contains("children"))
            for (const json& child : node["children"]) walk(child, visit);
    }
    static std::vector<json> ofClass(const json& tree, const std::string& cls) {
        std::vector<json> found;
        walk(tree, [&](const json& n) {
            if (n.value("class", "") == cls) found.push_back(n);
        });
        return found;
    }
    static json pinataOf(const json& state) {
        const std::vector<json> p = ofClass(state["currentScene"], "gameObjects.Pinata");
        return p.empty() ? json() : p.front();
    }
};

TEST_F(DanceScenarioTest, TheDanceButtonSetsThePinataAndTheDancersToTheBeatUntilAHitStopsItAndTheMusic) {
    press(MENU_PRESS, NEW_GAME_X, MENU_BUTTONS_Y);
    const json still = run(DANCE_PRESS + 600);
    ASSERT_EQ(still["currentSceneName"], "level1");
    ASSERT_FALSE(still["game"]["pinata"].is_null());
    EXPECT_FALSE(still["game"]["dance"]["going"].get<bool>());
    for (const json& d : ofClass(still["currentScene"], "gameObjects.Dancer"))
        EXPECT_FALSE(d["visible"].get<bool>()) << "without a dance the dancers wait unseen behind the fence";

    press(DANCE_PRESS, DANCE_X, DANCE_Y);
    const json dancing = run(DANCE_PRESS + 600);
    const json& dance = dancing["game"]["dance"];
    ASSERT_TRUE(dance["going"].get<bool>());
    const json& sound = dancing["sound"];
    EXPECT_TRUE(sound["musicPlaying"].get<bool>());
    EXPECT_EQ(sound["musicId"], 20) << "ten seconds in: the dance loop after its intro";
    EXPECT_NEAR(dance["phase"].get<double>(), beatOf(sound["musicPosition"].get<double>()), 0.04)
        << "the beat follows the music's position";
    EXPECT_NEAR(dance["globalPow"].get<double>(), 0.2 + 600 * 0.0003, 0.001);

    // The pinata holds a dance pose instead of hanging at rest.
    const json restPose = pinataOf(still), pose = pinataOf(dancing);
    const double moved = std::abs(pose["x"].get<double>() - restPose["x"].get<double>()) +
                         std::abs(pose["y"].get<double>() - restPose["y"].get<double>()) +
                         100 * std::abs(std::remainder(pose["r"].get<double>() - restPose["r"].get<double>(), 2 * M_PI));
    EXPECT_GT(moved, 3) << pose << " against " << restPose;
    // Pieces of one name dance as a group, in one frame.
    std::vector<int> legFrames;
    walk(pose, [&](const json& n) {
        if (n.value("name", "") == "leg") legFrames.push_back(n["frame"].get<int>());
    });
    ASSERT_EQ(legFrames.size(), 4u);
    for (int f : legFrames) EXPECT_EQ(f, legFrames.front());
    // The dancers have come up from behind the fence and dance around their places.
    const std::vector<json> dancers = ofClass(dancing["currentScene"], "gameObjects.Dancer");
    ASSERT_EQ(dancers.size(), 5u);
    for (const json& d : dancers) {
        EXPECT_TRUE(d["visible"].get<bool>());
        EXPECT_LT(std::abs(d["y"].get<double>()), 40) << d;
        EXPECT_NEAR(d["scale"].get<double>(), 1, 1e-9);
    }

    const int end = swipes(DANCE_PRESS + 600);
    const json hit = run(end + 40);
    EXPECT_FALSE(hit["game"]["dance"]["going"].get<bool>()) << "the first hit ends the dance";
    EXPECT_LT(hit["game"]["pinata"]["curHP"].get<int>(), hit["game"]["pinata"]["HP"].get<int>());
    EXPECT_FALSE(hit["sound"]["musicPlaying"].get<bool>()) << "and the music has faded out";
}

TEST_F(DanceScenarioTest, BeesComeFromLevelFive) {
    for (int level : {4, 5, 6}) {
        startSave = json{{"currentLevel", {{"k", "i"}, {"v", level}}}};
        script.str("");
        press(MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
        const json state = run(MENU_PRESS + 120);
        ASSERT_EQ(state["currentSceneName"], "level1");
        ASSERT_EQ(state["game"]["currentLevel"], level);
        EXPECT_EQ(state["game"]["pinata"]["name"], "pinata_" + std::to_string(level)) << "the game's own pinata";
        const std::vector<json> bees = ofClass(state["currentScene"], "gameObjects.Bee");
        EXPECT_EQ(bees.size(), level >= 5 ? 1u : 0u) << "level " << level;
    }
}

}  // namespace
