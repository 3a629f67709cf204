/*
 * Checks the text a StringBuilder joins and the length it reports, which counts UTF-16 units
 * although the strings here are UTF-8. Each test builds its own builders and shares nothing. The
 * length is checked again after formatting, replacing and clearing, since each of them has to keep
 * it in step with the text.
 */
#include "engine/system/StringBuilder.h"

#include <gtest/gtest.h>

#include <string>

using engine::system::StringBuilder;

TEST(StringBuilderTest, JoinsPiecesAndCountsUtf16Units) {
    StringBuilder sb;
    EXPECT_EQ(sb.toString(), "");
    EXPECT_EQ(sb.length(), 0u);

    sb.append("<a>");
    sb.append("");
    sb.appendLine("ñ");
    sb.appendLine();
    sb.append("😀");
    EXPECT_EQ(sb.toString(), "<a>ñ\n\n😀");
    EXPECT_EQ(sb.length(), 8u);  // ñ is one unit, the emoji two

    sb.clear();
    EXPECT_EQ(sb.toString(), "");
    EXPECT_EQ(sb.length(), 0u);
    sb.append("x");
    EXPECT_EQ(sb.toString(), "x");
    EXPECT_EQ(sb.length(), 1u);
}

TEST(StringBuilderTest, AppendFormatReplacesIndexesInOrder) {
    struct Case {
        std::string expected;
        std::string got;
    };
    // The leading "|" shows that the formatted text is added behind what the builder already
    // holds.
    auto format = [](auto... args) {
        StringBuilder sb;
        sb.append("|");
        sb.appendFormat(args...);
        return sb.toString();
    };
    // Values are put in one index after another, over the result so far. "{0}" with "{1}" and "b"
    // first becomes "{1}" and then "b"; in "{1}" with "b" and "{0}", index 0 is already done when
    // "{0}" appears.
    const Case cases[] = {
        {"|a-b-a", format("{0}-{1}-{0}", "a", "b")},
        {"|{0}{1}", format("{0}{1}")},                         // no values: left as is
        {"|x {2}", format("{0} {2}", "x", "y")},               // no value for 2
        {"|b", format("{0}", "{1}", "b")},                     // later index reaches into earlier value
        {"|{0}", format("{1}", "b", "{0}")},                   // an earlier index is not revisited
        {"|{0}{0}", format("{0}", "{0}{0}")},                  // a value holding its own index
        {"|3 2 0.5 -1.5e-7 true", format("{0} {1} {2} {3} {4}", 3, 2.0, 0.5, -1.5e-7, true)},
        {"|n=ñ", format("n={0}", std::string("ñ"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }

    StringBuilder sb;
    sb.appendFormat("{0}😀", "ñ");
    EXPECT_EQ(sb.length(), 3u);
}

TEST(StringBuilderTest, ReplaceIn0TouchesOnlyTheFirstOccurrenceInTheFirstPiece) {
    StringBuilder sb;
    sb.replaceIn0("a", "b");
    EXPECT_EQ(sb.toString(), "");

    sb.append("");  // not a piece, so the next text is the first one
    sb.append("count=N, max=N");
    sb.append(" N");
    sb.replaceIn0("N", "😀😀");
    EXPECT_EQ(sb.toString(), "count=😀😀, max=N N");
    // 6 for "count=", 4 for two emojis, 7 for ", max=N" and 2 for " N".
    EXPECT_EQ(sb.length(), 19u);

    sb.replaceIn0("missing", "x");
    sb.replaceIn0(" N", "x");  // only in the second piece
    EXPECT_EQ(sb.toString(), "count=😀😀, max=N N");

    sb.replaceIn0("count=😀😀, ", "");
    EXPECT_EQ(sb.toString(), "max=N N");
    EXPECT_EQ(sb.length(), 7u);
}

TEST(StringBuilderTest, XmlEscapingWritesOnlyWhatXml10Allows) {
    // Line ends and tabs become character references because an XML parser turns raw ones in
    // attributes into spaces. Each byte that is not valid UTF-8 gives its own U+FFFD, so an
    // encoded surrogate gives three. The explicit length 6 keeps the text from ending at its zero
    // byte, and the split literal keeps "b" out of the hex escape.
    const std::pair<std::string, std::string> cases[] = {
        {"a&b<c>\"d\" ñ😀", "a&amp;b&lt;c&gt;&quot;d&quot; ñ😀"},
        {"HAND\nSPASM\r\n\tx", "HAND&#10;SPASM&#13;&#10;&#9;x"},
        {"this\x1e$panel\x1eshow", "this␞$panel␞show"},
        {std::string("a\x01" "b\0c\x1f", 6), "a\uFFFDb\uFFFDc\uFFFD"},
        {"bad \xff\xc3 end", "bad \uFFFD\uFFFD end"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\uFFFE\uFFFF\uFFFD\uFFFC", "\uFFFD\uFFFD\uFFFD\uFFFC"},
    };
    for (const auto& [text, written] : cases) {
        StringBuilder out;
        out.appendXmlEscaped(text);
        EXPECT_EQ(out.toString(), written) << text;
    }
}
