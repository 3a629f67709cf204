// Every way a headless run ends, and going to the background, writes the settings store; a request
// the run cannot meet ends it with a message and a failing code. The music button writes
// "MUSENABLED" into memory only (no scene switch follows), so the settings file holds it only when
// a flush came after the click.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ScenarioFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* MUSIC_OFF = "60 down 704 44\n62 up 704 44\n";

class ExitPathTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = scenario::scenarioFolder("pp-exit-");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path script(const std::string& text) {
        fs::path path = dir / "input.txt";
        std::ofstream(path) << text;
        return path;
    }

    // Starts the game headless on an 820x480 screen, with the saves and the state dump in `dir`.
    pid_t start(std::vector<std::string> args) {
        args.insert(args.begin(), {PP_GAME_BINARY, "--headless", "--size", "820x480", "--save-dir",
                                   (dir / "save").string(), "--dump-state", (dir / "state.json").string()});
        const std::string err = (dir / "stderr.txt").string();
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }

    // The exit status (128 + the signal when killed by one), or -1 when the process is still running
    // after `seconds` (it is then killed).
    static int wait(pid_t pid, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    static bool appears(const fs::path& path, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!fs::exists(path)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // MUSENABLED in the settings file, or null when the file or the key is missing.
    json musicEnabledOnDisk() const {
        std::ifstream in(dir / "save" / "zandreltk-1.json");
        if (!in) return nullptr;
        json store = json::parse(in, nullptr, false);
        if (!store.is_object() || !store.contains("MUSENABLED")) return nullptr;
        return store["MUSENABLED"]["v"];
    }

    std::string stderrText() const {
        std::ifstream in(dir / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(ExitPathTest, TheLastFrameRunsTheExitSequence) {
    pid_t pid = start({"--no-gpu", "--ticks", "100", "--input", script(MUSIC_OFF).string()});
    ASSERT_EQ(wait(pid, 60), 0) << stderrText();
    EXPECT_EQ(musicEnabledOnDisk(), false) << stderrText();
}

TEST_F(ExitPathTest, SigintAndSigtermRunTheExitSequenceWithAndWithoutGpu) {
    for (bool gpu : {false, true}) {
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE((gpu ? "GL, signal " : "no GPU, signal ") + std::to_string(signal));
            fs::remove_all(dir);
            fs::create_directories(dir);
            // The screenshot of frame 120 tells that the click has happened; the run itself would last for days.
            const fs::path shot = dir / "shot.png";
            std::vector<std::string> args = {"--ticks", "100000000", "--input", script(MUSIC_OFF).string(),
                                             "--screenshot", "120:" + shot.string()};
            if (!gpu) args.push_back("--no-gpu");
            pid_t pid = start(args);
            if (!appears(shot, 60)) {
                kill(pid, SIGKILL);
                wait(pid, 10);
                FAIL() << "frame 120 never came: " << stderrText();
            }
            EXPECT_EQ(musicEnabledOnDisk(), nullptr) << "nothing flushed the click yet";
            kill(pid, signal);
            EXPECT_EQ(wait(pid, 30), 128 + signal) << stderrText();
            EXPECT_EQ(musicEnabledOnDisk(), false) << stderrText();
            EXPECT_TRUE(fs::exists(dir / "state.json")) << "the run ended normally, with its state dump";
        }
    }
}

TEST_F(ExitPathTest, GoingToTheBackgroundWritesTheSettingsFile) {
    const fs::path shot = dir / "shot.png";
    pid_t pid = start({"--no-gpu", "--ticks", "100000000", "--input",
                       script(std::string(MUSIC_OFF) + "80 deactivate\n").string(), "--screenshot",
                       "120:" + shot.string()});
    const bool reached = appears(shot, 60);
    // Read while the run goes on, before any exit sequence.
    const json onDisk = musicEnabledOnDisk();
    kill(pid, SIGKILL);
    wait(pid, 10);
    ASSERT_TRUE(reached) << stderrText();
    EXPECT_EQ(onDisk, false) << stderrText();
}

TEST_F(ExitPathTest, RequestsThatCannotBeMetFailWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"--input", dir.string()}, 1, "cannot read input script"},
        {{"--ticks", "20", "--screenshot", "10:" + (dir / "missing" / "shot.png").string()}, 1, "could not be written"},
        {{"--frame-ms", "1e308"}, 2, "option --frame-ms"},
        {{"--size", "16384x16384"}, 2, "option --size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.push_back("--no-gpu");
        EXPECT_EQ(wait(start(args), 60), c.code);
        EXPECT_NE(stderrText().find(c.message), std::string::npos) << stderrText();
    }
}
