// Saved games with values the game cannot use, continued as a player would: each damaged value takes its
// default, everything else of the game carries on, and the file as it was stays beside the repaired one.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "PlayScript.h"
#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Frame of the press on the menu's continue button, in a window with the size that run() asks for.
constexpr int MENU_PRESS = 60;
constexpr int CONTINUE_X = 330, MENU_BUTTONS_Y = 310;
// Length of a run in ticks: 120 leaves 60 after the press at 60 for the level to come up.
constexpr int SHOWN = 120;

// The store keeps a value as an object with its kind under k and the value under v. These three
// build the kinds i, n and s, so a case can also give a key a kind the game does not expect there,
// such as text for gold.
json integer(int v) { return {{"k", "i"}, {"v", v}}; }
json number(double v) { return {{"k", "n"}, {"v", v}}; }
json text(const std::string& v) { return {{"k", "s"}, {"v", v}}; }

// Level 3 with 50 gold, the bat bought up to level 2 and in the hand, the power and candy skills at 2.
json goodGame() {
    // The names in the state dump join weapon and level: weapon_bat with weapon_bat_lvl 2 is
    // expected back as weapon_bat2. The damage cases change or erase one key of this save, so
    // their expected values are these ones except where the repair shows.
    return {{"currentLevel", integer(3)},        {"gold", integer(50)},
            {"weapon_bat_lvl", integer(2)},      {"current_weapon", text("weapon_bat")},
            {"currentWeaponLvl", integer(-1)},   {"playersPow", integer(2)},
            {"power", integer(2)},               {"candiesPrice", integer(2)},
            {"glowe_bikers_lvl", integer(1)},    {"current_glowe", text("glowe_bikers")}};
}

struct GameRun {
    json state;
    std::string err;
    // The raw result of std::system, to be read through WIFEXITED and WEXITSTATUS.
    int status = -1;
};

class DamagedSaveTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = scenario::scenarioFolder("pp-damaged-");
        // The tests write the store before the first run, so its folder has to exist by then.
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path store() const { return dir / "save" / "zandreltk-1.json"; }

    // Plays the binary on whatever lies in the save folder and does not clear it, so a second call
    // continues from what the first one wrote.
    GameRun run(int ticks, bool pressContinue) {
        std::ofstream input(dir / "input.txt");
        if (pressContinue) scenario::press(input, MENU_PRESS, CONTINUE_X, MENU_BUTTONS_Y);
        // Closed here so that the press is on disk before the game reads the script. Without a
        // press the file still exists, but empty.
        input.close();
        const fs::path dump = dir / "state.json";
        const fs::path err = dir / "stderr.txt";
        // Otherwise a run that dies before its dump would show the state of the run before.
        fs::remove(dump);
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --debug --size 820x480 --save-dir " +
                                (dir / "save").string() + " --dump-state " + dump.string() + " --input " +
                                (dir / "input.txt").string() + " --ticks " + std::to_string(ticks) + " 2>" + err.string();
        GameRun r;
        r.status = std::system(cmd.c_str());
        std::ifstream d(dump);
        // With exceptions off, a missing or broken dump gives a discarded value, for which
        // is_object() is false.
        r.state = json::parse(d, nullptr, false);
        std::ifstream e(err);
        r.err.assign(std::istreambuf_iterator<char>(e), {});
        return r;
    }

    // Counts the files named like the store with .corrupt- and anything after it; the store itself
    // does not match.
    int keptCopies() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir / "save"))
            n += entry.path().filename().string().starts_with("zandreltk-1.json.corrupt-") ? 1 : 0;
        return n;
    }
};

// One damaged key and what the state dump must show after the repair. The fields from level on are
// expected results, not input.
struct Damage {
    const char* what;
    const char* key;
    json value;  // null: the key is missing
    int level;
    int gold;
    const char* weapon;
    const char* glove;
    // The key whose repair the debug output tells, when it is not the damaged one.
    const char* repaired = nullptr;
    // 4 is what the candy skill of 2 in goodGame() yields; just the case that damages this skill
    // expects another value.
    int candyValue = 4;
};

