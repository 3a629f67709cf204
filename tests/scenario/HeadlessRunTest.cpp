/*
 * Starts the game binary as a separate headless process and judges it from outside, by its exit
 * code, its stderr, the JSON state dump it leaves, its settings file and its screenshots. The
 * fixture's run() builds the command line, waits for the process and gathers the first three;
 * settingsOnDisk() reads what was saved. Input comes from small script files of timed presses and
 * keys. The save folder lasts for one test, so several runs in a test share saved settings, while
 * the play itself starts from the beginning in each run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ScenarioFolder.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The state stays null when no dump could be opened and is a discarded value when the dump does
// not parse, so tests check is_object() or the exit code before they index into it.
struct RunResult {
    int exitCode = -1;
    std::string stderrText;
    json state;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-scenario-");
    }
    // std::system waits for the command, so by now no run started by run() is still writing into
    // the folder.
    void TearDown() override { fs::remove_all(dir); }

    // The argument string goes to the shell as it is, so one string can carry several options, and
    // a path in it must hold no spaces. The save folder is not cleared here, which lets a second
    // call see the settings the first one wrote.
    RunResult run(const std::string& args) {
        RunResult r;
        fs::path dump = dir / "state.json";
        fs::path err = dir / "stderr.txt";
        std::string cmd = std::string(PP_GAME_BINARY) + " --headless --save-dir " + (dir / "save").string() +
                          " --dump-state " + dump.string() + " " + args + " 2>" + err.string();
        int status = std::system(cmd.c_str());
        // std::system gives a wait status, not the exit code itself, so it has to be unpacked
        // before a test can compare it with 0 or 2. A command that did not exit normally becomes
        // -1, which matches neither.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(err);
        std::stringstream ss;
        ss << e.rdbuf();
        r.stderrText = ss.str();
        std::ifstream d(dump);
        // With false as the third argument a broken dump does not throw; the test then fails at
        // its own assertion, which prints the stderr text.
        if (d) r.state = json::parse(d, nullptr, false);
        return r;
    }

    // The settings file as the last flush left it (null when there is none).
    json settingsOnDisk() const {
        std::ifstream in(dir / "save" / "zandreltk-1.json");
        return in ? json::parse(in, nullptr, false) : json();
    }
};

TEST_F(HeadlessRunTest, SixHundredFramesRunTheLoopAndTheFaderShowsTheMainMenu) {
    RunResult r = run("--no-gpu --ticks 600 --debug");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_TRUE(r.state.is_object()) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("fatal"), std::string::npos) << r.stderrText;

    const json& engine = r.state["engine"];
    EXPECT_TRUE(engine["active"].get<bool>());
    // Settle frames and the context answer take the first frames; every later frame runs one tick.
    EXPECT_GE(engine["ticks"].get<long>(), 585);
    // Together the two bounds allow 7 to 15 of the 600 frames to pass without a tick.
    EXPECT_LE(engine["ticks"].get<long>(), 593);
    EXPECT_EQ(engine["ticks"], engine["draws"]);
    // The default screen is the design times 1.5.
    EXPECT_DOUBLE_EQ(engine["sizeMultiplierX"].get<double>(), 1.5);
    // At 820 x 480 design units, a factor of 1.5 both ways means a screen of 1230 x 720 pixels.
    EXPECT_DOUBLE_EQ(engine["sizeMultiplierY"].get<double>(), 1.5);

    // The fader's timeline switched to the main menu and then removed itself.
    ASSERT_TRUE(r.state["sceneStack"].is_array());
    EXPECT_TRUE(r.state["sceneStack"].empty()) << r.state["sceneStack"];
    EXPECT_EQ(r.state["currentSceneName"], "mainMenu");
    EXPECT_EQ(r.state["currentScene"]["class"], "gameObjects.scenes.MainMenu");
    EXPECT_TRUE(r.state["fader"].is_null()) << r.state["fader"];
}

// A text that is not UTF-8 (here the menu's PLAY from a data folder) still leaves a dump, with U+FFFD for it.
TEST_F(HeadlessRunTest, TextThatIsNotUtf8StillLeavesAStateDump) {
    std::ifstream in(std::string(PP_FIXTURES) + "/../../data/texts.txt");
    std::stringstream texts;
    texts << in.rdbuf();
    std::string table = texts.str();
    // If the text table could not be read, the string is empty, the search finds nothing and the
    // next assertion stops the test before the replacement.
    const size_t play = table.find("#PLAY\nPLAY");
    ASSERT_NE(play, std::string::npos);
    // Both strings are 10 bytes long, so only the A of PLAY changes. The byte 0xFF can never occur
    // in UTF-8, and the escape ends before Y because Y is not a hex digit.
    table.replace(play, 10, "#PLAY\nPL\xffY");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "texts.txt") << table;

    RunResult r = run("--no-gpu --ticks 400 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_TRUE(r.state.is_object()) << r.stderrText;
    EXPECT_NE(r.state["currentScene"].dump().find("PL\uFFFDY"), std::string::npos);
}

TEST_F(HeadlessRunTest, GpuRunWritesScreenshotsOfTheSplashAndTheScene) {
    fs::path splash = dir / "splash.png";
    fs::path scene = dir / "scene.png";
    // No --no-gpu here, since the pictures must really be drawn. Each request is a frame number, a
    // colon and a path; the second asks for frame 40, the same number as the run's length.
    RunResult r = run("--ticks 40 --size 820x480 --screenshot 3:" + splash.string() + " --screenshot 40:" + scene.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    scenario::Screenshot title(splash.string()), menu(scene.string());
    ASSERT_TRUE(title.loaded()) << r.stderrText;
    ASSERT_TRUE(menu.loaded());
    EXPECT_EQ(menu.width, 820);
    EXPECT_EQ(menu.height, 480);

    // Known-colour spots: the title card on its background, then the main menu's still parts.
    struct Spot {
        const scenario::Screenshot* shot;
        const char* what;
        int x, y;
        scenario::Rgb colour;
    };
    const scenario::Rgb cardBackground{44, 72, 71}, card{255, 241, 208}, exitRed{255, 74, 74},
        musicBlue{63, 182, 255}, fxOrange{255, 154, 46}, panelCream{255, 244, 214};
    // At 820 x 480 one pixel is one design unit, so these are design coordinates. The larger areas
    // are probed at points far apart, such as 170,150 and 650,320 on the title card, so a shape
    // that is misplaced or only partly drawn fails.
    const Spot spots[] = {
        {&title, "title background", 20, 20, cardBackground}, {&title, "title background", 800, 460, cardBackground},
        {&title, "title card", 170, 150, card},               {&title, "title card", 650, 320, card},
        {&menu, "exit button", 26, 44, exitRed},              {&menu, "exit button", 62, 44, exitRed},
        {&menu, "music button", 704, 22, musicBlue},          {&menu, "effects button", 776, 22, fxOrange},
        {&menu, "title panel", 150, 75, panelCream},          {&menu, "title panel", 380, 75, panelCream},
        {&menu, "title panel", 262, 160, panelCream},
    };
    for (const Spot& s : spots) EXPECT_TRUE(s.shot->regionIs(s.x, s.y, 3, s.colour)) << s.what;
}

// The music button only writes the settings store in memory; the exit sequence's flush puts it on disk.
TEST_F(HeadlessRunTest, ScriptedCloseRunsTheExitSequence) {
    fs::path script = dir / "input.txt";
    // The temporary stream closes at the end of the statement, so the whole script is on disk
    // before the game starts.
    std::ofstream(script) << "# switch the music off, then close the window\n60 down 704 44\n62 up 704 44\n100 close\n";
    RunResult r = run("--no-gpu --size 820x480 --ticks 600 --input " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The run was allowed 600 frames, so fewer than 100 ticks shows that the close at frame 100
    // ended it.
    EXPECT_LT(r.state["engine"]["ticks"].get<long>(), 100);
    // With no settings file the lookup yields null, which is not equal to false, so a missing
    // flush fails here instead of passing unnoticed.
    EXPECT_EQ(settingsOnDisk()["MUSENABLED"]["v"], false) << "the exit sequence flushed the settings store";
}

TEST_F(HeadlessRunTest, BadOptionsAndScriptsFailWithAMessage) {
    EXPECT_EQ(run("--ticks nine").exitCode, 2);
    fs::path script = dir / "bad.txt";
    // The frame and the numbers are well formed and only the action word is unknown; the message
    // must name the script line where it stands.
    std::ofstream(script) << "5 wiggle 1 2\n";
    RunResult r = run("--no-gpu --input " + script.string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.stderrText.find("line 1"), std::string::npos) << r.stderrText;
}

TEST_F(HeadlessRunTest, TheTrophyButtonOpensTheTrophyRoomAndEscapeComesBack) {
    fs::path script = dir / "trophy.txt";
    std::ofstream(script) << "60 down 140 44\n62 up 140 44\n";
    // The dump shows only the end of a run, so the trophy room needs a run that stops there,
    // before the Escape at frame 150 is added.
    RunResult there = run("--no-gpu --size 820x480 --ticks 140 --input " + script.string());
    ASSERT_EQ(there.exitCode, 0) << there.stderrText;
    EXPECT_EQ(there.state["currentSceneName"], "trophyRoom");
    EXPECT_EQ(there.state["sceneStack"], json::array({"mainMenu"}));

    // Appending keeps the click, because the second run is a new process that must find its way to
    // the trophy room again. Key 27 is Escape.
    std::ofstream(script, std::ios::app) << "150 key 27\n";
    RunResult back = run("--no-gpu --size 820x480 --ticks 220 --input " + script.string());
    ASSERT_EQ(back.exitCode, 0) << back.stderrText;
    EXPECT_EQ(back.state["currentSceneName"], "mainMenu");
    EXPECT_TRUE(back.state["sceneStack"].empty());
}

TEST_F(HeadlessRunTest, EscapeOnTheMainMenuAsksWhetherToQuit) {
    fs::path script = dir / "escape.txt";
    std::ofstream(script) << "60 key 27\n";
    RunResult r = run("--no-gpu --size 820x480 --ticks 100 --input " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.state["currentSceneName"], "mainMenu");
    // With no scene to go back to, Escape opens a dialog over the menu; the current scene stays
    // mainMenu.
    ASSERT_TRUE(r.state["modalDialog"].is_object());
    EXPECT_EQ(r.state["modalDialog"]["name"], "sureQuestion");
}

TEST_F(HeadlessRunTest, YesOnTheExitQuestionEndsTheGame) {
    fs::path script = dir / "quit.txt";
    // The music click comes first so that the flush has a change to write. Escape at frame 60
    // opens the question, and the click at 100 to 102 lands on its yes button.
    std::ofstream(script) << "40 down 704 44\n42 up 704 44\n60 key 27\n100 down 325 338\n102 up 325 338\n";
    RunResult r = run("--no-gpu --size 820x480 --ticks 400 --input " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_LT(r.state["engine"]["ticks"].get<long>(), 110) << "the run ended at the click, not after 400 frames";
    // The dump holds the bare value, while the file wraps it in an object under "v", hence the
    // different lookup in the next check.
    EXPECT_EQ(r.state["settings"]["settings"]["MUSENABLED"], false) << "the music button was pressed";
    EXPECT_EQ(settingsOnDisk()["MUSENABLED"]["v"], false) << "the exit sequence flushed the settings store";
}

TEST_F(HeadlessRunTest, TheMenuMusicLoopsAfterItsIntroAndTheMusicButtonSwitchesItOffForGood) {
    // This run must come first: it needs the untouched save folder, where the music is still on.
    RunResult playing = run("--no-gpu --size 820x480 --ticks 400");
    ASSERT_EQ(playing.exitCode, 0) << playing.stderrText;
    const json& music = playing.state["sound"];
    EXPECT_EQ(music["musicId"], 28) << "past the four-beat intro, in the loop";
    EXPECT_TRUE(music["musicPlaying"].get<bool>());
    EXPECT_GT(music["musicPosition"].get<double>(), 0);
    EXPECT_GT(music["musicLevel"].get<double>(), 0) << "the mixer hears the music";

    fs::path script = dir / "music-off.txt";
    // The close waits 88 frames after the button is released, which leaves time for the fade to
    // finish before the state is dumped.
    std::ofstream(script) << "60 down 704 44\n62 up 704 44\n150 close\n";
    RunResult off = run("--no-gpu --size 820x480 --ticks 200 --input " + script.string());
    ASSERT_EQ(off.exitCode, 0) << off.stderrText;
    EXPECT_FALSE(off.state["sound"]["musON"].get<bool>());
    EXPECT_FALSE(off.state["sound"]["musicPlaying"].get<bool>()) << "faded out and released";
    EXPECT_EQ(off.state["settings"]["settings"]["MUSENABLED"], false);

    // No script this time, so the music can be off only because of what the previous run left in
    // the save folder.
    RunResult again = run("--no-gpu --size 820x480 --ticks 200");
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_FALSE(again.state["sound"]["musON"].get<bool>()) << "the switch persists";
    EXPECT_FALSE(again.state["sound"]["musicPlaying"].get<bool>());
}

}  // namespace
