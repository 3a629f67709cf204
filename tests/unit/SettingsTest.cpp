/*
 * Exercises the game's settings, which Settings keeps as static state in two key-value stores, one
 * for ordinary settings and one permanent, each backed by a JSON file. A write changes the open
 * store, a flush carries it to disk, and opening the same folder again reads it back, so whatever
 * was not flushed is lost on a restart. Slots hold copies of the ordinary store under names of
 * their own, while export and import carry both stores as one text. Because the state is static,
 * each test begins with a new folder and a new init.
 */
#include "engine/system/Settings.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/JsonFileStorage.h"

using engine::system::Settings;
using engine::system::Value;
namespace fs = std::filesystem;

namespace {

// Part of the file names: it follows "zandrel" for the settings and "zandrelp" for the permanent
// store.
constexpr const char* GAME = "tk-1";

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeFolder();
        restart();
        // The callback refers to this fixture, so it has to be set anew for each test.
        Settings::onPermanentImported = [this] { ++reloads; };
    }
    // Makes another folder and keeps it in the list until the test ends, so a test can move to a
    // second one while the first still exists.
    fs::path makeFolder() { return folders.emplace_back(std::make_unique<testing_support::TempFolder>("pp-settings"))->path(); }
    // The game starting again on the same folder, as after its process ended.
    void restart() {
        auto next = std::make_unique<platform::JsonFileStorage>(folder.string(), [](const std::string&) {});
        Settings::init(GAME, *next);
        // The old storage may go only after init has moved Settings to the stores of the new one;
        // replaced earlier, Settings would still refer to stores already destroyed.
        storage = std::move(next);
    }
    // Returns a set so that tests do not depend on the order of the entries. The store must not be
    // null.
    std::set<std::string> keys(const platform::KeyValueStore* store) const {
        std::set<std::string> names;
        for (const auto& entry : store->entries()) names.insert(entry.first);
        return names;
    }
    fs::path settingsFile() const { return folder / "zandreltk-1.json"; }
    fs::path permanentFile() const { return folder / "zandrelptk-1.json"; }

    fs::path folder;
    std::vector<std::unique_ptr<testing_support::TempFolder>> folders;
    std::unique_ptr<platform::JsonFileStorage> storage;
    // Counts the imports that reported a replaced permanent store.
    int reloads = 0;
};

// Opens the settings store but fails on the permanent one.
class StorageWithoutPermanent : public platform::Storage {
public:
    explicit StorageWithoutPermanent(const std::string& folder) : inner(folder, [](const std::string&) {}) {}
    platform::KeyValueStore& open(const std::string& name) override {
        // The settings store is named "zandreltk-1", which does not start this way, so only the
        // permanent one fails.
        if (name.starts_with("zandrelp")) throw std::runtime_error("disk gone");
        return inner.open(name);
    }
    platform::JsonFileStorage inner;
};

}  // namespace

TEST_F(SettingsTest, ValuesReadBackWithTheirKindAndDefaultsOnlyForAbsentKeys) {
    struct Case {
        const char* key;
        Value written;
        Value def;
    };
    // Zero, false and the empty text are stored with a different default, because a value that
    // merely looks empty must not be taken for an absent key.
    const std::vector<Case> cases = {
        {"gold", int32_t{15}, int32_t{0}},
        {"zeroInt", int32_t{0}, int32_t{7}},
        {"bagX", 240.0, 1.0},
        {"MUSVOL", 0.25, 1.0},
        {"MUSENABLED", false, true},
        {"langOver", "", "en"},
        {"current_glowe", "glowe3", "def_glowe"},
    };
    EXPECT_EQ(Settings::read("gold", int32_t{0}), Value(int32_t{0}));
    EXPECT_TRUE(Settings::read("gold").isNone());
    for (const auto& c : cases) Settings::write(c.key, c.written);
    Settings::flush();
    restart();
    for (const auto& c : cases) {
        Value read = Settings::read(c.key, c.def);
        // The kind is checked on its own because JSON has a single number type: 240.0 has to come
        // back as a number and 15 as an integer.
        EXPECT_EQ(read.kind(), c.written.kind()) << c.key;
        EXPECT_EQ(read, c.written) << c.key;
        // The same key in the permanent store still yields its default, so the two stores do not
        // share keys.
        EXPECT_TRUE(Settings::readPermanent(c.key, c.def) == c.def) << c.key;
    }
    Settings::writePermanent("A_WINNER", false);
    EXPECT_EQ(Settings::readPermanent("A_WINNER", true), Value(false));
    EXPECT_TRUE(Settings::read("A_WINNER").isNone());
}

