/*
 * Checks what JsonFileStorage puts on disk and reads back, using real files in a temporary folder.
 * A typical test sets values in a store, flushes it and opens the same folder through a second
 * storage object, so the comparison rests on the file and not on memory. Tests of damaged or
 * unreadable files put the bad file in place first, then look together at the entries kept, the
 * debug lines and the names in the folder, where a file moved aside shows up as s.json.corrupt-
 * plus a suffix. The storage object has to stay alive while a store opened from it is in use.
 */
#include "platform/JsonFileStorage.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using platform::JsonFileStorage;
using platform::KeyValueStore;
using platform::StoredValue;
namespace fs = std::filesystem;

namespace {

// Every test gets its own folder and its own debug lines. The members are initialised in the order
// they are declared, so temp has to stand before folder, which copies its path.
class PlatformStorageTest : public ::testing::Test {
protected:
    // Each call builds a new storage object over the same folder, so opening a store through it
    // reads the file again. The callback holds this and appends to debugLines, which therefore
    // collects the lines of all storage objects of a test until it is cleared.
    JsonFileStorage storage() {
        return JsonFileStorage(folder.string(), [this](const std::string& line) { debugLines.push_back(line); });
    }
    // Directory iteration has no defined order, so the names are sorted. A name that is a prefix
    // of another sorts first, which puts s.json before s.json.corrupt-... and lets tests use the
    // first and last element.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next line opens it.
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // An absolute name replaces the folder when the two paths are joined, which is how the link
    // test reads its victim outside the folder. A file that cannot be opened reads as empty text.
    std::string readFile(const fs::path& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing_support::TempFolder temp{"pp-storage"};
    fs::path folder = temp.path();
    std::vector<std::string> debugLines;
};

}  // namespace

TEST_F(PlatformStorageTest, ValuesComeBackWithTheirKind) {
    // The values are picked for what a text format loses easily: 3.0 could return as an int, 0.1 +
    // 0.2 needs 17 significant digits, infinity has no JSON literal, and the text "15" could
    // return as a number.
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
        // An entry taken out serves the next new key, which must read as itself.
        store.set("rewritten", 2);
        // The key held an int before and gets a text next, so a kind left over from the removed
        // entry would show up in the read below.
        store.remove("rewritten");
        store.set("rewritten", std::string("back"));
        ASSERT_TRUE(store.flush());
    }
    auto s = storage();
    const KeyValueStore& store = s.open("zandreltk-1");
    // The nine values and "rewritten" make ten entries; "removed" must not be counted.
    EXPECT_EQ(store.entries().size(), values.size() + 1);
    EXPECT_EQ(store.get("rewritten"), StoredValue(std::string("back")));
    for (const auto& [key, value] : values) {
        auto read = store.get(key);
        ASSERT_TRUE(read.has_value()) << key;
        // The index is the kind held in the variant. Checking it apart from the value makes a
        // failure tell a changed kind from a changed value.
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
        // Opening a name again gives the same store object, which is why the lines above can set
        // through one open call and flush through another.
        EXPECT_EQ(&s.open("a"), &s.open("a"));
    }
    auto s = storage();
    // NaN compares unequal to itself, so an equality check against the stored value would fail
    // even when it came back right.
    EXPECT_TRUE(std::isnan(std::get<double>(*s.open("a").get("x"))));
    EXPECT_EQ(*s.open("b").get("x"), StoredValue(true));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"a.json", "b.json"}));
}

