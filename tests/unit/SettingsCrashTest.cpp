// A game killed at any moment leaves stores that read back whole, holding at least what its last
// completed flush wrote.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/system/Settings.h"
#include "platform/JsonFileStorage.h"

using engine::system::Settings;
using engine::system::Value;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Writes and flushes ever larger counters, reporting each flushed one; stops by itself after a while
// in case nobody kills it.
[[noreturn]] void flushCountersUntilKilled(const std::string& folder, int reportFd, int32_t first) {
    platform::JsonFileStorage storage(folder, [](const std::string&) {});
    Settings::init("tk-1", storage);
    // Written once before the loop, so the first flush covers it together with the first counter;
    // the parent relies on that when it finds a counter above 0.
    Settings::writePermanent("A_WINNER", true);
    const auto stop = Clock::now() + std::chrono::seconds(3);
    for (int32_t n = first; Clock::now() < stop; ++n) {
        Settings::write("counter", n);
        Settings::flush();
        // Reported only after the flush has returned, so a number in the pipe stands for a
        // completed flush.
        if (::write(reportFd, &n, sizeof n) != sizeof n) break;
    }
    // Leaves without returning into the test runner that fork copied, and without running exit
    // handlers or static destructors.
    _exit(0);
}

// Collects the child's reports until the deadline, or without one until the pipe closes.
void collectReports(int fd, std::optional<Clock::time_point> deadline, int32_t& lastReported) {
    for (;;) {
        // A negative timeout makes poll wait without limit, until data comes or the pipe closes.
        int waitMs = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            // The cast drops fractions, so less than one millisecond left also counts as over.
            if (left <= 0) return;
            waitMs = static_cast<int>(left);
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return;
        int32_t n = 0;
        // At the end of the pipe read gives 0, which ends the collection without a deadline.
        if (::read(fd, &n, sizeof n) != sizeof n) return;
        lastReported = n;
    }
}

}  // namespace

TEST(SettingsCrashTest, KilledWhileFlushingKeepsReadableStoresAndTheLastFlushedCounter) {
    const testing_support::TempFolder temp("pp-settings-crash");
    const std::string folder = temp.path().string();
    // The fixed seed repeats the same sequence of kill delays on each run.
    std::mt19937 random(1404);
    std::uniform_int_distribution<int> killAfterMs(5, 40);
    int32_t floor = 0;
    int reportsSeen = 0;

    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Counting on from the stored value keeps counters rising across rounds, so an older
            // store would show as a smaller number.
            flushCountersUntilKilled(folder, fds[1], floor + 1);
        }
        ::close(fds[1]);
        int32_t lastReported = floor;
        collectReports(fds[0], Clock::now() + std::chrono::milliseconds(killAfterMs(random)), lastReported);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Picks up reports still in the pipe when the child died. It ends only because the parent
        // closed its own write end above; otherwise the pipe would stay open.
        collectReports(fds[0], std::nullopt, lastReported);
        ::close(fds[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;
        if (lastReported > floor) ++reportsSeen;

        std::vector<std::string> storageLines;
        platform::JsonFileStorage fresh(folder, [&](const std::string& line) { storageLines.push_back(line); });
        Settings::init("tk-1", fresh);
        EXPECT_TRUE(storageLines.empty()) << "round " << round << ": " << storageLines.front();
        const Value counter = Settings::read("counter", int32_t{0});
        ASSERT_EQ(counter.kind(), Value::Kind::Int) << "round " << round;
        // The store may be ahead of the reports: a child killed between flushing 8 and reporting
        // it leaves 8 stored and 7 reported.
        EXPECT_GE(counter.toInt(), lastReported) << "round " << round;
        // A counter of 0 means that no flush has completed yet, so the flag may be absent as well.
        if (counter.toInt() > 0) {
            EXPECT_EQ(Settings::readPermanent("A_WINNER"), Value(true)) << "round " << round;
        }
        floor = counter.toInt();
    }
    EXPECT_GT(reportsSeen, 0) << "no child completed a flush before it was killed";
}
