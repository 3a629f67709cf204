/*
 * Checks how language tables are parsed, how one block is chosen at start, and how texts are then
 * looked up. The parse tests call the static parser directly on small tables and need no setup.
 * The other tests first give Settings a storage, set the fake host's language and path, and then
 * call init, which reads those inputs. The table lives in static state and a second init throws,
 * so each test that expects init to succeed needs a process of its own. The last test runs the
 * same parser and lookups over the embedded game table.
 */
#include "engine/system/MLocale.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "engine/system/Settings.h"
#include "engine/system/Value.h"
#include "platform/EmbeddedData.h"
#include "platform/JsonFileStorage.h"

using engine::system::MLocale;
using engine::system::Settings;
using engine::system::Value;
namespace fs = std::filesystem;

namespace {

// Settings live in a private folder, so that a test can set the player's language choice.
class MLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings gets a reference to this storage, so the fixture keeps it as a member for the
        // whole test body. The callback drops the messages it is given.
        storage = std::make_unique<platform::JsonFileStorage>(folder.string(), [](const std::string&) {});
        Settings::init("tk-1", *storage);
    }

    // Members are built in declaration order: folder reads temp, so temp has to stay above it.
    // SetUp creates the storage later, once the path is known.
    testing_support::TempFolder temp{"pp-locale"};
    fs::path folder = temp.path();
    std::unique_ptr<platform::JsonFileStorage> storage;
    testing_support::FakeHost host;
};

// Turns a failed init into its message, so a test can compare the exact text. Only
// std::runtime_error is caught; another exception type escapes and fails the test. "no error" is
// returned when init succeeds, which keeps success distinct from the expected messages.
std::string initError(platform::Host& host, const std::string& source) {
    try {
        MLocale::init(host, source);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

struct EntryCase {
    const char* what;
    std::string entries;
    std::string key;
    // No value means the key must be absent, while an empty string means it must be present with
    // an empty text. The rows "#A#" and "#B\nlost" need that difference.
    std::optional<std::string> text;
};

}  // namespace

TEST(MLocaleParseTest, EntriesFollowTheTableRules) {
    const EntryCase cases[] = {
        {"%MOBILE after the plain entry", "#CLICKTOC\nClick\n#CLICKTOC%MOBILE\nTap\n#\n", "CLICKTOC", "Tap"},
        {"%MOBILE before the plain entry", "#CLICKTOC%MOBILE\nTap\n#CLICKTOC\nClick\n#\n", "CLICKTOC", "Tap"},
        {"repeated plain key", "#A\none\n#A\ntwo\n#\n", "A", "one"},
        {"repeated key after an empty text", "#A\n\n#A\ntwo\n#\n", "A", "two"},
        {"value in double quotes", "#A\n \"quoted text\" \n#\n", "A", "quoted text"},
        {"value in bars", "#A\n|barred|\n#\n", "A", "barred"},
        {"key in quotes and bars", "# \"A\"| \nvalue\n#\n", "A", "value"},
        {"inner line breaks", "#A\n  first\nsecond  \n\n#\n", "A", "first\nsecond"},
        {"CR LF line ends", "#A\r\nfirst\r\nsecond\r\n#\r\n", "A", "first\nsecond"},
        {"key with no text line", "#A#\n", "A", ""},
        {"last entry without a closing #", "#A\nkept\n#B\nlost\n", "B", std::nullopt},
        {"entry before a lost last entry", "#A\nkept\n#B\nlost\n", "A", "kept"},
        {"keys are case-sensitive", "#Key\nvalue\n#\n", "key", std::nullopt},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The header is put in front here, so a row holds entries only and has to give exactly one
        // block.
        const auto blocks = MLocale::parse("#L_A_N_G#: default\n" + c.entries);
        ASSERT_EQ(blocks.size(), 1u);
        const auto& texts = blocks[0].texts;
        const auto it = texts.find(c.key);
        // The absent case must leave the loop body here, because the iterator is then end() and
        // may not be read.
        if (!c.text) {
            EXPECT_EQ(it, texts.end());
            continue;
        }
        // A fatal check guards the dereference below. It ends the whole test, so later rows do not
        // run after such a failure.
        ASSERT_NE(it, texts.end());
        EXPECT_EQ(it->second, *c.text);
    }
}

TEST(MLocaleParseTest, CrLfAndALoneCrEndLinesAsALineFeedDoes) {
    const std::string lineFeeds = "#L_A_N_G#: default\n#HANDSPASM\nHAND\n\nSPASM\n#OK\nOK\n#\n#L_A_N_G#: fr\n#OK\nD'accord\n#\n";
    const auto expected = MLocale::parse(lineFeeds);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(expected[0].key, "default");
    // The blank line inside the text survives, which makes this entry a good probe for line ends:
    // reading CR LF as two breaks would change the text.
    EXPECT_EQ(expected[0].texts.at("HANDSPASM"), "HAND\n\nSPASM");
    EXPECT_EQ(expected[1].key, "fr");
    for (const std::string lineEnd : {"\r\n", "\r"}) {
        SCOPED_TRACE(lineEnd == "\r" ? "CR" : "CR LF");
        std::string table;
        // Rebuilds the table with each line feed replaced by the line end under test. With "\r"
        // the result holds no line feed at all.
        for (const char c : lineFeeds) table += c == '\n' ? lineEnd : std::string(1, c);
        const auto blocks = MLocale::parse(table);
        // Sizes must match before both vectors are indexed with the same i.
        ASSERT_EQ(blocks.size(), expected.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].key, expected[i].key);
            EXPECT_EQ(blocks[i].texts, expected[i].texts);
        }
    }
}