// Every entry that reads survives a damaged file; the file itself is kept aside as it was.
TEST_F(PlatformStorageTest, DamagedStoreKeepsEveryEntryThatReads) {
    const std::string gold = "\"gold\": {\"k\": \"i\", \"v\": 15}";
    // The comma and braces inside the text are there to mislead a reader that looks for the next
    // entry by punctuation alone and ignores quotes.
    const std::string name = "\"name\": {\"k\": \"s\", \"v\": \"Ana, {x}\"}";
    const std::map<std::string, StoredValue> both = {{"gold", int32_t{15}}, {"name", std::string("Ana, {x}")}};
    struct Case {
        std::string text;
        std::map<std::string, StoredValue> kept;
        // Number of debug lines expected to contain ": dropped ". Text with no readable object at
        // all counts as one, as the last three cases show.
        size_t dropped;
    };
    const Case cases[] = {
        {"{" + gold + ", \"bad\": {\"k\": \"i\", \"v\": 7.0}, " + name + "}", both, 1},          // Number for an int
        {"{" + gold + ", \"bad\": {\"k\": \"i\", \"v\": 4294967296}, " + name + "}", both, 1},   // beyond int32
        {"{" + gold + ", \"bad\": 15, " + name + "}", both, 1},                                   // no kind
        {"{" + gold + ", \"bad\": {\"k\": \"z\", \"v\": 1}, " + name + "}", both, 1},            // unknown kind
        {"{" + gold + ", " + name + ",\n}", both, 0},                                             // trailing comma
        {"{" + gold + ", \"bad\": {\"k\": \"b\", \"v\": tru}, " + name + "}", both, 1},          // not JSON inside
        {"{" + gold + ", \"bad\": {\"k\": \"s\", \"v\": \"a\nb\"}, " + name + "}", both, 1},     // raw line break
        {"{" + gold + ", \"bad\": {\"k\": \"s\" \"v\": 1}, " + name + "}", both, 1},             // missing comma
        {"{" + gold + ", " + name + ", \"bad\": {\"k\": \"s\", \"v\": \"cut o", both, 1},        // cut off
        {"{" + gold + ", " + name, both, 0},                                                      // cut off after one
        {"{" + gold + ", " + name + "} trailing words", both, 0},
        {"{" + gold + ", \"nan\": {\"k\": \"n\", \"v\": NaN}, \"inf\": {\"k\": \"n\", \"v\": -Infinity}, " + name + "}",
         {{"gold", int32_t{15}}, {"name", std::string("Ana, {x}")}, {"nan", std::nan("")},
          {"inf", -std::numeric_limits<double>::infinity()}}, 0},                                 // other writers' literals
        {"[1, 2, 3]", {}, 1},
        {"\xff\xfe garbage", {}, 1},
        {"", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Copies set aside by the case before would spoil the file count below, so each case
        // starts with an empty folder.
        fs::remove_all(folder);
        fs::create_directory(folder);
        writeFile("s.json", c.text);
        debugLines.clear();
        auto s = storage();
        const auto& entries = s.open("s").entries();
        EXPECT_EQ(entries.size(), c.kept.size());
        for (const auto& [key, value] : c.kept) {
            ASSERT_TRUE(entries.count(key)) << key;
            // NaN needs its own branch, because EXPECT_EQ on two NaN values fails.
            if (std::holds_alternative<double>(value) && std::isnan(std::get<double>(value)))
                EXPECT_TRUE(std::isnan(std::get<double>(entries.at(key)))) << key;
            else
                EXPECT_EQ(entries.at(key), value) << key;
        }
        EXPECT_EQ(std::count_if(debugLines.begin(), debugLines.end(),
                                [](const std::string& l) { return l.find(": dropped ") != std::string::npos; }),
                  static_cast<long>(c.dropped));

        // The file as it was is kept aside; what was kept is already on disk and reads back whole.
        auto files = filesInFolder();
        // With entries kept there are two files, the repaired s.json and the copy set aside. With
        // none kept no new s.json is written, so only the copy remains.
        ASSERT_EQ(files.size(), c.kept.empty() ? 1u : 2u);
        ASSERT_EQ(files.back().rfind("s.json.corrupt-", 0), 0u) << files.back();
        EXPECT_EQ(readFile(files.back()), c.text);
        EXPECT_NE(debugLines.back().find("moved to " + (folder / files.back()).string()), std::string::npos)
            << debugLines.back();
        debugLines.clear();
        EXPECT_EQ(storage().open("s").entries().size(), c.kept.size());
        // A second opening that reports nothing shows that the repair reached the disk. The
        // streamed message is evaluated only on failure, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(debugLines.empty()) << debugLines.front();
    }
}

// What cannot be read at all (a folder, an I/O error, a file that cannot be opened, a pipe, a device, a huge file) is moved aside
// and the store starts empty; nothing blocks and nothing is written over.
TEST_F(PlatformStorageTest, StoreThatCannotBeReadIsMovedAsideNotOverwritten) {
    // Each case pairs a label with a function that creates something unreadable at the path it is
    // given.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        // Reading /proc/self/mem at offset 0 fails with EIO, for root too.
        {"I/O error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }},
        // Opening a socket fails (ENXIO), for root too, as opening a file the player may not read does.
        {"cannot be opened", [](const fs::path& p) {
             // Binding a Unix socket creates a file at the path, and that file stays after the
             // descriptor is closed. The length check is strict because strcpy also needs room for
             // the closing zero.
             sockaddr_un address = {};
             address.sun_family = AF_UNIX;
             ASSERT_LT(p.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, p.c_str());
             int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"too large", [](const fs::path& p) {
             // Blanks between two braces are a valid empty object, two bytes over the limit, so
             // size is the only reason to refuse it.
             std::ofstream(p) << "{" << std::string(platform::JsonFileStore::MAX_FILE_BYTES, ' ') << "}";
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        make(folder / "s.json");
        // Taken before the store is opened, and without following links, so it describes the link
        // itself and not /dev/zero or /proc/self/mem behind it.
        const auto type = fs::symlink_status(folder / "s.json").type();
        debugLines.clear();
        auto s = storage();
        KeyValueStore& store = s.open("s");
        EXPECT_TRUE(store.entries().empty());
        ASSERT_EQ(debugLines.size(), 1u);
        EXPECT_NE(debugLines[0].find("cannot be read"), std::string::npos) << debugLines[0];

        // After the bad file has been moved away the name is free, so the store takes changes and
        // flushes like a new one.
        store.set("gold", 2);
        EXPECT_TRUE(store.flush());
        auto files = filesInFolder();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], "s.json");
        ASSERT_EQ(files[1].rfind("s.json.corrupt-", 0), 0u) << files[1];
        // Equal types show that the entry was renamed. A copy of what a link or a pipe delivers
        // would be a regular file.
        EXPECT_EQ(fs::symlink_status(folder / files[1]).type(), type) << "the unreadable file itself was moved";
        EXPECT_EQ(*storage().open("s").get("gold"), StoredValue(int32_t{2}));
    }
}

// A store file that can be neither read nor moved aside leaves the store read-only.
TEST_F(PlatformStorageTest, StoreThatCannotBeMovedAsideIsNeverWritten) {
    // Room for the temp file's name, none for the longer name of a copy set aside.
    const std::string name(255 - std::string(".json.tmp").size(), 'n');
    // The name has 246 letters. With .json.tmp it is exactly 255 bytes, the usual limit for a file
    // name, while .json.corrupt- alone already brings it to 260, so the move aside must fail. The
    // link makes the read fail as well.
    fs::create_symlink("/proc/self/mem", folder / (name + ".json"));
    auto s = storage();
    KeyValueStore& store = s.open(name);
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("never written"), std::string::npos) << debugLines[0];
    store.set("gold", 2);
    // The value was set in memory, but flush has to report failure, since writing would replace a
    // file whose content nobody could read.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{name + ".json"});
    EXPECT_EQ(fs::read_symlink(folder / (name + ".json")), "/proc/self/mem");
}

TEST_F(PlatformStorageTest, CopiesSetAsideNeverReplaceEarlierOnes) {
    // Whatever second the clock reads, its name is taken.
    const long long now = static_cast<long long>(std::time(nullptr));
    // Seven names are taken, from one second before now to five after, which leaves room for a
    // slow run between reading the clock and opening the store.
    for (long long t = now - 1; t <= now + 5; ++t) writeFile("s.json.corrupt-" + std::to_string(t), "earlier");
    writeFile("s.json", "broken");
    storage().open("s");
    size_t earlier = 0, set = 0;
    for (const auto& file : filesInFolder()) {
        if (file == "s.json") continue;
        if (readFile(file) == "earlier") ++earlier;
        if (readFile(file) == "broken") ++set;
    }
    // All seven earlier copies still hold their text, and the broken file got a name of its own
    // beside them.
    EXPECT_EQ(earlier, 7u);
    EXPECT_EQ(set, 1u);
}

TEST_F(PlatformStorageTest, FlushNeverWritesThroughALinkAtTheTempName) {
    // The victim lies next to the folder and not in it, so filesInFolder does not list it and the
    // test has to remove it itself.
    const fs::path victim = temp.path().parent_path() / (temp.path().filename().string() + "-victim");
    std::ofstream(victim) << "precious";
    // Opening the temp name for writing in the plain way would follow this link and overwrite the
    // victim.
    fs::create_symlink(victim, folder / "s.json.tmp");
    auto s = storage();
    s.open("s").set("gold", 3);
    EXPECT_TRUE(s.open("s").flush());
    EXPECT_EQ(readFile(victim), "precious");
    fs::remove(victim);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"s.json"});
    // Had the link been renamed into place, s.json would now be a symbolic link.
    EXPECT_EQ(fs::symlink_status(folder / "s.json").type(), fs::file_type::regular);
    EXPECT_EQ(*storage().open("s").get("gold"), StoredValue(int32_t{3}));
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
    // Creates an empty file where the folder was, so no path below it can be opened or created.
    std::ofstream(folder.string()) << "";
    store.set("AC_hits", 9);
    EXPECT_FALSE(store.flush());
    // Puts an empty folder back in the place of the file, so the path is a folder again when the
    // fixture is torn down.
    fs::remove(folder);
    fs::create_directory(folder);
}

