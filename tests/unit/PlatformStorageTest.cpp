#include "platform/JsonFileStorage.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using platform::JsonFileStorage;
using platform::KeyValueStore;
using platform::StoredValue;
namespace fs = std::filesystem;

namespace {

class PlatformStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
    }

    JsonFileStorage storage() {
        return JsonFileStorage(folder.string(), [this](const std::string& line) { debugLines.push_back(line); });
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    testing_support::TempFolder temp{"pp-storage"};
    fs::path folder = temp.path();
    std::vector<std::string> debugLines;
};

}  // namespace

TEST_F(PlatformStorageTest, ValuesComeBackWithTheirKind) {
    const std::vector<std::pair<std::string, StoredValue>> values = {
        {"int", int32_t{-7}},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"integralNumber", 3.0},
        {"number", 0.1 + 0.2},
        {"infinity", -std::numeric_limits<double>::infinity()},
        {"false", false},
        {"text", std::string("Pi\xc3\xb1" "ata \"q\" \\ \n")},
        {"emptyText", std::string()},
        {"numberLikeText", std::string("15")},
    };
    {
        auto s = storage();
        KeyValueStore& store = s.open("zandreltk-1");
        for (const auto& [key, value] : values) store.set(key, value);
        store.set("removed", 1);
        store.remove("removed");
        ASSERT_TRUE(store.flush());
    }
    auto s = storage();
    const KeyValueStore& store = s.open("zandreltk-1");
    EXPECT_EQ(store.entries().size(), values.size());
    for (const auto& [key, value] : values) {
        auto read = store.get(key);
        ASSERT_TRUE(read.has_value()) << key;
        EXPECT_EQ(read->index(), value.index()) << key;
        EXPECT_EQ(*read, value) << key;
    }
    EXPECT_FALSE(store.get("removed").has_value());
    EXPECT_TRUE(debugLines.empty());
}

TEST_F(PlatformStorageTest, NanSurvivesAndStoresAreSeparateFiles) {
    {
        auto s = storage();
        s.open("a").set("x", std::numeric_limits<double>::quiet_NaN());
        s.open("b").set("x", true);
        ASSERT_TRUE(s.open("a").flush());
        ASSERT_TRUE(s.open("b").flush());
        EXPECT_EQ(&s.open("a"), &s.open("a"));
    }
    auto s = storage();
    EXPECT_TRUE(std::isnan(std::get<double>(*s.open("a").get("x"))));
    EXPECT_EQ(*s.open("b").get("x"), StoredValue(true));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"a.json", "b.json"}));
}

TEST_F(PlatformStorageTest, UnreadableStoreIsMovedAsideAndStartsEmpty) {
    const char* broken[] = {
        "{\"gold\": {\"k\": \"i\", \"v\": 15}",          // cut off
        "[1, 2, 3]",                                     // not an object
        "{\"gold\": 15}",                                // no kind
        "{\"gold\": {\"k\": \"i\", \"v\": 1.5}}",        // int kind, Number value
        "{\"gold\": {\"k\": \"i\", \"v\": 4294967296}}", // beyond int32
        "{\"gold\": {\"k\": \"z\", \"v\": 1}}",          // unknown kind
        "\xff\xfe garbage",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        writeFile("s.json", text);
        debugLines.clear();
        auto s = storage();
        KeyValueStore& store = s.open("s");
        EXPECT_TRUE(store.entries().empty());
        ASSERT_EQ(debugLines.size(), 1u);
        EXPECT_NE(debugLines[0].find("corrupt-"), std::string::npos) << debugLines[0];
        auto files = filesInFolder();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("s.json.corrupt-", 0), 0u) << files[0];
        fs::remove(folder / files[0]);

        // The empty store is usable and writes a fresh file.
        store.set("gold", 2);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(*storage().open("s").get("gold"), StoredValue(int32_t{2}));
    }
}

TEST_F(PlatformStorageTest, FlushReplacesTheFileAndLeavesNoTempFile) {
    auto s = storage();
    KeyValueStore& store = s.open("zandrelptk-1");
    for (int i = 0; i < 3; ++i) {
        store.set("AC_hits", i);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"zandrelptk-1.json"});
    EXPECT_EQ(*storage().open("zandrelptk-1").get("AC_hits"), StoredValue(int32_t{2}));

    // A folder that became a file makes the flush fail instead of throwing.
    fs::remove_all(folder);
    std::ofstream(folder.string()) << "";
    store.set("AC_hits", 9);
    EXPECT_FALSE(store.flush());
    fs::remove(folder);
    fs::create_directory(folder);
}

TEST_F(PlatformStorageTest, StoreNamesMustBePlainFileNames) {
    auto s = storage();
    for (const char* name : {"", ".", "..", "../escape", "a/b"})
        EXPECT_THROW(s.open(name), std::invalid_argument) << name;
}

// A writer killed at any moment leaves a store that parses and holds at least its last completed flush.
TEST_F(PlatformStorageTest, KilledWriterLeavesTheLastCompletedFlush) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(2000, 40000);
    int32_t lastSeen = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 6; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            JsonFileStorage writer(folder.string(), [](const std::string&) {});
            KeyValueStore& store = writer.open("crash");
            int32_t n = store.get("n") ? std::get<int32_t>(*store.get("n")) : 0;
            const std::string padding(50000, 'x');
            for (;;) {
                ++n;
                store.set("n", n);
                store.set("padding", padding + std::to_string(n));
                if (store.flush() && write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        int32_t completed = lastSeen, n = 0;
        while (read(pipeFds[0], &n, sizeof n) == sizeof n) completed = n;
        close(pipeFds[0]);
        if (completed > lastSeen) ++roundsWithProgress;

        debugLines.clear();
        auto s = storage();
        const KeyValueStore& store = s.open("crash");
        EXPECT_TRUE(debugLines.empty()) << "round " << round << ": " << debugLines.front();
        auto stored = store.get("n");
        if (!stored) {
            EXPECT_EQ(completed, 0) << "round " << round;  // killed before its first flush
            continue;
        }
        const int32_t onDisk = std::get<int32_t>(*stored);
        EXPECT_GE(onDisk, completed) << "round " << round;
        EXPECT_EQ(std::get<std::string>(*store.get("padding")), std::string(50000, 'x') + std::to_string(onDisk));
        lastSeen = onDisk;
    }
    EXPECT_GT(roundsWithProgress, 0);
}
