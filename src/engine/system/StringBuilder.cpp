#include "engine/system/StringBuilder.h"

#include "engine/system/CallPath.h"
#include "engine/system/Utf16.h"

namespace engine::system {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// U+FFFE or U+FFFF at the start of the UTF-8 text.
bool isNonCharacter(std::string_view utf8) {
    return utf8.size() >= 3 && utf8.substr(0, 2) == "\xEF\xBF" &&
           (utf8[2] == '\xBE' || utf8[2] == '\xBF');
}

}  // namespace

void StringBuilder::append(std::string_view text) {
    if (text.empty()) {
        return;
    }
    pieces_.emplace_back(text);
    length_ += Utf16::length(text);
}

void StringBuilder::appendLine(std::optional<std::string_view> text) {
    if (text) {
        append(*text);
    }
    append("\n");
}

void StringBuilder::appendFormatted(std::string_view text, const std::vector<std::string>& values) {
    std::string result(text);
    for (size_t index = 0; index < values.size(); ++index) {
        std::string placeholder = std::to_string(index);
        placeholder.insert(placeholder.begin(), '{');
        placeholder.push_back('}');
        for (size_t at = result.find(placeholder); at != std::string::npos;
             at = result.find(placeholder, at + values[index].size())) {
            result.replace(at, placeholder.size(), values[index]);
        }
    }
    append(result);
}

std::string StringBuilder::toString() const {
    std::string joined;
    for (const std::string& piece : pieces_) {
        joined += piece;
    }
    return joined;
}

void StringBuilder::clear() {
    pieces_.clear();
    length_ = 0;
}

void StringBuilder::replaceIn0(std::string_view find, std::string_view replacement) {
    if (pieces_.empty()) {
        return;
    }
    std::string& first = pieces_.front();
    const size_t at = first.find(find);
    if (at == std::string::npos) {
        return;
    }
    length_ -= Utf16::length(first);
    first.replace(at, find.size(), replacement);
    length_ += Utf16::length(first);
}

void StringBuilder::appendXmlEscaped(std::string_view text) {
    // Bytes that are not UTF-8 come back as U+FFFD, so only well-formed characters reach the file.
    const std::string valid = Utf16::fromUtf16(Utf16::toUtf16(text));
    const std::string_view utf8(valid);
    size_t from = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        std::string_view entity;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = 1;
        switch (c) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        // A reader turns these into blanks when they stand raw in an attribute, and keeps them as references.
        case '\t': entity = "&#9;"; break;
        case '\n': entity = "&#10;"; break;
        case '\r': entity = "&#13;"; break;
        case PATH_SEPARATOR: entity = PATH_SEPARATOR_SYMBOL; break;
        default:
            if (c >= 0x20 && !isNonCharacter(utf8.substr(i))) continue;
            // XML 1.0 has no form at all for the other control characters and for U+FFFE and U+FFFF.
            entity = REPLACEMENT_CHARACTER;
            length = c < 0x20 ? 1 : 3;
        }
        append(utf8.substr(from, i - from));
        append(entity);
        i += length - 1;
        from = i + 1;
    }
    append(utf8.substr(from));
}

} // namespace engine::system
