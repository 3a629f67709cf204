#include "platform/JsonFileStoreFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

using nlohmann::json;

// JSON has no spelling for these values, and the library would write them as null, losing which
// one it was.
json numberToJson(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

double numberFromJson(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<double>::infinity();
        if (text == "-inf") return -std::numeric_limits<double>::infinity();
    }
    throw std::invalid_argument("not a Number");
}

json valueToJson(const StoredValue& value) {
    struct Encoder {
        // A braced list of pairs that start with a string becomes a JSON object, here {"k": "i",
        // "v": 5} for the int 5.
        json operator()(int32_t v) const { return {{"k", "i"}, {"v", v}}; }
        json operator()(double v) const { return {{"k", "n"}, {"v", numberToJson(v)}}; }
        json operator()(bool v) const { return {{"k", "b"}, {"v", v}}; }
        json operator()(const std::string& v) const { return {{"k", "s"}, {"v", v}}; }
    };
    return std::visit(Encoder{}, value);
}

StoredValue valueFromJson(const json& item) {
    // The contains tests come first because operator[] on a const json is undefined for a missing
    // key.
    if (!item.is_object() || !item.contains("k") || !item.contains("v") || !item["k"].is_string()) {
        throw std::invalid_argument("entry is not {\"k\", \"v\"}");
    }
    const auto& kind = item["k"].get_ref<const std::string&>();
    const json& v = item["v"];
    if (kind == "i") {
        if (!v.is_number_integer()) throw std::invalid_argument("int entry without an integer");
        // Non-negative integers parse as unsigned.
        int64_t wide = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                              : v.get<int64_t>();
        // A number above INT64_MAX was capped, not wrapped: 18446744073709551615 cast directly
        // would become -1 and pass this test.
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
            throw std::invalid_argument("int entry out of range");
        }
        return static_cast<int32_t>(wide);
    }
    if (kind == "n") return numberFromJson(v);
    if (kind == "b") {
        if (!v.is_boolean()) throw std::invalid_argument("bool entry without a boolean");
        return v.get<bool>();
    }
    if (kind == "s") {
        if (!v.is_string()) throw std::invalid_argument("text entry without a text");
        return v.get<std::string>();
    }
    throw std::invalid_argument("unknown kind \"" + kind + "\"");
}

void readMembers(const json& object, JsonFileStoreFormat::Decoded& out) {
    for (const auto& [key, item] : object.items()) {
        // The catch sits inside the loop so that a bad entry costs only itself. When decode calls
        // this member by member, a repeated key keeps its last readable value.
        try {
            out.entries.insert_or_assign(key, valueFromJson(item));
        } catch (const std::invalid_argument& e) {
            out.dropped.push_back("\"" + key + "\": " + e.what());
        }
    }
}

// isalnum is undefined for most negative values, which a plain char can hold for bytes above 127.
bool isWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Just after the JSON text whose opening quote stands at `open`, or the end when it is never closed.
size_t afterText(std::string_view text, size_t open) {
    bool escaped = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (escaped)
            escaped = false;
        else if (text[i] == '\\')
            escaped = true;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

// A comma with nothing but blanks before the closing bracket.
bool isTrailingComma(std::string_view text, size_t i) {
    if (text[i] != ',') return false;
    size_t next = i + 1;
    while (next < text.size() && isSpace(text[next])) ++next;
    return next < text.size() && (text[next] == '}' || text[next] == ']');
}

using Literal = std::pair<std::string_view, std::string_view>;

// The literal NaN, Infinity or -Infinity standing at `i` as a word of its own, with the text it becomes; else null.
const Literal* literalAt(std::string_view text, size_t i) {
    static constexpr Literal literals[] = {{"-Infinity", "\"-inf\""}, {"Infinity", "\"inf\""}, {"NaN", "\"nan\""}};
    if (i > 0 && isWordByte(text[i - 1])) return nullptr;
    const auto* literal = std::find_if(std::begin(literals), std::end(literals), [&](const Literal& l) {
        const size_t end = i + l.first.size();
        return text.compare(i, l.first.size(), l.first) == 0 && (end == text.size() || !isWordByte(text[end]));
    });
    return literal != std::end(literals) ? literal : nullptr;
}

// The text with the slips of hand edits and other writers made JSON: trailing commas go, and the
// literals NaN, Infinity and -Infinity become the texts a Number entry reads.
std::string repaired(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            const size_t end = afterText(text, i);
            out.append(text, i, end - i);
            i = end;
        } else if (isTrailingComma(text, i)) {
            ++i;
        } else if (const Literal* literal = literalAt(text, i)) {
            out += literal->second;
            i += literal->first.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The members of the outermost object, split at its own commas; an object cut off ends with the text.
std::vector<std::string_view> splitMembers(std::string_view text) {
    std::vector<std::string_view> members;
    size_t start = text.find('{');
    if (start == std::string_view::npos) return members;
    ++start;
    int depth = 0;
    auto take = [&](size_t end) {
        std::string_view member = trimmed(text.substr(start, end - start));
        if (!member.empty()) members.push_back(member);
        start = end + 1;
    };
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = afterText(text, i) - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                take(i);
                return members;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            take(i);
        }
    }
    take(text.size());
    return members;
}

// The text with each byte that is not part of valid UTF-8 replaced by U+FFFD, as the JSON writer replaces them.
std::string validUtf8(const std::string& text) {
    return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
}

std::string excerpt(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out + (text.size() > 40 ? "..." : "");
}

}  // namespace

std::string JsonFileStoreFormat::encode(const std::map<std::string, StoredValue>& entries) {
    json root = json::object();
    for (const auto& [key, value] : entries) root[key] = valueToJson(value);
    // Texts that are not valid UTF-8 are written with replacement characters instead of failing.
    // Compact, so a store that was read back is never written larger than it was.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

JsonFileStoreFormat::Decoded JsonFileStoreFormat::decode(const std::string& raw) {
    Decoded out;
    json root = json::parse(raw, nullptr, false);
    if (!root.is_discarded()) {
        if (!root.is_object()) {
            out.dropped.push_back("everything: not a JSON object");
            return out;
        }
        readMembers(root, out);
        out.whole = out.dropped.empty();
        return out;
    }
    // Texts reach the game as valid UTF-8; the file is then no longer the store in every part.
    const std::string text = validUtf8(raw);
    if (text != raw) {
        out.dropped.push_back("bytes that are not UTF-8: read as U+FFFD");
        root = json::parse(text, nullptr, false);
        if (!root.is_discarded() && root.is_object()) {
            readMembers(root, out);
            return out;
        }
    }
    const std::string fixed = repaired(text);
    root = json::parse(fixed, nullptr, false);
    if (!root.is_discarded() && root.is_object()) {
        readMembers(root, out);
        return out;
    }
    for (std::string_view member : splitMembers(fixed)) {
        json one = json::parse("{" + std::string(member) + "}", nullptr, false);
        if (one.is_discarded()) out.dropped.push_back("unreadable text: " + excerpt(member));
        else readMembers(one, out);
    }
    if (out.entries.empty() && out.dropped.empty()) out.dropped.push_back("everything: not JSON");
    return out;
}

}  // namespace platform
