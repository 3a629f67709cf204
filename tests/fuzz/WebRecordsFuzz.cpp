// Feeds arbitrary text to the web records answer parser, which must give tables or none and never more
// entries than the text holds; the same text as a player name must survive the request encoding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ads/WebRecords.h"
#include "engine/system/Base64.h"

namespace {

// The request's reordering undone.
std::string unreorder(const std::string& sent) {
    const size_t half = 2 + sent.size() % 4;
    const size_t tail = sent.size() % (2 * half);
    std::string original;
    for (size_t start = tail; start + 2 * half <= sent.size(); start += 2 * half)
        original += sent.substr(start + half, half) + sent.substr(start, half);
    std::string end = sent.substr(0, tail);
    std::reverse(end.begin(), end.end());
    return original + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::ads::WebRecords;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto tables = WebRecords::parseAnswer(text);
    if (!tables.has_value() != (text == "error")) abort();
    if (tables) {
        const size_t fields = static_cast<size_t>(std::count(text.begin(), text.end(), '\x1e')) + 1;
        size_t entries = 0;
        for (const auto& table : *tables) {
            if (table.scores.empty()) abort();
            entries += table.scores.size();
        }
        if (3 * entries > fields) abort();
    }

    const std::string sent = WebRecords::encodeRequest(text, "120", "tk-1");
    const std::vector<uint8_t> bytes = engine::system::Base64::decodeBytes(unreorder(sent));
    if (std::string(bytes.begin(), bytes.end()) != WebRecords::requestText(text, "120", "tk-1")) abort();
    return 0;
}