TEST_F(PlatformStorageTest, FlushWritesOnlyWhatTheFileDoesNotHoldYet) {
    // A flush that writes puts a new file in place of the old one, and the inode number changes.
    // An unchanged number therefore means that nothing was written; 0 stands for a missing file.
    auto inode = [this] {
        struct stat info {};
        return ::stat((folder / "zandrelptk-1.json").c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    {
        auto s = storage();
        KeyValueStore& store = s.open("zandrelptk-1");
        // A store that has no file yet gets one at its first flush, empty or not.
        ASSERT_TRUE(store.flush());
        const ino_t empty = inode();
        ASSERT_NE(empty, ino_t{0});
        store.set("AC_hits", 3);
        ASSERT_TRUE(store.flush());
        const ino_t written = inode();
        // The new file is complete before it replaces the old one, so both exist for a moment and
        // cannot share an inode number.
        EXPECT_NE(written, empty);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(inode(), written);
    }
    const ino_t before = inode();
    auto s = storage();
    KeyValueStore& store = s.open("zandrelptk-1");
    // Read back unchanged, there is nothing to write; set to the same value, neither.
    store.set("AC_hits", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(inode(), before);
    // Both the value and its kind change here, from int 3 to double 4.0, so the flush has to
    // write.
    store.set("AC_hits", 4.0);
    ASSERT_TRUE(store.flush());
    EXPECT_NE(inode(), before);
    EXPECT_EQ(*storage().open("zandrelptk-1").get("AC_hits"), StoredValue(4.0));
    // A file someone else removed is written again.
    fs::remove(folder / "zandrelptk-1.json");
    // Nothing changed in the store since its last flush, so only a look at the disk can tell that
    // a write is needed.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(*storage().open("zandrelptk-1").get("AC_hits"), StoredValue(4.0));
}

TEST_F(PlatformStorageTest, StoreNamesMustBePlainFileNames) {
    auto s = storage();
    // A store name becomes part of a path, so separators and dot names could lead out of the
    // folder or name the folder itself.
    for (const char* name : {"", ".", "..", "../escape", "a/b"})
        EXPECT_THROW(s.open(name), std::invalid_argument) << name;
}

// A writer killed at any moment leaves a store that parses and holds at least its last completed flush.
TEST_F(PlatformStorageTest, KilledWriterLeavesTheLastCompletedFlush) {
    // The fixed seed gives the same delays in each run, between 2 and 40 ms; where in a write the
    // kill lands still varies.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(2000, 40000);
    // Number found on disk after the round before. The next child reads it from the store and
    // counts on from there, so the numbers grow across rounds.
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
            // The long text makes each write take longer, so a kill is more likely to hit the
            // middle of one. It ends in n, which ties both entries to the same flush.
            const std::string padding(50000, 'x');
            for (;;) {
                ++n;
                store.set("n", n);
                store.set("padding", padding + std::to_string(n));
                // The number goes into the pipe only after flush has succeeded, so whatever the
                // parent reads was completed. _exit leaves without running the destructors and
                // exit handlers copied from the test process.
                if (store.flush() && write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        // The parent has to close its own writing end, or the read loop below would wait forever
        // instead of reaching the end of the pipe.
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        // Waiting ensures the child is gone before its files are read, and leaves no zombie
        // process.
        waitpid(child, nullptr, 0);
        // Numbers written before the kill stay in the pipe, so the loop reads up to the last one.
        // If none arrived, the number from the round before still holds.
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
        // The number on disk may be ahead: a child killed after flushing 8 but before reporting it
        // leaves 8 on disk and 7 in the pipe.
        EXPECT_GE(onDisk, completed) << "round " << round;
        EXPECT_EQ(std::get<std::string>(*store.get("padding")), std::string(50000, 'x') + std::to_string(onDisk));
        lastSeen = onDisk;
    }
    // If every kill came before a first flush, the checks above would have shown nothing, so at
    // least one round has to get further.
    EXPECT_GT(roundsWithProgress, 0);
}

TEST_F(PlatformStorageTest, AStoreTooLargeToReadBackKeepsTheLastWrittenFile) {
    {
        auto s = storage();
        s.open("s").set("gold", int32_t{50});
        ASSERT_TRUE(s.open("s").flush());
    }
    const std::string good = readFile("s.json");
    auto s = storage();
    KeyValueStore& store = s.open("s");
    // The text alone is as long as the limit, so the key and braces around it push the file over.
    store.set("note", std::string(platform::JsonFileStore::MAX_FILE_BYTES, 'x'));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readFile("s.json"), good);
    store.remove("note");
    store.set("gold", int32_t{60});
    EXPECT_TRUE(store.flush()) << "a store back within the limit is written again";
    EXPECT_EQ(storage().open("s").get("gold"), StoredValue(int32_t{60}));
}

TEST_F(PlatformStorageTest, TheFileAsReadIsKeptAsideOnceWhenTheStoreIsRepaired) {
    writeFile("s.json", R"({"gold":{"k":"i","v":-50},"level":{"k":"i","v":3}})");
    const std::string original = readFile("s.json");
    auto s = storage();
    KeyValueStore& store = s.open("s");
    store.set("gold", int32_t{0});
    // Keeps a copy of the file as it was read, still with gold at -50, and writes the changed
    // store without a separate flush.
    ASSERT_TRUE(store.keepOriginal("held a negative gold"));
    store.set("level", int32_t{1});
    EXPECT_FALSE(store.keepOriginal("held a bad level")) << "one copy of the file as it was read";
    const std::vector<std::string> files = filesInFolder();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[1].starts_with("s.json.corrupt-")) << files[1];
    EXPECT_EQ(readFile(files[1]), original);
    EXPECT_EQ(storage().open("s").get("gold"), StoredValue(int32_t{0})) << "the repaired store is written at once";
    // The second keepOriginal did not write and no flush followed, so level 1 exists only in
    // memory and the file still says 3.
    EXPECT_EQ(storage().open("s").get("level"), StoredValue(int32_t{3}));
}

TEST_F(PlatformStorageTest, ANewStoreHasNoFileToKeep) {
    auto s = storage();
    s.open("s").set("gold", int32_t{5});
    // Without a file that was read there is nothing to copy. The call does not write the store
    // either, as the empty folder shows.
    EXPECT_FALSE(s.open("s").keepOriginal("held values the game cannot use"));
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(PlatformStorageTest, TextThatIsNotUtf8ComesBackWithReplacementCharacters) {
    // The byte F1 opens a longer UTF-8 sequence, but a plain letter follows, so it becomes one
    // replacement character, EF BF BD. The literal is split there because the next letter, a,
    // would otherwise be read as another hex digit.
    writeFile("s.json", "{\"name\":{\"k\":\"s\",\"v\":\"Pi\xF1" "ata\"},\"gold\":{\"k\":\"i\",\"v\":7}}");
    auto s = storage();
    KeyValueStore& store = s.open("s");
    EXPECT_EQ(store.get("name"), StoredValue(std::string("Pi\xEF\xBF\xBD" "ata")));
    EXPECT_EQ(store.get("gold"), StoredValue(int32_t{7}));
    const std::vector<std::string> files = filesInFolder();
    ASSERT_EQ(files.size(), 2u) << "the file as it was is kept aside";
    // This read comes from the repaired file, which already holds the replacement character.
    EXPECT_EQ(storage().open("s").get("name"), StoredValue(std::string("Pi\xEF\xBF\xBD" "ata")));
}