TEST_F(SettingsTest, WritesReachStorageOnlyThroughFlush) {
    Settings::write("gold", int32_t{15});
    // Restarting without a flush drops the write, which is why the next read finds only the
    // default.
    restart();
    EXPECT_EQ(Settings::read("gold", int32_t{0}), Value(int32_t{0}));

    Settings::write("gold", int32_t{15});
    Settings::writePermanent("playerName", "Ana");
    Settings::flush();
    restart();
    EXPECT_EQ(Settings::read("gold", int32_t{0}), Value(int32_t{15}));
    EXPECT_EQ(Settings::readPermanent("playerName", ""), Value("Ana"));
}

TEST_F(SettingsTest, ClearByPostfixRemovesOnlyKeysEndingWithIt) {
    // Two keys end with the postfix; the others have only part of it or carry it at the front, and
    // must survive.
    for (const char* key : {"7_block_deleted", "12_block_deleted", "7_block", "_block_deleted_7"})
        Settings::write(key, true);
    Settings::write("gold", int32_t{3});
    // Matches the postfix too, but sits in the permanent store, which this clearing leaves alone.
    Settings::writePermanent("9_block_deleted", true);

    Settings::clearByPostfix("_block_deleted");

    EXPECT_EQ(keys(Settings::settingsStore()), (std::set<std::string>{"7_block", "_block_deleted_7", "gold"}));
    EXPECT_EQ(keys(Settings::permanentStore()), (std::set<std::string>{"9_block_deleted"}));
}

TEST_F(SettingsTest, ClearAllKeepsThePermanentStoreUnlessAsked) {
    Settings::write("gold", int32_t{3});
    Settings::write("MUSVOL", 0.5);
    Settings::writePermanent("A_WINNER", true);

    Settings::clearAll();
    // Flushing and restarting shows that the clearing reached the disk and not just the open
    // store.
    Settings::flush();
    restart();
    EXPECT_TRUE(Settings::settingsStore()->entries().empty());
    EXPECT_EQ(Settings::readPermanent("A_WINNER", false), Value(true));

    Settings::clearAll(true);
    EXPECT_TRUE(Settings::permanentStore()->entries().empty());
}

TEST_F(SettingsTest, EveryChangeSetsTheModifiedFlagAndFlushClearsIt) {
    // The clearing calls name keys and a postfix that match nothing: the flag is set by the call,
    // not by an actual difference in the store.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"write", [] { Settings::write("gold", int32_t{1}); }},
        {"writePermanent", [] { Settings::writePermanent("AC_hits", int32_t{1}); }},
        {"clear", [] { Settings::clear("absent"); }},
        {"clearPermanent", [] { Settings::clearPermanent("absent"); }},
        {"clearByPostfix", [] { Settings::clearByPostfix("_lvl"); }},
        {"clearAll", [] { Settings::clearAll(); }},
    };
    Settings::write("gold", int32_t{1});
    // The write above was not flushed, so this also shows that init starts with the flag down.
    restart();
    EXPECT_FALSE(Settings::modified()) << "init";
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_TRUE(Settings::modified()) << name;
        Settings::flush();
        EXPECT_FALSE(Settings::modified()) << name;
    }
    // Neither an absent value nor a rectangle has a stored form. Such a write leaves the flag down
    // and the key absent, so reading it gives the default.
    Settings::write("x", Value());
    Settings::write("y", Value(engine::system::Rect{}));
    EXPECT_FALSE(Settings::modified()) << "values that cannot be stored are dropped";
    EXPECT_TRUE(Settings::read("x", int32_t{4}) == Value(int32_t{4}));
}