// A text of "!!" disables its block: the key "de" gives way to the disabled marker and AFTER is
// skipped. Reading resumes at the next language header, so "fr" is still complete, with the bars
// around its key trimmed.
TEST(MLocaleParseTest, IncompleteBlockIsDisabledAndItsRestUnread) {
    const auto blocks = MLocale::parse(
        "#L_A_N_G#: default\n#HELLO\nHello\n#\n"
        "#L_A_N_G#: de\n#HELLO\nHallo\n#MISSING\n!!\n#AFTER\nnot read\n#\n"
        "#L_A_N_G#: |fr|\n#HELLO\nBonjour\n#\n");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].key, "default");
    EXPECT_FALSE(blocks[0].disabled);
    EXPECT_EQ(blocks[1].key, MLocale::DISABLED_KEY);
    EXPECT_TRUE(blocks[1].disabled);
    EXPECT_FALSE(blocks[1].texts.contains("AFTER"));
    EXPECT_EQ(blocks[2].key, "fr");
    EXPECT_EQ(blocks[2].texts.at("HELLO"), "Bonjour");
}

// White space, quotes and bars may be mixed in any order at the ends, so a string made only of
// them becomes empty. The same characters between other text stay.
TEST(MLocaleParseTest, TrimCutsWhiteSpaceQuotesAndBarsAtBothEndsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  \"|Bob|\"  ", "Bob"},
        {"a \"b\" | c", "a \"b\" | c"},
        {"\t Zoë \n", "Zoë"},
        {"\"| \t\n |\"", ""},
        {"", ""},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(MLocale::trim(text), trimmed) << text;
}

// An empty text and a missing one look alike through g, which returns the key for both; haveId
// tells them apart. The fill call replaces just the first %, so the one in "(% off)" stays.
TEST_F(MLocaleTest, LookupsShowTheKeyWhenTheTextIsMissingOrEmpty) {
    MLocale::init(host, "#L_A_N_G#: default\n#TITLE\nPinata\n#EMPTY\n\n#PRICE\nPrice: % (% off)\n#\n");
    EXPECT_EQ(MLocale::g("TITLE"), "Pinata");
    EXPECT_EQ(MLocale::g("title"), "title");
    EXPECT_EQ(MLocale::g("MISSING"), "MISSING");
    EXPECT_FALSE(MLocale::haveId("MISSING"));
    EXPECT_EQ(MLocale::g("EMPTY"), "EMPTY");
    EXPECT_TRUE(MLocale::haveId("EMPTY"));
    EXPECT_EQ(MLocale::fill(MLocale::g("PRICE"), "$5"), "Price: $5 (% off)");
    EXPECT_EQ(MLocale::fill("no mark", "$5"), "no mark");
}

TEST_F(MLocaleTest, SecondInitFailsAndKeepsTheFirstTable) {
    MLocale::init(host, "#L_A_N_G#: default\n#HELLO\nHello\n#\n");
    EXPECT_EQ(initError(host, "#L_A_N_G#: default\n#HELLO\nHi\n#\n"), "MLocale already inited");
    EXPECT_EQ(MLocale::g("HELLO"), "Hello");
}

// The choice is written to the "langOver" setting at once, but the running table is left alone.
// Init reads that setting, as the choice cases below show.
TEST_F(MLocaleTest, ChosenLanguageChangesOnlyAtTheNextStart) {
    MLocale::init(host, "#L_A_N_G#: default\n#HELLO\nHello\n#\n#L_A_N_G#: fr\n#HELLO\nBonjour\n#\n");
    MLocale::setLanguage("fr");
    EXPECT_EQ(Settings::read("langOver"), Value(std::string("fr")));
    EXPECT_EQ(MLocale::chosenLanguage(), "default");
    EXPECT_EQ(MLocale::g("HELLO"), "Hello");
}

// ---- language choice: one process per case, since the table is chosen once

