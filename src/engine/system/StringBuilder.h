#pragma once

#include "engine/system/Helpers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::system {

// Collects pieces of text and joins them once, for writing data files.
class StringBuilder {
public:
    // An empty piece is not kept, so it never becomes the first piece.
    void append(std::string_view text);
    // Appends the text for an XML 1.0 attribute value: &, <, > and " as entities, tab and line breaks as
    // character references, the call-path separator as its symbol; other control characters, U+FFFE,
    // U+FFFF and bytes that are not UTF-8 as U+FFFD.
    void appendXmlEscaped(std::string_view text);

    void appendLine(std::optional<std::string_view> text = std::nullopt);

    // Replaces {0}, {1}, ... by the values, one index after the other, so a value
    // that itself holds "{n}" for a later n is replaced too. Numbers print as the
    // original scripts print them.
    template<class... Values>
    void appendFormat(std::string_view text, const Values&... values) {
        appendFormatted(text, std::vector<std::string>{toText(values)...});
    }

    std::string toString() const;

    // In UTF-16 code units.
    size_t length() const { return length_; }

    void clear();

    // Replaces the first occurrence of find in the first piece only.
    void replaceIn0(std::string_view find, std::string_view replacement);

private:
    template<class T>
    static std::string toText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return formatNumber(static_cast<double>(value));
        } else {
            return std::string(std::string_view(value));
        }
    }

    void appendFormatted(std::string_view text, const std::vector<std::string>& values);

    std::vector<std::string> pieces_;
    size_t length_ = 0;
};

} // namespace engine::system
