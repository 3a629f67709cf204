// Game data that would leave the player stuck stops the start-up with a line that says what is wrong.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "ScenarioFolder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode hands the edits the file's bytes unaltered, so the exact texts they search for can
// match. A file that cannot be opened gives an empty string, which the replace helpers then report
// as a text not found.
std::string readData(const std::string& name) {
    std::ifstream in(fs::path(PP_DATA) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The id is looked up in classes.xml, so the cases carry on working when classes are renumbered.
// Dots in the class name are escaped, since a bare dot in the pattern would match any character.
// No match gives an empty string.
std::string classId(const std::string& className) {
    std::smatch m;
    const std::string classes = readData("classes.xml");
    const std::regex pattern("cn=\"" + std::regex_replace(className, std::regex("\\."), "\\.") + "\" id=\"([0-9]+)\"");
    return std::regex_search(classes, m, pattern) ? m[1].str() : std::string();
}

// Every occurrence replaced; the case fails when the text is not there, so a change of the data shows.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    EXPECT_NE(text.find(from), std::string::npos) << from;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The first occurrence after the marker replaced.
std::string replaceAfter(std::string text, const std::string& marker, const std::string& from, const std::string& to) {
    const size_t start = text.find(marker);
    // A missing marker passes its npos on, so a missing marker and a missing text fail at the same
    // check below.
    const size_t at = start == std::string::npos ? start : text.find(from, start);
    EXPECT_NE(at, std::string::npos) << from << " after " << marker;
    // EXPECT_NE does not leave the function, and replace at npos would throw, so a failed search
    // returns the text unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct Breakage {
    const char* what;
    const char* file;
    // Takes the whole text of the file and returns the damaged text.
    std::function<std::string(const std::string&)> edit;
    const char* says;
};

TEST(BrokenDataTest, EachDataErrorThatWouldLockThePlayerStopsTheStartWithAFatalLine) {
    // The quotes belong to the searched text: without them an id such as 12 would also be found
    // inside 112.
    const std::string circle = "classID=\"" + classId("gameObjects.BeamTaker") + "\"";
    const std::string point = "classID=\"" + classId("gameObjects.Beamer") + "\"";
    const Breakage cases[] = {
        {"no piece of any pinata can be hit", "objects.xml",
         [&](const std::string& t) { return replaceAll(t, circle, "classID=\"2\""); },
         "pinata_1 has no piece that can be hit"},
        {"no weapon has a hitting point", "objects.xml",
         [&](const std::string& t) { return replaceAll(t, point, "classID=\"2\""); },
         "the weapon def_weapon has no hitting point"},
        {"the default glove is missing", "objects.xml",
         [](const std::string& t) { return replaceAll(t, "ueuaaie=\"def_glowe\"", "ueuaaie=\"gone_glowe\""); },
         "the default item def_glowe is missing"},
        {"the gameplay scene has no pinata layer", "scenes.xml",
         [](const std::string& t) { return replaceAll(t, "name=\"pinataLayer\"", "name=\"someLayer\""); },
         "the scene level1 has no container named pinataLayer"},
        {"the fader never ends", "objects.xml",
         [](const std::string& t) {
             // The literal is split before faderEnd because a hex escape takes in every hex digit
             // that follows, and the f would become part of it.
             return replaceAfter(t, "ueuaaie=\"defaultFader\"", "engine.MStage\xE2\x90\x9E" "faderEnd", "");
         },
         "the fader defaultFader never reaches"},
        {"the fader does not play", "objects.xml",
         [](const std::string& t) {
             return replaceAfter(t, "name=\"cover\"", "isPlaying=\"true\" tl=", "isPlaying=\"false\" tl=");
         },
         "the fader defaultFader never reaches"},
    };
    const fs::path dir = scenario::scenarioFolder("pp-broken-");
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiped for each case, so the damage of the case before does not stay in another file.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(dir / "data" / c.file) << c.edit(readData(c.file));
        const fs::path err = dir / "stderr.txt";
        const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size 820x480 --ticks 30 --data-dir " +
                                (dir / "data").string() + " --save-dir " + (dir / "save").string() + " 2>" + err.string();
        const int status = std::system(cmd.c_str());
        std::ifstream e(err);
        const std::string out((std::istreambuf_iterator<char>(e)), {});
        // WIFEXITED comes first because the exit code has a meaning only after a normal exit; a
        // game killed by a signal fails here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
        EXPECT_NE(out.find(std::string("pinata-pummel: fatal: game data: ")), std::string::npos) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

}  // namespace