TEST_F(DamagedSaveTest, EachImpossibleValueTakesItsDefaultAndTheRestOfTheGameCarriesOn) {
    // Some cases need a second look. 3e9 is a whole number but lies above the largest 32-bit int,
    // 2147483647. Seven owned bat levels come down to weapon_bat3, not to nothing. Glove level 0
    // is a proper value in itself, but it leaves current_glowe naming a glove the player does not
    // own, so that key is the one repaired.
    const Damage cases[] = {
        {"negative gold", "gold", integer(-50), 3, 0, "weapon_bat2", "glowe_bikers"},
        {"gold past the int", "gold", number(3e9), 3, 0, "weapon_bat2", "glowe_bikers"},
        {"gold as text", "gold", text("lots"), 3, 0, "weapon_bat2", "glowe_bikers"},
        {"gold with a fraction", "gold", number(12.5), 3, 0, "weapon_bat2", "glowe_bikers"},
        {"level far past the last pinata", "currentLevel", integer(999), 1, 50, "weapon_bat2", "glowe_bikers"},
        {"level 0", "currentLevel", integer(0), 1, 50, "weapon_bat2", "glowe_bikers"},
        {"level -1", "currentLevel", integer(-1), 1, 50, "weapon_bat2", "glowe_bikers"},
        {"level as text", "currentLevel", text("x"), 1, 50, "weapon_bat2", "glowe_bikers"},
        {"level missing", "currentLevel", nullptr, 1, 50, "weapon_bat2", "glowe_bikers"},
        {"a weapon that does not exist", "current_weapon", text("weapon_nope"), 3, 50, "def_weapon", "glowe_bikers"},
        {"a weapon not owned", "current_weapon", text("weapon_hammer"), 3, 50, "def_weapon", "glowe_bikers"},
        {"a bag in the weapon's place", "current_weapon", text("def_bag"), 3, 50, "def_weapon", "glowe_bikers"},
        {"a glove not owned", "glowe_bikers_lvl", integer(0), 3, 50, "weapon_bat2", "def_glowe", "current_glowe"},
        {"owned levels the weapon lacks", "weapon_bat_lvl", integer(7), 3, 50, "weapon_bat3", "glowe_bikers"},
        {"a selected weapon level not owned", "currentWeaponLvl", integer(9), 3, 50, "weapon_bat2", "glowe_bikers"},
        {"a candy skill past the dearest candy", "candiesPrice", integer(50), 3, 50, "weapon_bat2", "glowe_bikers",
         nullptr, 2},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case, so the single kept copy counted at the end comes from this
        // case.
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        json saved = goodGame();
        if (c.value.is_null()) saved.erase(c.key);
        else saved[c.key] = c.value;
        std::ofstream(store()) << saved.dump();

        const GameRun r = run(SHOWN, true);
        // The checks below index into the state, which needs a real object, so a failed run ends
        // the test here.
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.err;
        ASSERT_TRUE(r.state.is_object()) << r.err;
        EXPECT_EQ(r.state["currentSceneName"], "level1");
        const json& game = r.state["game"];
        EXPECT_EQ(game["currentLevel"], c.level);
        EXPECT_EQ(game["gold"], c.gold);
        EXPECT_EQ(game["weapon"]["name"], c.weapon);
        EXPECT_EQ(game["glove"]["name"], c.glove);
        EXPECT_EQ(game["candiesValue"], c.candyValue);
        EXPECT_EQ(r.state["settings"]["settings"]["playersPow"], 2) << "an untouched value is kept";
        // The debug line has to name the repaired key, which ties the repair to this damage and
        // not to some other value.
        EXPECT_NE(r.err.find(std::string("save: ") + (c.repaired ? c.repaired : c.key)), std::string::npos) << r.err;
        EXPECT_EQ(keptCopies(), 1);
    }
}

TEST_F(DamagedSaveTest, ASoundSaveIsNeitherChangedNorCopied) {
    std::ofstream(store()) << goodGame().dump();
    const GameRun r = run(SHOWN, true);
    EXPECT_EQ(r.state["game"]["currentLevel"], 3);
    EXPECT_EQ(r.state["game"]["weapon"]["name"], "weapon_bat2");
    // Not one repair line may appear, whatever key it names.
    EXPECT_EQ(r.err.find("save: "), std::string::npos) << r.err;
    EXPECT_EQ(keptCopies(), 0);
}

// A store near the reader's limit is written back no larger, so the next start still reads it.
TEST_F(DamagedSaveTest, ALargeStoreIsWrittenBackReadableAndTheGameContinuesAfterARestart) {
    json saved = goodGame();
    saved["currentLevel"] = integer(3);
    // Many small entries, as a long game leaves them: written with indents, such a store grew past the limit.
    size_t size = saved.dump().size();
    for (int i = 0; size < 3770000; ++i) {
        const std::string key = "note_" + std::to_string(i);
        saved[key] = text("abcdefgh");
        // Adds up the size instead of dumping the growing store each time. The entry's own dump
        // has two braces too many and lacks the comma, hence minus 1: note_0 dumps to 35
        // characters and adds 34. The loop stops just past 3770000, below the 4194304 bytes
        // checked after the run.
        size += json{{key, saved[key]}}.dump().size() - 1;
    }
    std::ofstream(store()) << saved.dump();

    const GameRun first = run(SHOWN, true);
    ASSERT_EQ(first.state["game"]["currentLevel"], 3) << first.err;
    EXPECT_LE(fs::file_size(store()), 4u << 20);
    std::ifstream written(store());
    const std::string writtenText((std::istreambuf_iterator<char>(written)), {});
    // goodGame() has no HP key, so finding it proves that the game rewrote the file and the size
    // above is that of its own output.
    EXPECT_NE(writtenText.find("\"HP\""), std::string::npos) << "the game in play was saved";
    // Starts from the file the first run wrote, as the folder is not cleared in between.
    const GameRun second = run(SHOWN, true);
    EXPECT_EQ(second.state["game"]["currentLevel"], 3) << second.err;
    EXPECT_EQ(second.state["game"]["gold"], 50);
    // No copy after two starts: neither of them took the large store for a damaged one.
    EXPECT_EQ(keptCopies(), 0) << second.err;
}

}  // namespace