namespace {

struct ChoiceCase {
    const char* name;
    // No value leaves the setting unwritten. An empty string is written, yet has to behave the
    // same way.
    std::optional<std::string> langOver;
    std::string language;
    std::string path;
    std::string chosen;
    std::string hello;
};

// Block order matters here, since a path match and a language match can compete and the earlier
// block wins. The "de" block is disabled by its "!!" text.
const char* const CHOICE_TABLE =
    "#L_A_N_G#: default\n#HELLO\nHello\n#\n"
    "#L_A_N_G#: de\n#HELLO\n!!\n#\n"
    "#L_A_N_G#: pinata_hd\n#HELLO\nHello HD\n#\n"
    "#L_A_N_G#: fr\n#HELLO\nBonjour\n#\n"
    "#L_A_N_G#: nl\n#HELLO\nHallo\n#\n";

// Contains none of the table's keys, so cases using it depend on the languages alone:
// "pinata-pummel" does not match "pinata_hd".
const std::string PLAIN_PATH = "/opt/game/pinata-pummel";

// Lets the test library print a case by its name instead of its raw bytes. It is found by argument
// lookup, so it must stay in the namespace of ChoiceCase.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MLocaleChoiceTest : public MLocaleTest, public ::testing::WithParamInterface<ChoiceCase> {};

}  // namespace

TEST_P(MLocaleChoiceTest, ChoosesTheBlock) {
    const ChoiceCase& c = GetParam();
    // The setting and both host fields must be in place before init, which makes the choice once.
    if (c.langOver) Settings::write("langOver", Value(*c.langOver));
    host.language = c.language;
    host.path = c.path;
    MLocale::init(host, CHOICE_TABLE);
    // The list keeps file order and shows the disabled block under the marker, not as "de".
    EXPECT_EQ(MLocale::languages(),
              (std::vector<std::string>{"default", MLocale::DISABLED_KEY, "pinata_hd", "fr", "nl"}));
    EXPECT_EQ(MLocale::chosenLanguage(), c.chosen);
    EXPECT_EQ(MLocale::g("HELLO"), c.hello);
}