TEST_F(SettingsTest, FlushRewritesTheSettingsFileOnlyWhenModified) {
    Settings::write("gold", int32_t{1});
    Settings::flush();
    ASSERT_TRUE(fs::exists(settingsFile()));
    ASSERT_TRUE(fs::exists(permanentFile()));
    // With both files removed, any file found after the next flush must have been written by that
    // flush.
    fs::remove(settingsFile());
    fs::remove(permanentFile());

    Settings::flush();
    EXPECT_FALSE(fs::exists(settingsFile()));
    // The permanent store is written even though nothing changed; the modified flag only spares
    // the settings file.
    EXPECT_TRUE(fs::exists(permanentFile()));

    Settings::write("gold", int32_t{2});
    Settings::flush();
    EXPECT_TRUE(fs::exists(settingsFile()));
}

TEST_F(SettingsTest, FailedFlushKeepsTheModifiedFlagForTheNextOne) {
    Settings::write("gold", int32_t{8});
    fs::remove_all(folder);
    // A plain file in place of the folder makes writing inside it fail. The stream is a temporary,
    // so it is closed before the flush below runs.
    std::ofstream(folder) << "a file where the folder was";

    // The failure does not come out as an exception; the flag that stays up is how a caller can
    // tell.
    Settings::flush();
    EXPECT_TRUE(Settings::modified());

    fs::remove(folder);
    fs::create_directories(folder);
    // The value is still in the open store, so once the folder is back a second flush saves it
    // without another write.
    Settings::flush();
    EXPECT_FALSE(Settings::modified());
    restart();
    EXPECT_EQ(Settings::read("gold"), Value(int32_t{8}));
}

TEST_F(SettingsTest, SlotsKeepACopyOfTheSettingsStore) {
    Settings::write("gold", int32_t{5});
    Settings::write("current_bag", "bag2");
    Settings::writePermanent("A_WINNER", true);
    Settings::saveSettingsToSlot("A");
    // The slot name is simply appended to the name of the settings store.
    EXPECT_TRUE(fs::exists(folder / "zandreltk-1A.json"));
    EXPECT_TRUE(fs::exists(settingsFile())) << "saving a slot flushes first";

    Settings::write("gold", int32_t{9});
    Settings::write("HP", int32_t{40});
    restart();
    Settings::readSettingsFromSlot("A");
    EXPECT_EQ(keys(Settings::settingsStore()), (std::set<std::string>{"current_bag", "gold"}));
    EXPECT_EQ(Settings::read("gold"), Value(int32_t{5}));
    // Slots leave the permanent store alone, so what was won is not undone by reading an older
    // slot.
    EXPECT_EQ(keys(Settings::permanentStore()), (std::set<std::string>{"A_WINNER"}));

    restart();
    EXPECT_EQ(Settings::read("gold"), Value(int32_t{5})) << "reading a slot flushes";

    Settings::readSettingsFromSlot("never saved");
    // A slot that does not exist reads as an empty one, so loading it wipes the current settings
    // instead of keeping them.
    EXPECT_TRUE(Settings::settingsStore()->entries().empty());

    Settings::write("gold", int32_t{6});
    Settings::saveSettingsToSlot("");
    EXPECT_EQ(Settings::read("gold"), Value(int32_t{6})) << "the empty slot name is the settings store itself";
}

