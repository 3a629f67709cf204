// Start-up as the real binary meets it: the first drawn frame already shows the first scene, a data file that
// cannot be read ends a headless run with a message and a failing code, and a long headless run keeps its
// memory flat.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Result {
    int exitCode = -1;
    long peakKiB = 0;
    std::string stderrText;
    json state;
};

class StartupRunTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-startup-");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game headless with these arguments; its peak memory comes from the kernel's count for the child.
    Result run(std::vector<std::string> args) {
        const fs::path dump = dir / "state.json", err = dir / "stderr.txt";
        args.insert(args.begin(), {PP_GAME_BINARY, "--headless", "--save-dir", (dir / "save").string(), "--dump-state",
                                   dump.string()});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        Result r;
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        if (spawned != 0) return r;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.peakKiB = usage.ru_maxrss;
        std::stringstream text;
        text << std::ifstream(err).rdbuf();
        r.stderrText = text.str();
        std::ifstream d(dump);
        if (d) r.state = json::parse(d, nullptr, false);
        return r;
    }
};

}  // namespace

TEST_F(StartupRunTest, TheFirstDrawnFrameShowsTheMainMenuUnderTheFadingCover) {
    // Frames 1 to 7 settle, frame 8 loads, frame 9 is the first that draws.
    Result r = run({"--no-gpu", "--ticks", "9"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.state["engine"]["draws"], 1);
    EXPECT_EQ(r.state["currentSceneName"], "mainMenu");
    EXPECT_TRUE(r.state["sceneStack"].empty()) << r.state["sceneStack"];
    // Only the fade-out is left: the cover is at its fullest and lifts from here.
    ASSERT_TRUE(r.state["fader"].is_object()) << r.state["fader"];
    const json& cover = r.state["fader"]["children"][0];
    EXPECT_GT(cover["alpha"].get<double>(), 0.75) << cover;
    EXPECT_LT(cover["alpha"].get<double>(), 1.0) << cover;
}

TEST_F(StartupRunTest, AFatalStartUpErrorSaysSoOnceAndFailsTheHeadlessRun) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"greest.xml", "<item><item cn=\"Pic_x\" id=\"", "registry"},
        {"scenes.xml", "<nodes><node", "scene library"},
        // Read well, but the fader the first scene needs is gone.
        {"objects.xml", "<nodes/>", "defaultFader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / c.file) << c.text;
        Result r = run({"--no-gpu", "--ticks", "30", "--data-dir", data.string()});
        EXPECT_EQ(r.exitCode, 1) << r.stderrText;
        const std::string line = "pinata-pummel: fatal: ";
        const size_t at = r.stderrText.find(line);
        ASSERT_NE(at, std::string::npos) << r.stderrText;
        EXPECT_EQ(r.stderrText.find(line, at + 1), std::string::npos) << r.stderrText;
        EXPECT_NE(r.stderrText.find(c.message, at), std::string::npos) << r.stderrText;
        EXPECT_LT(r.state["engine"]["draws"].get<long>(), 1);
    }
}

TEST_F(StartupRunTest, ThreeThousandHeadlessFramesStayUnder400MB) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's own memory would be measured";
#endif
    Result r = run({"--ticks", "3000"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.state["engine"]["draws"].get<long>(), r.state["engine"]["ticks"].get<long>());
    EXPECT_GT(r.peakKiB, 0);
    EXPECT_LT(r.peakKiB, 400L * 1024) << "peak " << r.peakKiB / 1024 << " MiB";
}
