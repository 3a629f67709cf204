/*
 * Converts between bytes and Base64 text. Both encoders share encodeRaw, which packs three bytes
 * into a 24-bit chunk and cuts it into four 6-bit indexes; decodeBytes reverses this per group of
 * four characters, and decode only wraps its bytes in a string.
 */
#include "engine/system/Base64.h"

#include <algorithm>
#include <array>

namespace engine::system {

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encodeRaw(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const size_t count = size - i < 3 ? size - i : 3;
        // The bytes "Ma" make 0x4D6100, whose sextets 19, 22 and 4 give "TWE"; the missing third
        // byte becomes "=".
        uint32_t chunk = uint32_t{data[i]} << 16;
        if (count > 1) {
            chunk |= uint32_t{data[i + 1]} << 8;
        }
        if (count > 2) {
            chunk |= data[i + 2];
        }
        out += ALPHABET[(chunk >> 18) & 63];
        out += ALPHABET[(chunk >> 12) & 63];
        out += count > 1 ? ALPHABET[(chunk >> 6) & 63] : '=';
        out += count > 2 ? ALPHABET[chunk & 63] : '=';
    }
    return out;
}

// A character outside the alphabet contributes six zero bits, as "A" would.
uint32_t sextet(char c) {
    const size_t at = ALPHABET.find(c);
    return at == std::string_view::npos ? 0 : static_cast<uint32_t>(at);
}

} // namespace

std::string Base64::encode(std::string_view text) {
    return encodeRaw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string Base64::encodeBytes(const std::vector<uint8_t>& bytes) {
    return encodeRaw(bytes.data(), bytes.size());
}

std::string Base64::decode(std::string_view text) {
    const std::vector<uint8_t> bytes = decodeBytes(text);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Base64::decodeBytes(std::string_view text) {
    std::vector<uint8_t> out;
    // The extra 2 covers a short last group: 7 characters give at most 5 bytes.
    out.reserve(text.size() / 4 * 3 + 2);
    for (size_t i = 0; i < text.size(); i += 4) {
        const std::string_view group = text.substr(i, 4);
        // Output byte k needs characters 0..k+1, so a group yields one byte less
        // than the characters before its first "=".
        const size_t valid = std::min(group.find('='), group.size());
        // Places after the valid characters stay 0, so the shifts below still line up.
        std::array<uint32_t, 4> v{};
        for (size_t k = 0; k < valid; ++k) {
            v[k] = sextet(group[k]);
        }
        const uint32_t chunk = v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3];
        // "TWE=" has 3 valid characters and gives 2 bytes, 0x4D and 0x61. Writing k + 1 keeps the
        // unsigned count from wrapping when valid is 0.
        for (size_t k = 0; k + 1 < valid; ++k) {
            out.push_back(static_cast<uint8_t>(chunk >> (16 - 8 * k)));
        }
    }
    return out;
}

} // namespace engine::system
