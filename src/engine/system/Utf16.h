#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::system {

// Texts live in UTF-8, but every length, index and cut the game counts in
// characters counts UTF-16 code units. An invalid UTF-8 byte reads as one U+FFFD.
class Utf16 {
public:
    static size_t length(std::string_view utf8);

    // The longest prefix of at most `units` code units; a code point that would
    // be split is left out whole.
    static std::string left(std::string_view utf8, size_t units);

    static std::u16string toUtf16(std::string_view utf8);
    // The same into out, which keeps its room for the next text.
    static void toUtf16(std::string_view utf8, std::u16string& out);

    // The text as valid UTF-8: each byte that starts no well-formed sequence becomes U+FFFD. Text from
    // outside passes here once, when it arrives.
    static std::string valid(std::string_view utf8);

    // Unpaired surrogates become U+FFFD.
    static std::string fromUtf16(std::u16string_view utf16);

    // The code unit at unitIndex, 0 past the end (the original NaN read as an int).
    static uint32_t codeUnitAt(std::string_view utf8, size_t unitIndex);
};

} // namespace engine::system