TEST_F(SettingsTest, ExportImportReproducesBothStoresOnAnotherInstallation) {
    // Values that are easily lost on the way through text: the largest integer, a negative zero, a
    // fraction without an exact decimal form, an infinity, and a text that looks like a number.
    const std::vector<std::pair<const char*, Value>> settings = {
        {"gold", int32_t{-15}},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"bagX", 240.0},
        {"negativeZero", -0.0},
        {"huge", 1e300},
        {"third", 1.0 / 3.0},
        {"infinity", -std::numeric_limits<double>::infinity()},
        {"FXENABLED", false},
        {"numberText", "15"},
        {"text", "Pi\xc3\xb1" "ata \"q\" \\ \n"},
        {"empty", ""},
    };
    for (const auto& [key, value] : settings) Settings::write(key, value);
    // Kept out of the list because NaN is not equal to itself and would fail the comparison in the
    // loop; the count further down adds one for it.
    Settings::write("nan", std::numeric_limits<double>::quiet_NaN());
    Settings::writePermanent("A_WINNER", true);
    Settings::writePermanent("AC_hits", int32_t{12});
    Settings::writePermanent("playerName", "Ana");
    // A copy, not a reference, because the restart below replaces the store it comes from.
    const auto permanent = Settings::permanentStore()->entries();
    const std::string exported = Settings::extractAllToString();

    folder = makeFolder();
    restart();
    // Keys that exist only on the second installation must be gone afterwards: an import replaces
    // a store and does not merge into it.
    Settings::write("stale", int32_t{1});
    Settings::writePermanent("A_stale", true);
    Settings::flush();
    Settings::importFromString(exported);

    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(Settings::modified()) << "the imported settings are saved at the next flush";
    Settings::flush();
    restart();
    EXPECT_EQ(Settings::settingsStore()->entries().size(), settings.size() + 1);
    for (const auto& [key, value] : settings) {
        Value read = Settings::read(key);
        EXPECT_EQ(read.kind(), value.kind()) << key;
        EXPECT_EQ(read, value) << key;
    }
    // Negative zero equals zero, so the comparison in the loop cannot tell whether the sign
    // survived.
    EXPECT_TRUE(std::signbit(Settings::read("negativeZero").toNumber()));
    EXPECT_EQ(Settings::read("nan").kind(), Value::Kind::Number);
    EXPECT_TRUE(std::isnan(Settings::read("nan").toNumber()));
    EXPECT_EQ(Settings::permanentStore()->entries(), permanent);
    // The same contents give the same text again, even after passing through the files of another
    // folder.
    EXPECT_EQ(Settings::extractAllToString(), exported);
}

TEST_F(SettingsTest, ImportReplacesOnlyTheStoresTheTextHas) {
    struct Case {
        const char* text;
        std::set<std::string> settings;
        std::set<std::string> permanent;
        int reloads;
    };
    // A store named in the text is replaced, even by an empty one, and a store left out stays as
    // it was. Other keys are ignored, and the callback runs only when the permanent store is among
    // those named.
    const std::vector<Case> cases = {
        {R"({"s":{"gold":3}})", {"gold"}, {"A_old"}, 0},
        {R"({"p":{"A_WINNER":true}})", {"old"}, {"A_WINNER"}, 1},
        {R"({"s":{},"p":{},"other":[1]})", {}, {}, 1},
        {R"({})", {"old"}, {"A_old"}, 0},
    };
    for (const auto& c : cases) {
        // Puts both stores back to one old key each, so no case sees what the previous import
        // left.
        Settings::clearAll(true);
        Settings::write("old", int32_t{1});
        Settings::writePermanent("A_old", true);
        reloads = 0;
        Settings::importFromString(c.text);
        EXPECT_EQ(keys(Settings::settingsStore()), c.settings) << c.text;
        EXPECT_EQ(keys(Settings::permanentStore()), c.permanent) << c.text;
        EXPECT_EQ(reloads, c.reloads) << c.text;
    }
}

