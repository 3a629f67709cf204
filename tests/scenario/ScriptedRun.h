#pragma once
// A headless run of the game on the recording device: the input script and the state dump in the test's
// folder, the saves in its save/ folder. Returns the dump; a failed run or a missing dump fails the test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace scenario {

inline nlohmann::json scriptedRun(const std::filesystem::path& dir, const std::string& script, int ticks,
                                  const std::string& size = "820x480") {
    const std::filesystem::path input = dir / "input.txt";
    std::ofstream(input) << script;
    const std::filesystem::path dump = dir / "state.json";
    std::filesystem::remove(dump);
    const std::string cmd = std::string(PP_GAME_BINARY) + " --headless --no-gpu --size " + size + " --save-dir " +
                            (dir / "save").string() + " --dump-state " + dump.string() + " --input " +
                            input.string() + " --ticks " + std::to_string(ticks) + " 2>" +
                            (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream d(dump);
    nlohmann::json state = nlohmann::json::parse(d, nullptr, false);
    EXPECT_TRUE(state.is_object()) << "no state dump";
    return state;
}

}  // namespace scenario
