#include "engine/system/StringBuilder.h"

#include <cstdio>

#include "engine/system/Utf16.h"

namespace engine::system {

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
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        char code[8];
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\t':
        case '\n':
        case '\r': continue;
        default:
            // Other control characters (the call-path separator among them) are only legal as references.
            if (c >= 0x20) continue;
            std::snprintf(code, sizeof code, "&#%u;", static_cast<unsigned>(c));
            entity = code;
        }
        append(text.substr(from, i - from));
        append(entity);
        from = i + 1;
    }
    append(text.substr(from));
}

} // namespace engine::system
