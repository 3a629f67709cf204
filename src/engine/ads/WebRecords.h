#pragma once
// The web records service's request and answer formats.
//
// A request carries value-key pairs joined by the record separator (RS): the body
// RS "l" RS name RS "name" RS score RS "score" RS gameID RS "gameID", preceded by its own length in UTF-16
// code units; that text is Base64-encoded and the Base64 text reordered (reorder()). The answer holds
// tables separated by RS "-" RS "-" RS; a table's fields are id, name, score triples, and a block
// "yourID" RS id names the player's own entry in the table that follows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

struct RecordsEntry {
    std::string id;
    std::string name;
    double score = 0;
};

struct RecordsTable {
    // The entry the service recognised as the player's own in this request.
    std::optional<std::string> yourID;
    std::vector<RecordsEntry> scores;
};

class WebRecords {
public:
    static constexpr const char* PATH = "/hiscores/?r=";

    WebRecords() = delete;

    // The length-prefixed body, before encoding.
    static std::string requestText(std::string_view name, std::string_view score, std::string_view gameID);
    // With b = 2 + L mod 4 for a text of length L: its last L mod 2b characters reversed, then the rest in
    // blocks of 2b, each as its second half followed by its first half.
    static std::string reorder(std::string_view base64);
    // requestText, Base64, reorder: what follows PATH in the request's address.
    static std::string encodeRequest(std::string_view name, std::string_view score, std::string_view gameID);
    // None for the answer "error"; otherwise the tables in the order of the answer. Any text gives one or
    // the other.
    static std::optional<std::vector<RecordsTable>> parseAnswer(std::string_view answer);
};

}  // namespace engine::ads
