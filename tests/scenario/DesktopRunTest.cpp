// The game binary as a desktop player meets it: window shapes with bars, the exit question's keys, and an
// installed copy that runs from anywhere.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
}

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error
    json state;
};

class DesktopRunTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-desktop-");
    }
    void TearDown() override { fs::remove_all(dir); }

    int shell(const std::string& command, std::string& output) {
        const fs::path log = dir / "output.txt";
        const int status = std::system((command + " >" + log.string() + " 2>&1").c_str());
        output = readFile(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    GameRun game(const std::string& args, const std::string& binary = PP_GAME_BINARY) {
        GameRun r;
        const fs::path dump = dir / "state.json";
        fs::remove(dump);
        r.exitCode = shell(binary + " --headless --save-dir " + (dir / "save").string() + " --dump-state " +
                               dump.string() + " " + args,
                           r.output);
        std::ifstream d(dump);
        if (d) r.state = json::parse(d, nullptr, false);
        return r;
    }

    std::string script(const std::string& text) {
        const fs::path path = dir / "input.txt";
        std::ofstream(path) << text;
        return path.string();
    }
};

}  // namespace

TEST_F(DesktopRunTest, AClickInTheLetterboxedPictureHitsTheButtonUnderItAndOneInTheBarsNothing) {
    // The trophy button stands at design 118, 44, its hit area 64 units around it, past the picture's top.
    struct Case {
        const char* size;
        int x, y;
        const char* scene;
    };
    const Case cases[] = {
        {"", 177, 66, "trophyRoom"},                    // the default 1230 x 720: the design times 1.5
        {"--size 1280x720", 202, 66, "trophyRoom"},     // bars of 25 pixels left and right
        {"--size 1280x800", 184, 94, "trophyRoom"},     // bars of 25 pixels above and below
        {"--size 1024x768", 147, 139, "trophyRoom"},    // bars of 84 pixels above and below
        {"--size 1024x768", 147, 40, "mainMenu"},       // in the top bar: no press at all
        {"--size 1024x768 --stretch", 147, 70, "trophyRoom"},  // stretched as on a phone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        GameRun r = game(std::string("--no-gpu --ticks 140 ") + c.size + " --input " +
                     script("60 down " + at + "\n62 up " + at + "\n"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.state["currentSceneName"], c.scene);
    }
}

TEST_F(DesktopRunTest, EnterOnTheExitQuestionEndsTheGameWithTheStoresFlushed) {
    // The music button (design 704, 44) changes a setting that only a flush writes.
    const std::string music = "60 down 1056 66\n62 up 1056 66\n";
    const fs::path settings = dir / "save" / "zandreltk-1.json";
    GameRun asked = game("--no-gpu --ticks 100 --input " + script(music + "70 key 27\n"));
    ASSERT_EQ(asked.exitCode, 0) << asked.output;
    ASSERT_EQ(asked.state["modalDialog"]["name"], "sureQuestion");
    EXPECT_FALSE(asked.state["sound"]["musON"].get<bool>());
    // The end of a run flushes too, so the second run starts from an empty save folder.
    fs::remove_all(dir / "save");

    GameRun r = game("--no-gpu --ticks 400 --input " + script(music + "70 key 27\n100 key 13\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_LT(r.state["engine"]["ticks"].get<long>(), 100) << "the run ended at the key, not after 400 frames";
    const json stored = json::parse(readFile(settings), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << readFile(settings);
    EXPECT_EQ(stored["MUSENABLED"]["v"], false) << stored.dump();
}

TEST_F(DesktopRunTest, AnInstalledCopyStartsFromAnotherFolderWithItsPicturesAndSoundsAndValidMetadata) {
    const fs::path root = dir / "root";
    std::string output;
    ASSERT_EQ(shell("DESTDIR=" + root.string() + " " PP_CMAKE " --install " PP_BUILD_DIR " --prefix /usr", output), 0)
        << output;
    const fs::path usr = root / "usr";
    const fs::path binary = usr / "bin" / "pinata-pummel";
    ASSERT_TRUE(fs::exists(binary)) << output;

    // Started from an unrelated folder, far from the build tree.
    fs::create_directories(dir / "elsewhere");
    fs::current_path(dir / "elsewhere");
    GameRun r = game("--no-gpu --debug --ticks 200", binary.string());
    fs::current_path(dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(r.output, frames, std::regex("textures: (\\d+) frames"))) << r.output;
    EXPECT_GT(std::stoi(frames[1]), 0) << "the baked pictures were found";
    EXPECT_TRUE(r.state["sound"]["musicPlaying"].get<bool>());
    EXPECT_GT(r.state["sound"]["musicLevel"].get<double>(), 0) << "the sounds were found: " << r.output;

    const fs::path desktop = usr / "share" / "applications" / "com.zandrel.PinataPummel.desktop";
    const fs::path metainfo = usr / "share" / "metainfo" / "com.zandrel.PinataPummel.metainfo.xml";
    EXPECT_EQ(shell("desktop-file-validate " + desktop.string(), output), 0) << output;
    EXPECT_EQ(shell("appstreamcli validate --no-net " + metainfo.string(), output), 0) << output;

    const fs::path icons = usr / "share" / "icons" / "hicolor";
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(pngSize(icons / folder / "apps" / "com.zandrel.PinataPummel.png"), std::make_pair(size, size))
            << folder;
    }
    EXPECT_TRUE(fs::exists(icons / "scalable" / "apps" / "com.zandrel.PinataPummel.svg"));

    // The release the metainfo names is the binary's own version.
    ASSERT_EQ(shell(binary.string() + " --version", output), 0);
    std::smatch version;
    ASSERT_TRUE(std::regex_search(output, version, std::regex("^pinata-pummel (\\S+)\n$"))) << output;
    EXPECT_NE(readFile(metainfo).find("<release version=\"" + version[1].str() + "\""), std::string::npos)
        << "no release " << version[1] << " in the metainfo";
}
