// The real game, headless, with the services: the web records against a loopback peer, the local
// game-services stand-in, the trophy room's reveal and scrolling, and the score dialogue. The main menu of
// these runs carries extra buttons on its bottom row that call the services from data.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../unit/RecordsPeer.h"
#include "ScenarioFolder.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RecordsPeer;

namespace {

// Separates the fields inside one section of the records answer. SEP, which is RS - RS - RS,
// stands between sections, so a plain field may not be a lone "-" between two separators.
const std::string RS = "\x1e";
const std::string SEP = RS + "-" + RS + "-" + RS;

// The menu's own records button (without game services in the podium's place), and the bottom row of buttons
// added to the menu for these runs, by x at y = 440.
const int RECORDS_X = 192, RECORDS_Y = 44, RECORDS_BESIDE_PODIUM_X = 266;
// One extra button on the menu's bottom row. The path goes unescaped into the onClick attribute,
// so it must hold no quote, ampersand or angle bracket. Its parts are divided by the printable
// symbol ␞, not by the control character in RS, which XML 1.0 does not allow.
struct MenuButton {
    int x;
    const char* path;
};
// The last part of a path is the argument: a click here submits a score of 120, the number the
// local services test looks for. The buttons stand 150 apart and their click areas are 140 wide,
// so neighbours do not overlap.
const MenuButton SUBMIT{240, "engine.ads.HiscoreManager␞submitScores␞120"};
const MenuButton EARN_WINNER{390, "engine.achievements.AchievementButton␞giveIt␞WINNER"};
const MenuButton EARN_CANDY{540, "engine.achievements.AchievementButton␞giveIt␞CANDY1"};
const MenuButton SCORES{690, "engine.achievements.RecordsRoom␞showScores␞1234"};

// Writes a press and its release two frames later, as input script lines: click(60, 192, 44) gives
// "60 down 192 44" and "62 up 192 44". Each line ends in a newline, so callers can append further
// events directly, in frame order.
std::string click(long frame, int x, int y) {
    return std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
// The 440 must stay equal to the y that writeMenu gives the buttons, or these clicks miss them.
std::string click(long frame, const MenuButton& b) { return click(frame, b.x, 440); }

// What one run left behind. exitCode stays -1 unless the command exited normally, and state is
// null when no dump could be opened, so tests assert the exit code before they read the state.
struct GameRun {
    int exitCode = -1;
    std::string stderrText;
    json state;
};

class ServicesRunTest : public ::testing::Test {
protected:
    // Holds the scenes, saves, scripts, dumps and pictures of one test. Runs within the same test
    // share it, so whatever a run saves is there for the next unless the test removes it.
    fs::path dir;

    // The folders come first because an ofstream does not create missing directories; writeMenu
    // and seedPermanent both write into them.
    void SetUp() override {
        dir = scenario::scenarioFolder("pp-services-");
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "save");
        writeMenu();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game's scenes with the extra buttons at the end of the main menu; every other file is built in.
    void writeMenu() {
        std::ifstream in(fs::path(PP_DATA) / "scenes.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string scenes = text.str();
        std::string buttons;
        for (const MenuButton& b : {SUBMIT, EARN_WINNER, EARN_CANDY, SCORES})
            buttons += "\t\t<node classID=\"6\" enabled=\"true\" x=\"" + std::to_string(b.x) +
                       "\" y=\"440\" scale=\"1\" alpha=\"1\" visible=\"true\" scaleX=\"1\" scaleY=\"1\" animation=\"816\" "
                       "rect=\"-70d-24d140d48\" onClick=\"" + b.path + "\"/>\n";
        // Finds the menu's closing tag by its layout: a newline, exactly one tab, then the tag.
        // Nodes nested in the menu are indented deeper and do not match. The scenes file must keep
        // this indentation and the attribute order of the opening tag.
        const size_t menu = scenes.find("<node ueuaaie=\"mainMenu\"");
        const size_t end = scenes.find("\n\t</node>", menu);
        // The +1 steps past the newline, so the buttons start on a line of their own and the
        // closing tag follows them, making them the menu's last children.
        scenes.insert(end + 1, buttons);
        std::ofstream(dir / "data" / "scenes.xml") << scenes;
    }
    // Replaces the whole permanent store and must be called before run. Each value is wrapped with
    // its kind, such as {"k": "i", "v": 9999}, whereas the state dump shows the bare value. The
    // name differs by one letter from zandreltk-1.json, where other scenarios put the gold and the
    // level.
    void seedPermanent(const json& values) { std::ofstream(dir / "save" / "zandrelptk-1.json") << values.dump(); }

    // Plays the script for the given number of frames and waits for the game to end. The command
    // passes through the shell unquoted, so args may hold several options, while paths must have
    // no spaces. A screenshot asked for at the frame number given as frames shows the last frame.
    GameRun run(const std::string& script, long frames, const std::string& args) {
        std::ofstream(dir / "input.txt") << script;
        const fs::path dump = dir / "state.json", err = dir / "stderr.txt";
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --size 820x480 --data-dir " +
                                (dir / "data").string() + " --save-dir " + (dir / "save").string() + " --ticks " +
                                std::to_string(frames) + " --input " + (dir / "input.txt").string() +
                                " --dump-state " + dump.string() + " --debug " + args + " 2>" + err.string();
        GameRun r;
        const int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream e;
        // When the file is empty this sets the stream's fail bit, which does no harm: only e.str()
        // is read afterwards, and it gives an empty string.
        e << std::ifstream(err).rdbuf();
        r.stderrText = e.str();
        std::ifstream d(dump);
        // With exceptions turned off, a broken dump yields a discarded value instead of throwing
        // out of the test.
        if (d) r.state = json::parse(d, nullptr, false);
        return r;
    }

    // Searches depth first, the node itself included, and returns the first match in tree order,
    // or nullptr. The pointer refers into the given tree, so the GameRun must outlive it.
    static const json* find(const json& node, const std::string& name) {
        if (node.value("name", "") == name) return &node;
        if (node.contains("children"))
            for (const json& child : node["children"])
                if (const json* found = find(child, name)) return found;
        return nullptr;
    }
    // The texts shown by the text fields named `name` below `node`, in tree order.
    static std::vector<std::string> texts(const json& node, const std::string& name) {
        std::vector<std::string> out;
        // A std::function, because the lambda has to call itself by name. The walk goes on below a
        // match, and a node with the right name but no text is passed over.
        std::function<void(const json&)> walk = [&](const json& n) {
            if (n.value("name", "") == name && n.contains("text")) out.push_back(n["text"]);
            if (n.contains("children"))
                for (const json& child : n["children"]) walk(child);
        };
        walk(node);
        return out;
    }
    // A key that was never stored gives null, so a comparison with the expected value fails
    // instead of throwing.
    static json permanent(const GameRun& r, const std::string& key) { return r.state["settings"]["permanent"].value(key, json()); }
};

TEST_F(ServicesRunTest, TheRecordsSceneShowsTheLinesThePeerAnswers) {
    // The first section gives the player's id, 17. Then come two tables of id, name and score: 17
    // Ann 300, 9 Bob 250, 4 Cy 120 in the first, and 4 Cy 999 in the second. The scene must show
    // the first table only, so 999 may not appear among the scores.
    RecordsPeer peer("yourID" + RS + "17" + SEP + "17" + RS + "Ann" + RS + "300" + RS + "9" + RS + "Bob" + RS + "250" +
                     RS + "4" + RS + "Cy" + RS + "120" + SEP + "4" + RS + "Cy" + RS + "999");
    const fs::path shot = dir / "records.png";
    GameRun r = run(click(60, RECORDS_X, RECORDS_Y), 200, "--records-url " + peer.url() + " --screenshot 200:" + shot.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("tick error"), std::string::npos) << r.stderrText;

    const auto requests = peer.requests();
    // Opening the scene asks exactly once, and the empty name and score below show that looking at
    // the records submits nothing.
    ASSERT_EQ(requests.size(), 1u) << "rejected: " << peer.rejected().size();
    EXPECT_EQ(requests[0].name, "");
    EXPECT_EQ(requests[0].score, "");
    EXPECT_EQ(requests[0].gameID, "tk-1");
    EXPECT_TRUE(requests[0].lengthMatches);

    EXPECT_EQ(r.state["currentSceneName"], "recordsRoom");
    const json* layer = find(r.state["currentScene"], "layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(texts(*layer, "nm"), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(texts(*layer, "score"), (std::vector<std::string>{"300", "250", "120"}));
    EXPECT_EQ(permanent(r, "myRecords_0"), "17");

    scenario::Screenshot picture(shot.string());
    ASSERT_TRUE(picture.loaded());
    // The first line's strip (the panel's cream face) under the first name.
    EXPECT_TRUE(picture.regionIs(560, 96, 2, scenario::Rgb{255, 244, 214}, 12));
}

TEST_F(ServicesRunTest, AnErrorAnswerADeadEndpointOrNoneLeaveTheSceneWithoutLines) {
    // Lives outside the loop so that its request count covers all three cases; the check after the
    // loop then shows that only the first case reached it.
    RecordsPeer error("error");
    struct Case {
        const char* what;
        std::string args;
        // An answer without tables says so; a request lost on the way never answers.
        bool told;
    };
    const Case cases[] = {
        {"error", "--records-url " + error.url(), true},
        {"dead endpoint", "--records-url " + RecordsPeer::deadUrl(), false},
        {"no endpoint", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun r = run(click(60, RECORDS_X, RECORDS_Y), 200, c.args);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(r.state["currentSceneName"], "recordsRoom");
        const json* layer = find(r.state["currentScene"], "layer");
        ASSERT_NE(layer, nullptr);
        // A layer without lines may appear in the dump with an empty child list or with none at
        // all.
        EXPECT_TRUE(!layer->contains("children") || (*layer)["children"].empty());
        EXPECT_EQ(r.stderrText.find("tick error"), std::string::npos) << r.stderrText;
        const json* none = find(r.state["currentScene"], "noRecords");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ((*none)["visible"], c.told);
    }
    EXPECT_EQ(error.requests().size(), 1u);
}

TEST_F(ServicesRunTest, LocalServicesRecordTheSignInTheScoreAndTheUnlockAndAnswerWithTheRecordsScene) {
    const fs::path file = dir / "services.json";
    // The submit at frame 60 leads to the records scene, so the click at frame 200 lands where the
    // earn button no longer is and must add no call.
    GameRun r = run(click(60, SUBMIT) + click(200, EARN_WINNER), 260, "--local-services " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::ifstream in(file);
    const json services = json::parse(in, nullptr, false);
    // Also catches a file that is missing or broken, since a discarded value is not an object.
    ASSERT_TRUE(services.is_object());
    std::vector<std::string> calls;
    for (const json& call : services["calls"]) calls.push_back(call["call"]);
    EXPECT_EQ(calls, (std::vector<std::string>{"signIn", "submitScore", "showLeaderboard"}))
        << "the menu's earn button was under the records scene by then";
    EXPECT_EQ(services["calls"][1]["leaderboard"], "pinata.leaderboard.gold");
    EXPECT_EQ(services["calls"][1]["score"], 120);
    EXPECT_EQ(r.state["currentSceneName"], "recordsRoom") << "the stand-in has no leaderboard screen";
    EXPECT_EQ(permanent(r, "playerName"), "Player");

    // Once set up, an earned achievement is unlocked there.
    fs::remove(dir / "save" / "zandrelptk-1.json");
    // Escape (key 27) at frame 150 leaves the records scene, so this time the click at 220 reaches
    // the earn button on the menu.
    GameRun again = run(click(60, SUBMIT) + "150 key 27\n" + click(220, EARN_WINNER), 300, "--local-services " + file.string());
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    std::ifstream in2(file);
    const json after = json::parse(in2, nullptr, false);
    // Only the last call is compared, because services.json is kept from the first run and may
    // still hold its calls.
    EXPECT_EQ(after["calls"].back(), json({{"call", "unlockAchievement"}, {"achievement", "pinata.achievement.winner"}}));
    EXPECT_EQ(after["unlocked"], json({"pinata.achievement.winner"}));
    EXPECT_EQ(permanent(again, "A_WINNER"), true);
}

TEST_F(ServicesRunTest, TheMenuShowsThePodiumOnlyWithGameServicesAndItsTrophyUnlockedOnceOneIsEarned) {
    const struct {
        const char* name;
        bool services;
        bool earned;
    } cases[] = {{"a first start without services", false, false}, {"services and a trophy", true, true}};
    for (const auto& c : cases) {
        // The store left by the previous case would otherwise decide what this menu shows.
        fs::remove(dir / "save" / "zandrelptk-1.json");
        if (c.earned) seedPermanent({{"A_HONEY", {{"k", "b"}, {"v", true}}}});
        const std::string services = c.services ? "--local-services " + (dir / "services.json").string() : "";
        GameRun r = run("", 100, services);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const json& menu = r.state["currentScene"];
        const json* podium = find(menu, "leaderboardBtn");
        const json* records = find(menu, "recordsBtn");
        ASSERT_TRUE(podium && records) << c.name;
        EXPECT_EQ((*podium)["visible"], c.services) << c.name << ": a podium that cannot open anything is not shown";
        // Without services the records button takes the podium's place at 192; with them it moves
        // aside to 266.
        EXPECT_EQ((*records)["x"], c.services ? RECORDS_BESIDE_PODIUM_X : RECORDS_X) << c.name;
        EXPECT_EQ((*find(menu, "trophyLocked"))["visible"], !c.earned) << c.name;
        EXPECT_EQ((*find(menu, "trophyEarned"))["visible"], c.earned) << c.name;
    }
}

TEST_F(ServicesRunTest, AnAchievementEarnedOnTheMenuNotifiesAndIsRevealedInTheTrophyRoom) {
    // One short of the 10,000 candy that the trophy's text asks for, so a single click on the earn
    // button is enough to complete it.
    seedPermanent({{"AC_CANDY1", {{"k", "i"}, {"v", 9999}}}});
    const fs::path notified = dir / "notified.png", revealed = dir / "revealed.png";
    // The notification slides in at the right, row y = 130; a click on it opens the trophy room.
    GameRun r = run(click(60, EARN_CANDY) + click(110, 690, 130), 240,
                "--screenshot 100:" + notified.string() + " --screenshot 240:" + revealed.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(permanent(r, "A_CANDY1"), true);
    EXPECT_EQ(r.state["currentSceneName"], "trophyRoom");
    const json& room = r.state["currentScene"];
    const json* candy = find(room, "CANDY1");
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ((*candy)["animation"], 801) << "revealed";
    EXPECT_EQ(texts(room, "title")[0], "Golden Candy");
    EXPECT_EQ(texts(room, "txt1")[0], "For collecting");
    EXPECT_EQ(texts(room, "txt2")[0], "10,000 candy");

    scenario::Screenshot menu(notified.string()), shelf(revealed.string());
    ASSERT_TRUE(menu.loaded() && shelf.loaded());
    EXPECT_TRUE(menu.regionIs(740, 130, 2, scenario::Rgb{255, 244, 214}, 30)) << "the notification's panel";
    EXPECT_TRUE(shelf.regionIs(410, 420, 2, scenario::Rgb{255, 244, 214}, 30)) << "the description pane";
}

TEST_F(ServicesRunTest, TheTrophyShelfScrollsByArrowKeysTheWheelAndTheArrowButtons) {
    struct Case {
        const char* way;
        std::string input;
        // Bounds for the shelf's x at the end of the run. It falls as the shelf moves left, so
        // atMost proves that it moved far enough and atLeast that it did not run too far.
        double atMost, atLeast;
    };
    // Presses the menu's trophy button; every case's own input starts at frame 120, once the room
    // is open.
    const std::string open = click(60, 118, 44);
    const Case cases[] = {
        {"right arrow key", "120 key 39\n", -300, -1261},
        {"wheel toward the player", "120 wheel 0 -1\n", -300, -1261},
        {"right arrow button", click(120, 776, 400), -300, -1261},
        {"there and back", "120 key 39\n200 key 37\n", 50, -50},
        {"drag to the left", "120 down 600 200\n121 move 500 200\n122 move 400 200\n123 move 300 200\n124 up 300 200\n",
         -100, -1261},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Only the state is read here, so no picture has to be drawn. The 300 frames leave at
        // least 100 after the last key for the shelf to finish moving.
        GameRun r = run(open + c.input, 300, "--no-gpu");
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ASSERT_EQ(r.state["currentSceneName"], "trophyRoom");
        const json* shelf = find(r.state["currentScene"], "container");
        ASSERT_NE(shelf, nullptr);
        const double x = (*shelf)["x"];
        EXPECT_LE(x, c.atMost);
        EXPECT_GE(x, c.atLeast);
    }
}

// Builds its own command instead of using run, because one case needs a variable set in front of
// the program name.
TEST_F(ServicesRunTest, BadServiceSettingsStopTheGameWithAMessage) {
    std::ofstream(dir / "bad.json") << "not json";
    struct Case {
        const char* what;
        // The prefix ends in a space, so the shell takes it as an assignment for this one command.
        // The message must name the setting at fault: the option in one case, the variable in the
        // other.
        std::string prefix, args, message;
    };
    const Case cases[] = {
        {"a local services file that is no record", "", "--local-services " + (dir / "bad.json").string(),
         "bad.json: is not a JSON object"},
        {"a records address that is not web", "", "--records-url ftp://records.test", "--records-url"},
        {"the same in the environment", "PINATA_RECORDS_URL=ftp://records.test ", "", "PINATA_RECORDS_URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cmd = c.prefix + PP_GAME_BINARY + " --headless --no-gpu --ticks 5 " + c.args + " 2>" +
                                (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        // The exit code alone would not tell a refusal from some other failure, so the message is
        // checked as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
        std::stringstream e;
        e << std::ifstream(dir / "err.txt").rdbuf();
        EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
    }
}

TEST_F(ServicesRunTest, TheScoreDialogueShowsTheScoreAndTheTypedName) {
    const fs::path shot = dir / "dialogue.png";
    // The keys are A, B, backspace and C: the name grows to "AB", shrinks to "A" and ends as "AC".
    // They start at frame 110 to give the dialogue, opened by the click at 60, time to appear.
    GameRun r = run(click(60, SCORES) + "110 key 65\n112 key 66\n114 key 8\n116 key 67\n", 160,
                "--screenshot 160:" + shot.string());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json* dialogue = find(r.state["currentScene"], "scoresUI");
    ASSERT_NE(dialogue, nullptr);
    // The 1234 from the button's path, shown with a dollar sign and a thousands comma.
    EXPECT_EQ(texts(*dialogue, "scoreTxt"), std::vector<std::string>{"$1,234"});
    EXPECT_EQ(texts(*dialogue, "nameTxt"), std::vector<std::string>{"AC"});
    scenario::Screenshot picture(shot.string());
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(picture.regionIs(410, 300, 2, scenario::Rgb{255, 244, 214}, 30)) << "the dialogue's panel";
}

}  // namespace