// A non-empty player choice decides alone: "zz" gives the default block although the platform's
// "fr" exists. Otherwise the first block matching the language or the path wins. A path match
// needs a long key that is not at the very start: "pinata_hd" matches in "/opt/pinata_hd/bin/game"
// but not in "pinata_hd/bin/game", and "fr" in "/opt/fr/game" does not count.
INSTANTIATE_TEST_SUITE_P(
    Choice, MLocaleChoiceTest,
    ::testing::Values(
        ChoiceCase{"platformLanguage", std::nullopt, "fr", PLAIN_PATH, "fr", "Bonjour"},
        ChoiceCase{"unknownPlatformLanguage", std::nullopt, "xx", PLAIN_PATH, "default", "Hello"},
        ChoiceCase{"disabledLanguage", std::nullopt, "de", PLAIN_PATH, "default", "Hello"},
        ChoiceCase{"disabledMarkerAsChoice", MLocale::DISABLED_KEY, "xx", PLAIN_PATH, "default", "Hello"},
        ChoiceCase{"playerChoiceOverPlatform", "fr", "nl", PLAIN_PATH, "fr", "Bonjour"},
        ChoiceCase{"playerChoiceMissing", "zz", "fr", PLAIN_PATH, "default", "Hello"},
        ChoiceCase{"emptyPlayerChoice", "", "fr", PLAIN_PATH, "fr", "Bonjour"},
        ChoiceCase{"longKeyInPath", std::nullopt, "xx", "/opt/pinata_hd/bin/game", "pinata_hd", "Hello HD"},
        ChoiceCase{"longKeyAtPathStart", std::nullopt, "xx", "pinata_hd/bin/game", "default", "Hello"},
        ChoiceCase{"shortKeyInPath", std::nullopt, "xx", "/opt/fr/game", "default", "Hello"},
        ChoiceCase{"firstMatchInFileOrder", std::nullopt, "fr", "/opt/pinata_hd/game", "pinata_hd", "Hello HD"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

namespace {

struct UnusableCase {
    const char* name;
    std::string source;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class MLocaleUnusableDefaultTest : public MLocaleTest, public ::testing::WithParamInterface<UnusableCase> {};

}  // namespace

TEST_P(MLocaleUnusableDefaultTest, InitFails) {
    // "xx" has no block in these tables, so the choice falls back to the default one.
    host.language = "xx";
    EXPECT_EQ(initError(host, GetParam().source), "default language is disabled. Not full text table.");
}

// One message covers three causes: no default block, a disabled one, and entries without a
// language header, which form no block. A usable "fr" block does not rescue the first two.
INSTANTIATE_TEST_SUITE_P(
    Default, MLocaleUnusableDefaultTest,
    ::testing::Values(UnusableCase{"missing", "#L_A_N_G#: fr\n#HELLO\nBonjour\n#\n"},
                      UnusableCase{"disabled", "#L_A_N_G#: default\n#HELLO\n!!\n#\n#L_A_N_G#: fr\n#HELLO\nBonjour\n#\n"},
                      UnusableCase{"noBlocks", "#HELLO\nHello\n#\n"}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// ---- the game's own table

TEST_F(MLocaleTest, GameTableHoldsEveryKeyTheGameUses) {
    const std::string source = platform::embeddedDataFile("texts.txt");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also requires a plain line feed after the header.
    ASSERT_EQ(source.rfind("#L_A_N_G#: default\n", 0), 0u);
    MLocale::init(host, source);
    // One name, and not the disabled marker, shows that the block was read without meeting a "!!"
    // text.
    EXPECT_EQ(MLocale::languages(), std::vector<std::string>{"default"});

    // These samples cover inner line breaks, a space kept before a break, and a % that g leaves
    // for fill to replace.
    const std::pair<std::string, std::string> samples[] = {
        {"SUREEXIT_TITLE", "Are you sure?"},
        {"HANDSPASM", "HAND\nSPASM"},
        {"AG_CANDY1", "For collecting\n% candy"},
        {"bag_pot_desc", "(very heavy,\ncannot be\nmoved)"},
        {"accuracy_desc", "Candy flies out \nless random"},
    };
    for (const auto& [key, text] : samples) EXPECT_EQ(MLocale::g(key), text) << key;

    // Lookup is case-sensitive and exact, so spellings such as "EWERYTIME" and the colon in
    // "TIME:" must match the table as they are.
    std::vector<std::string> keys = {
        "BUY", "CANCEL", "CLICKHERE", "CLICKTOC", "CLICKTOSPAWN", "CONGRATULATIONS", "CONTINUE", "CURRENTCOUNT:",
        "EQUIP", "EWERYTIME", "FORTODAY", "FULL", "HANDSPASM", "HEALPOTION_D1", "HEALPOTION_D2", "HEAL_POTION",
        "HISCORES", "LETSDANCE", "LEVEL", "LOSE", "MOREGAMES", "NAME:", "NEWGAME", "NO", "NOENOUGHTM", "OK",
        "PAUSE", "PLAY", "POISON", "QUIT", "RATEAPP", "RATEAPP_T", "RATEL", "RATEN", "RATENR", "REPAIRUNIT",
        "RESET", "SUBMIT", "SUREENEW_TEXT", "SUREENEW_TITLE", "SUREEXIT_TEXT", "SUREEXIT_TITLE", "TIME:", "TITLE",
        "TROPHYROOM", "UPGRADE", "VIEW_VIDEO", "WIN", "YES", "YOUR_RESULT", "YOUSCORE:", "price:",
        "skill_afterdesc", "power", "power_desc", "accuracy", "accuracy_desc", "candiesPrice",
        "candiesPrice_desc", "pain", "volume", "bag_backpack", "bag_box", "bag_car", "bag_case", "bag_chest",
        "bag_hat", "bag_mc_box", "bag_musbox", "bag_musbox_desc", "bag_pack", "bag_pool", "bag_pot",
        "bag_pot_desc", "bag_pumpkin", "bag_refrigerator", "bag_safe", "bag_sambrero", "bag_toilet",
        "bag_toilet_desc", "bag_trashbin", "bag_trooper", "glowe_bikers", "glowe_bracelet", "glowe_bumblebee",
        "glowe_crab", "glowe_elephant", "glowe_granny", "glowe_holem", "glowe_hook", "glowe_hotdog",
        "glowe_octopus", "glowe_ring", "glowe_santa", "weapon_bat", "weapon_rocketLauncher",
    };
    // Adds 33 keys, three prefixes for each of 11 names, such as "A_EGG", "AG_EGG" and "AN_EGG".
    for (const char* name : {"CANDY1", "CANDY2", "CANDY3", "DESTROYER", "EGG", "GRAMMY", "HEALTH", "HONEY", "NAIL",
                             "TOILET", "WINNER"}) {
        for (const char* prefix : {"A_", "AG_", "AN_"}) keys.push_back(prefix + std::string(name));
    }
    for (int level = 1; level <= 12; ++level) keys.push_back("pinata_" + std::to_string(level));
    // Several texts equal their key ("YES"), so presence is read from the parsed block.
    const auto blocks = MLocale::parse(source);
    // A reference into blocks, which must outlive it. The successful init above has already shown
    // that the source holds a block, so front() is valid.
    const auto& texts = blocks.front().texts;
    for (const std::string& key : keys) {
        const auto it = texts.find(key);
        // Empty texts fail too, since the player would see the key instead. The check is not
        // fatal, so one run reports every bad key.
        EXPECT_TRUE(it != texts.end() && !it->second.empty()) << key;
    }
}
