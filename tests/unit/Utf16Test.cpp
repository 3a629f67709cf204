#include "engine/system/Utf16.h"

#include <gtest/gtest.h>

#include <string>

using engine::system::Utf16;

TEST(Utf16Test, LengthCountsCodeUnitsAndOneUnitPerInvalidByte) {
    // Units add up per character: "añ😀b" is 1 + 1 + 2 + 1 = 5. The literal before ASCII is split
    // in two because the "a" would otherwise be read as part of the hex escape, and the text with
    // a null needs its length given.
    const std::pair<std::string, size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"ñ", 1},
        {"€", 1},
        {"😀", 2},
        {"añ😀b", 5},
        {"\xff", 1},
        {"a\xe2\x82", 3},            // truncated sequence at the end
        {"\xe2\x82" "a", 3},         // truncated sequence before ASCII
        {"\xc0\xaf", 2},             // overlong
        {"\xed\xa0\x80", 3},         // encoded surrogate
        {"\xf4\x90\x80\x80", 4},     // beyond U+10FFFF
        {"\x80\xbf", 2},             // stray continuation bytes
        {std::string("a\0b", 3), 3},
    };
    for (const auto& [text, units] : cases) {
        EXPECT_EQ(Utf16::length(text), units) << text;
    }
}

TEST(Utf16Test, ConvertsBothWays) {
    EXPECT_EQ(Utf16::toUtf16("ñ"), u"\u00F1");
    EXPECT_EQ(Utf16::toUtf16("a😀"), u"a\xD83D\xDE00");
    EXPECT_EQ(Utf16::toUtf16("\xff" "a\xe2\x82"), u"\uFFFDa\uFFFD\uFFFD");

    EXPECT_EQ(Utf16::fromUtf16(u"\u00F1\u20AC\xD83D\xDE00"), "ñ€😀");
    EXPECT_EQ(Utf16::fromUtf16(u"a\xD83D"), "a\uFFFD");           // lone high surrogate at the end
    EXPECT_EQ(Utf16::fromUtf16(u"\xDE00\xD83Dz"), "\uFFFD\uFFFDz");  // reversed pair
    EXPECT_EQ(Utf16::fromUtf16(u""), "");

    // Only valid text survives the round trip; an invalid byte would come back as the three bytes
    // of U+FFFD.
    const std::string mixed = "Piñata 😀 €1";
    EXPECT_EQ(Utf16::fromUtf16(Utf16::toUtf16(mixed)), mixed);
    EXPECT_EQ(Utf16::toUtf16(mixed).size(), Utf16::length(mixed));
}

TEST(Utf16Test, LeftNeverSplitsACodePoint) {
    struct Case {
        std::string text;
        size_t units;
        std::string expected;
    };
    // The result is cut from the original bytes, so an invalid byte stays as it was and is not
    // replaced: one unit of "\xff\xfe" is "\xff".
    const Case cases[] = {
        {"a😀b", 0, ""},
        {"a😀b", 1, "a"},
        {"a😀b", 2, "a"},  // would split the surrogate pair
        {"a😀b", 3, "a😀"},
        {"a😀b", 4, "a😀b"},
        {"a😀b", 99, "a😀b"},
        {"ñb", 1, "ñ"},
        {"\xff\xfe", 1, "\xff"},
        {"a\xe2\x82", 2, "a\xe2"},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::left(c.text, c.units), c.expected) << c.text << " " << c.units;
    }
}

TEST(Utf16Test, CodeUnitAtIndexesUtf16Units) {
    const std::string text = "a😀ñ\xff";
    // The pair takes indexes 1 and 2 and the invalid byte index 4, so the text has 5 units; index
    // 5 and beyond give 0.
    const std::pair<size_t, uint32_t> cases[] = {
        {0, 'a'}, {1, 0xD83D}, {2, 0xDE00}, {3, 0xF1}, {4, 0xFFFD}, {5, 0}, {1000, 0},
    };
    for (const auto& [index, unit] : cases) {
        EXPECT_EQ(Utf16::codeUnitAt(text, index), unit) << index;
    }
    EXPECT_EQ(Utf16::codeUnitAt("", 0), 0u);
}

TEST(Utf16Test, ValidKeepsWellFormedTextAndReplacesEachBadByte) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"well formed, a replacement character among them", "Pi\xC3\xB1" "a" + r + "\xF0\x9F\x8E\x89",
         "Pi\xC3\xB1" "a" + r + "\xF0\x9F\x8E\x89"},
        {"a stray continuation byte", "a\x80" "b", "a" + r + "b"},
        {"a sequence cut at the end", "ab\xE2\x82", "ab" + r + r},
        {"an overlong slash", "\xC0\xAF", r + r},
        {"an encoded surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"a lead byte that starts nothing", "\xFF" "x", r + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16::valid(c.in), c.out);
        EXPECT_EQ(Utf16::length(Utf16::valid(c.in)), Utf16::length(c.in)) << "one unit per bad byte, as before";
    }
}
