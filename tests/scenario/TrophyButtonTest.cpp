#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScenarioFolder.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::Box;
using scenario::Screenshot;

namespace {

// The menu's trophy button sits at (118, 44) at half the size of its 128-unit picture; at 820 × 480 a
// design unit is a pixel. The area reaches past the button on every side but stays clear of the exit
// button on its left and the title on its right.
const Box TROPHY_AREA{80, 0, 150, 139};
// The picture's outline colour, darker than anything of the menu's background.
constexpr int OUTLINE = 90;

class TrophyButtonTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-trophy-");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game at 820 × 480 with the script; returns the state dump.
    json run(const std::string& script, int frames, const std::string& shots) {
        fs::path input = dir / "input.txt";
        std::ofstream(input) << script;
        fs::path dump = dir / "state.json";
        std::string cmd = std::string(PP_GAME_BINARY) + " --headless --size 820x480 --save-dir " +
                          (dir / "save").string() + " --ticks " + std::to_string(frames) + " --input " +
                          input.string() + " --dump-state " + dump.string() + " " + shots + " 2>" +
                          (dir / "stderr.txt").string();
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream d(dump);
        return d ? json::parse(d, nullptr, false) : json();
    }
};

TEST_F(TrophyButtonTest, KeepsItsDrawnSizeAfterTheTrophyRoomOrTheExitQuestion) {
    struct Case {
        const char* way;
        std::string script;
        int frames;
        // A frame in the middle of the visit and a known-colour spot of what it shows.
        int visitFrame;
        int spotX, spotY;
        scenario::Rgb spot;
    };
    const std::string toTheRoom = "60 down 140 44\n62 up 140 44\n";
    const scenario::Rgb roomSky{92, 198, 242}, questionPanel{255, 244, 214};
    const Case cases[] = {
        {"the room's close button", toTheRoom + "150 down 44 44\n152 up 44 44\n", 300, 140, 600, 440, roomSky},
        {"Escape in the room", toTheRoom + "150 key 27\n", 300, 140, 600, 440, roomSky},
        {"no on the exit question", "60 key 27\n100 down 495 338\n102 up 495 338\n", 200, 90, 410, 240,
         questionPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const fs::path before = dir / "before.png", visit = dir / "visit.png", after = dir / "after.png";
        json state = run(c.script, c.frames,
                         "--screenshot 58:" + before.string() + " --screenshot " + std::to_string(c.visitFrame) +
                             ":" + visit.string() + " --screenshot " + std::to_string(c.frames) + ":" +
                             after.string());
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["currentSceneName"], "mainMenu");
        EXPECT_TRUE(state["sceneStack"].empty());
        EXPECT_TRUE(state["modalDialog"].is_null());

        Screenshot shotBefore(before.string()), shotVisit(visit.string()), shotAfter(after.string());
        ASSERT_TRUE(shotBefore.loaded() && shotVisit.loaded() && shotAfter.loaded());
        EXPECT_TRUE(shotVisit.regionIs(c.spotX, c.spotY, 3, c.spot)) << "the visit was shown";

        const Box was = shotBefore.darkPixels(TROPHY_AREA, OUTLINE);
        const Box is = shotAfter.darkPixels(TROPHY_AREA, OUTLINE);
        ASSERT_FALSE(was.empty()) << "the trophy is drawn before the visit";
        EXPECT_NEAR(was.width(), 64, 8) << "half of the 128-unit picture";
        EXPECT_NEAR(is.left, was.left, 1);
        EXPECT_NEAR(is.top, was.top, 1);
        EXPECT_NEAR(is.right, was.right, 1);
        EXPECT_NEAR(is.bottom, was.bottom, 1);
    }
}

TEST_F(TrophyButtonTest, ClickAreaIsWhereTheButtonIsDrawn) {
    struct Case {
        int x;
        const char* scene;
        bool question;
    };
    // The exit button's right edge, then the trophy's left and right edges.
    const Case cases[] = {{66, "mainMenu", true}, {94, "trophyRoom", false}, {142, "trophyRoom", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const std::string at = std::to_string(c.x) + " 44\n";
        json state = run("60 down " + at + "62 up " + at, 150, "--no-gpu");
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["currentSceneName"], c.scene);
        EXPECT_EQ(state["modalDialog"].is_object(), c.question);
    }
}

}  // namespace