TEST_F(SettingsTest, ImportOfABrokenTextThrowsAndChangesNothing) {
    // Some texts have a valid "s" and a bad "p". The whole text has to be checked before either
    // store is touched, or gold would already be 1 when the exception comes.
    const std::vector<std::string> broken = {
        "",
        R"({"s":{"gold":1})",
        "[1,2]",
        R"("s")",
        R"({"s":[1]})",
        R"({"s":{"gold":1},"p":{"A_x":null}})",
        R"({"s":{"gold":1},"p":{"A_x":[true]}})",
        R"({"s":{"nan":{"n":"not a number"}}})",
        R"({"s":{"gold":1}} trailing)",
    };
    Settings::write("gold", int32_t{7});
    Settings::writePermanent("A_WINNER", true);
    const std::string before = Settings::extractAllToString();
    for (const auto& text : broken) {
        EXPECT_THROW(Settings::importFromString(text), std::runtime_error) << text;
        EXPECT_EQ(Settings::extractAllToString(), before) << text;
    }
    EXPECT_EQ(reloads, 0);
}

TEST_F(SettingsTest, IntegersBeyond32BitsImportAsNumbers) {
    // The largest 32-bit integer is 2147483647, so 3000000000 becomes a number, while -2147483648
    // is the smallest one and still fits.
    Settings::importFromString(R"({"s":{"big":3000000000,"low":-3000000000,"edge":-2147483648}})");
    EXPECT_EQ(Settings::read("big"), Value(3e9));
    EXPECT_EQ(Settings::read("low"), Value(-3e9));
    EXPECT_EQ(Settings::read("edge"), Value(std::numeric_limits<int32_t>::min()));
}

TEST_F(SettingsTest, UnavailableStoresReadNothingAndWriteNothing) {
    Settings::write("gold", int32_t{3});
    Settings::flush();
    const fs::path empty = makeFolder();
    StorageWithoutPermanent broken(empty.string());
    // The permanent store throws on opening; init does not pass that on but leaves both stores
    // null, including the one that could be opened.
    Settings::init(GAME, broken);

    EXPECT_EQ(Settings::settingsStore(), nullptr);
    EXPECT_EQ(Settings::permanentStore(), nullptr);
    // Without a store even the default is not returned, unlike for a key that is merely absent.
    EXPECT_TRUE(Settings::read("gold", int32_t{0}).isNone());
    EXPECT_TRUE(Settings::readPermanent("A_WINNER", false).isNone());
    Settings::write("gold", int32_t{1});
    Settings::writePermanent("A_WINNER", true);
    Settings::clear("gold");
    Settings::clearByPostfix("d");
    Settings::clearAll(true);
    EXPECT_FALSE(Settings::modified());
    Settings::saveSettingsToSlot("A");
    Settings::readSettingsFromSlot("A");
    Settings::flush();
    // A valid text is accepted and has no effect, while a broken one still throws, so callers get
    // the same answer about the text with or without stores.
    Settings::importFromString(R"({"s":{"gold":2},"p":{"A_WINNER":true}})");
    EXPECT_THROW(Settings::importFromString("{"), std::runtime_error);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(Settings::extractAllToString(), R"({"p":{},"s":{}})");
    // None of the calls above, slots and flush included, left a file behind.
    EXPECT_TRUE(fs::is_empty(empty));
    // The game ID is set even when the stores could not be opened.
    EXPECT_EQ(Settings::gameID, GAME);
}

TEST_F(SettingsTest, ImportedTextThatIsNotUtf8ArrivesWithReplacementCharacters) {
    // A lone F1 byte is not valid UTF-8 and is replaced by U+FFFD, the three bytes expected below.
    // The literal is split after it because the "a" that follows would otherwise be read as
    // another hex digit.
    Settings::importFromString("{\"p\":{\"playerName\":\"Pi\xF1" "ata\"}}");
    EXPECT_EQ(Settings::readPermanent("playerName").toText(), "Pi\xEF\xBF\xBD" "ata");
    // Once replaced, the text is valid UTF-8, so it can be exported and imported again.
    EXPECT_NO_THROW(Settings::importFromString(Settings::extractAllToString()));
}
