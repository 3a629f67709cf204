/*
 * Measures, cuts, repairs and converts UTF-8 text while counting in UTF-16 code units. The
 * functions that read UTF-8 all walk it through decodeNext, so they agree on where a character
 * ends and on how malformed bytes count: one U+FFFD, hence one unit, per bad byte. appendUtf8 is
 * the way back, used for repaired bytes and for text coming from UTF-16.
 */
#include "engine/system/Utf16.h"

namespace engine::system {

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the code point at pos and advances past it; a byte that does not start
// a well-formed sequence (bad lead, truncated, overlong, surrogate, beyond
// U+10FFFF) yields U+FFFD and advances by one byte.
uint32_t decodeNext(std::string_view text, size_t& pos) {
    // pos must be below text.size(). The lead byte gives the number of continuation bytes, the
    // first payload bits and the smallest code point allowed at that length.
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t count = 0;
    uint32_t codePoint = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        count = 1;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++pos;
        return REPLACEMENT;
    }
    // The sequence needs count + 1 bytes from pos on; this keeps the loop below from reading past
    // the end.
    if (text.size() - pos <= count) {
        ++pos;
        return REPLACEMENT;
    }
    for (size_t k = 1; k <= count; ++k) {
        const auto byte = static_cast<unsigned char>(text[pos + k]);
        if (!isContinuation(byte)) {
            // Only the lead is skipped, so the bytes after it get their own chance: E2 82 41 gives
            // U+FFFD, U+FFFD and 'A'.
            ++pos;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        ++pos;
        return REPLACEMENT;
    }
    pos += count + 1;
    return codePoint;
}

size_t unitsOf(uint32_t codePoint) {
    return codePoint >= 0x10000 ? 2 : 1;
}

// Expects a code point up to U+10FFFF that is not a surrogate, as it checks neither; fromUtf16
// sorts surrogates out before calling.
void appendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

size_t Utf16::length(std::string_view utf8) {
    size_t units = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        units += unitsOf(decodeNext(utf8, pos));
    }
    return units;
}

// Cuts only between characters, so the result can be one unit short: a limit of 2 on "a" followed
// by U+1F600 gives just "a". Malformed bytes within the limit are copied unchanged.
std::string Utf16::left(std::string_view utf8, size_t units) {
    size_t taken = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t next = pos;
        const size_t width = unitsOf(decodeNext(utf8, next));
        if (taken + width > units) {
            break;
        }
        taken += width;
        pos = next;
    }
    return std::string(utf8.substr(0, pos));
}

std::string Utf16::valid(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const uint32_t codePoint = decodeNext(utf8, pos);
        // A genuine U+FFFD in the text takes three bytes, so an advance of one byte marks a
        // malformed one. Each of those grows to three bytes, and the output may outgrow the
        // reserved size.
        if (codePoint == REPLACEMENT && pos == start + 1) appendUtf8(out, REPLACEMENT);
        else out.append(utf8.substr(start, pos - start));
    }
    return out;
}

std::u16string Utf16::toUtf16(std::string_view utf8) {
    std::u16string out;
    toUtf16(utf8, out);
    return out;
}

// Replaces what out held but keeps its buffer, so a caller can reuse one string for many
// conversions.
void Utf16::toUtf16(std::string_view utf8, std::u16string& out) {
    out.clear();
    // Enough in every case, since no character has more UTF-16 units than UTF-8 bytes.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const uint32_t codePoint = decodeNext(utf8, pos);
        if (codePoint >= 0x10000) {
            // U+1F600 has offset 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
            // 0x200, give DE00.
            const uint32_t offset = codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint);
        }
    }
}

std::string Utf16::fromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t k = 0; k < utf16.size(); ++k) {
        const char16_t unit = utf16[k];
        // A high surrogate counts only with a low one right after it, and both are then consumed.
        // One standing alone becomes U+FFFD, so the output is well-formed UTF-8.
        if (isHighSurrogate(unit) && k + 1 < utf16.size() && isLowSurrogate(utf16[k + 1])) {
            const uint32_t high = uint32_t{unit} - 0xD800;
            const uint32_t low = uint32_t{utf16[k + 1]} - 0xDC00;
            appendUtf8(out, 0x10000 + (high << 10) + low);
            ++k;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// Scans from the start on each call, so reading a long text unit by unit takes quadratic time;
// toUtf16 suits that better.
uint32_t Utf16::codeUnitAt(std::string_view utf8, size_t unitIndex) {
    size_t index = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const uint32_t codePoint = decodeNext(utf8, pos);
        if (codePoint < 0x10000) {
            if (index == unitIndex) {
                return codePoint;
            }
            ++index;
            continue;
        }
        const uint32_t offset = codePoint - 0x10000;
        if (index == unitIndex) {
            return 0xD800 + (offset >> 10);
        }
        if (index + 1 == unitIndex) {
            return 0xDC00 + (offset & 0x3FF);
        }
        index += 2;
    }
    // An index past the end gives 0, the same value as a U+0000 in the text, so callers that must
    // tell them apart need length.
    return 0;
}

} // namespace engine::system
