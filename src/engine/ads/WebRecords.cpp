/*
 * Encodes a score for the web records service and reads the tables out of its answer. A request
 * passes through requestText, Base64 and reorder in that order; an answer is split into blocks and
 * each block into fields.
 */
#include "engine/ads/WebRecords.h"

#include <algorithm>

#include "engine/system/Base64.h"
#include "engine/system/CallPath.h"
#include "engine/system/Utf16.h"
#include "engine/system/Value.h"

namespace engine::ads {

namespace {

constexpr char RS = system::PATH_SEPARATOR;

// Empty pieces are kept and an empty text gives one empty piece, so the result has at least one
// element, which parseAnswer needs for fields[0]. The separator must not be empty, or start would
// not advance. The pieces point into the given text.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace

std::string WebRecords::requestText(std::string_view name, std::string_view score, std::string_view gameID) {
    std::string body;
    for (std::string_view part : {std::string_view("l"), name, std::string_view("name"), score,
                                  std::string_view("score"), gameID, std::string_view("gameID")}) {
        body += RS;
        body += part;
    }
    // The count includes the separators but not the number itself: name "A", score "5" and game
    // "g" give 26.
    return std::to_string(system::Utf16::length(body)) + body;
}

std::string WebRecords::reorder(std::string_view base64) {
    const size_t length = base64.size();
    // For "abcdefghij" the length is 10, so half is 4, block 8 and tail 2: "ij" becomes "ji", then
    // "efgh" precedes "abcd", giving "jiefghabcd".
    const size_t half = 2 + length % 4;
    const size_t block = 2 * half;
    const size_t tail = length % block;
    std::string out(base64.substr(length - tail));
    std::reverse(out.begin(), out.end());
    for (size_t start = 0; start + block <= length - tail; start += block) {
        out += base64.substr(start + half, half);
        out += base64.substr(start, half);
    }
    return out;
}

std::string WebRecords::encodeRequest(std::string_view name, std::string_view score, std::string_view gameID) {
    return reorder(system::Base64::encode(requestText(name, score, gameID)));
}

std::optional<std::vector<RecordsTable>> WebRecords::parseAnswer(std::string_view answer) {
    if (answer == "error") return std::nullopt;
    static const std::string tableSeparator = {RS, '-', RS, '-', RS};
    std::vector<RecordsTable> tables;
    // Waits for the next block that yields a table; short blocks in between do not clear it.
    std::optional<std::string> pendingOwnId;
    for (std::string_view block : split(answer, tableSeparator)) {
        const std::vector<std::string_view> fields = split(block, std::string_view(&RS, 1));
        if (fields[0] == "yourID") {
            if (fields.size() > 1) pendingOwnId = std::string(fields[1]);
            continue;
        }
        if (fields.size() <= 2) continue;
        RecordsTable table;
        table.yourID = std::move(pendingOwnId);
        // Moving from an optional leaves it engaged, so without the reset the next table would
        // carry an id too.
        pendingOwnId.reset();
        // Seven fields give two entries and the seventh is ignored. The index cannot pass the
        // size, so the unsigned subtraction does not wrap.
        for (size_t i = 0; fields.size() - i > 2; i += 3) {
            table.scores.push_back(RecordsEntry{std::string(fields[i]), std::string(fields[i + 1]),
                                                system::Value(std::string(fields[i + 2])).toNumber()});
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace engine::ads
