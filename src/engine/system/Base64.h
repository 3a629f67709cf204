#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::system {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding), without line breaks.
class Base64 {
public:
    static std::string encode(std::string_view text);
    static std::string encodeBytes(const std::vector<uint8_t>& bytes);

    // Lenient: reads groups of four characters, ends a group's output at its first
    // "=" (or at the end of a short last group) and rejects no character.
    static std::string decode(std::string_view text);
    static std::vector<uint8_t> decodeBytes(std::string_view text);
};

} // namespace engine::system
