/*
 * Checks both directions of the exchange with the records server: how a name, a score and a game
 * ID become the request, and how the answer's text becomes tables of scores. A request is built in
 * three steps, which are tested one by one and then together: the fields joined with a length in
 * front, Base64, and a reordering of the Base64 text. Answers are tested for ordinary content and
 * for broken input, which must give either nothing or tables of whole entries.
 */
#include "engine/ads/WebRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecordsPeer.h"
#include "engine/system/Base64.h"

using engine::ads::RecordsTable;
using engine::ads::WebRecords;

namespace {

// Separates fields in requests and answers alike. As a std::string it lets the chains below begin
// with a plain literal.
const std::string RS = "\x1e";

TEST(WebRecordsTest, TheBodyIsPrefixedWithItsLengthInUtf16Units) {
    struct Case {
        std::string name, score, text;
    };
    // The number counts the UTF-16 units that follow it, beginning with the separator right after
    // it. Both values empty leave 27 units; "Bob" and "120" add 3 each, which gives 33.
    const Case cases[] = {
        {"Bob", "120", "33" + RS + "l" + RS + "Bob" + RS + "name" + RS + "120" + RS + "score" + RS + "tk-1" + RS + "gameID"},
        {"", "", "27" + RS + "l" + RS + RS + "name" + RS + RS + "score" + RS + "tk-1" + RS + "gameID"},
        // Two bytes but one unit; four bytes and two units.
        {"Zo\xC3\xAB", "5", "31" + RS + "l" + RS + "Zo\xC3\xAB" + RS + "name" + RS + "5" + RS + "score" + RS + "tk-1" + RS + "gameID"},
        {"\xF0\x9F\x98\x80", "1", "30" + RS + "l" + RS + "\xF0\x9F\x98\x80" + RS + "name" + RS + "1" + RS + "score" + RS + "tk-1" + RS + "gameID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WebRecords::requestText(c.name, c.score, "tk-1"), c.text);
    }
}

TEST(WebRecordsTest, TheBase64TextIsReorderedInBlocks) {
    struct Case {
        std::string in, out;
    };
    // The text is cut from the front into pieces of 2b characters whose halves swap, and what is
    // left over comes out first, reversed. For the 13 letters with b = 3, "M" is left over,
    // "ABCDEF" becomes "DEFABC" and "GHIJKL" becomes "JKLGHI".
    const Case cases[] = {
        {"YWJj", "JjYW"},                    // "abc": b = 2, the halves of every four swap
        {"ABCDEFGH", "CDABGHEF"},
        {"ABCDEFG", "GFEDCBA"},              // b = 5: all seven are the reversed tail
        {"ABCDEFGHIJKLM", "MDEFABCJKLGHI"},  // b = 3: one reversed, then blocks of six
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRecords::reorder(c.in), c.out) << c.in;
    // Ties the first row to real encoder output.
    EXPECT_EQ(engine::system::Base64::encode("abc"), "YWJj");
}

TEST(WebRecordsTest, TheEncodedRequestDecodesBackToItsValues) {
    const std::string r = WebRecords::encodeRequest("Bob", "120", "tk-1");
    // Pins the order of the steps; the peer below then undoes them from the outside.
    EXPECT_EQ(r, WebRecords::reorder(engine::system::Base64::encode(WebRecords::requestText("Bob", "120", "tk-1"))));
    const auto request = testing_support::RecordsPeer::decode(std::string(WebRecords::PATH) + r);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->name, "Bob");
    EXPECT_EQ(request->score, "120");
    EXPECT_EQ(request->gameID, "tk-1");
    EXPECT_TRUE(request->lengthMatches);
}

TEST(WebRecordsTest, AnAnswerGivesItsTablesInOrderWithTheOwnIdOfTheTableAfterIt) {
    // Two "-" fields in a row separate the parts, and a table is a run of triples of ID, name and
    // score. The own ID stands before the separator and belongs to the table after it.
    const std::string answer = "yourID" + RS + "17" + RS + "-" + RS + "-" + RS + "17" + RS + "Ann" + RS + "300" + RS +
                               "9" + RS + "Bob" + RS + "250" + RS + "-" + RS + "-" + RS + "4" + RS + "Cy" + RS + "999";
    const auto tables = WebRecords::parseAnswer(answer);
    ASSERT_TRUE(tables.has_value());
    ASSERT_EQ(tables->size(), 2u);
    const RecordsTable& daily = (*tables)[0];
    EXPECT_EQ(daily.yourID, "17");
    ASSERT_EQ(daily.scores.size(), 2u);
    EXPECT_EQ(daily.scores[0].id, "17");
    EXPECT_EQ(daily.scores[0].name, "Ann");
    EXPECT_EQ(daily.scores[0].score, 300);
    EXPECT_EQ(daily.scores[1].name, "Bob");
    EXPECT_EQ(daily.scores[1].score, 250);
    const RecordsTable& overall = (*tables)[1];
    // The first table has used the own ID up, so it does not carry over to the second.
    EXPECT_FALSE(overall.yourID.has_value());
    ASSERT_EQ(overall.scores.size(), 1u);
    EXPECT_EQ(overall.scores[0].name, "Cy");
    EXPECT_EQ(overall.scores[0].score, 999);
}

TEST(WebRecordsTest, AnyAnswerGivesNoneOrTablesOfWholeEntries) {
    const std::string SEP = RS + "-" + RS + "-" + RS;
    struct Case {
        const char* what;
        std::string answer;
        bool none;
        std::vector<size_t> entries;  // per table
    };
    // Fields are taken in threes and a spare one is dropped, so a, b, c, d make one entry. A part
    // without a whole entry makes no table, which is why separators alone give an empty list. The
    // row of control bytes splits into four fields, the second of them empty, and so also gives
    // one entry.
    const Case cases[] = {
        {"error", "error", true, {}},
        {"error in capitals is an answer", "ERROR", false, {}},
        {"empty", "", false, {}},
        {"separators only", SEP + SEP, false, {}},
        {"own id without value", "yourID", false, {}},
        {"two fields", "a" + RS + "b", false, {}},
        {"a triple and a spare", "a" + RS + "b" + RS + "c" + RS + "d", false, {1}},
        {"own id taken by the next table only", "yourID" + RS + "5" + SEP + "1" + RS + "A" + RS + "2" + SEP + "3" + RS + "B" + RS + "4", false, {1, 1}},
        {"control bytes and nulls", std::string("\0\x01\x1e\x1e\xff", 5) + RS + "x", false, {1}},
        {"unterminated separator", "1" + RS + "A" + RS + "2" + RS + "-" + RS + "-", false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tables = WebRecords::parseAnswer(c.answer);
        // No value and an empty list of tables are different results: "error" gives the first,
        // "ERROR" the second.
        ASSERT_EQ(!tables.has_value(), c.none);
        if (c.none) continue;
        ASSERT_EQ(tables->size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ((*tables)[i].scores.size(), c.entries[i]);
    }
    // No table stands between the two own IDs, so nothing has used the first when the second
    // arrives.
    const auto own = WebRecords::parseAnswer("yourID" + RS + "5" + SEP + "yourID" + RS + "6" + SEP + "1" + RS + "A" + RS + "2");
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ((*own)[0].yourID, "6") << "a later own id replaces an earlier one";
    const auto text = WebRecords::parseAnswer("1" + RS + "A" + RS + "lots");
    // NaN is not equal even to itself, so it has to be tested with isnan().
    EXPECT_TRUE(std::isnan((*text)[0].scores[0].score)) << "a score that is no number";
}

}  // namespace
