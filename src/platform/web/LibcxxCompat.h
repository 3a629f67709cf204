#pragma once
// What the browser toolchain's C++ library (libc++ 14) lacks of the C++20 the game is written in, added for the
// web build only (the build includes this header first in every source): floating-point to_chars and
// from_chars, three-way comparison of strings, ranges::find, make_unique_for_overwrite, and renameat2, which
// the page's in-memory files answer as unsupported so that the portable path runs.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

inline strong_ordering operator<=>(const string& a, const string& b) noexcept { return a.compare(b) <=> 0; }

// The shortest text that reads back as the same number, as the standard's to_chars gives it.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    const char* pattern = format == chars_format::scientific ? "%.*e" : "%.*g";
    char text[40];
    int length = 0;
    for (int precision = format == chars_format::scientific ? 0 : 1; precision <= 17; ++precision) {
        length = std::snprintf(text, sizeof text, pattern, precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    if (format != chars_format::scientific) {
        // %g pads exponents to two digits and writes "e+"; the standard's form is the shortest of both.
        string s(text, static_cast<size_t>(length));
        const size_t e = s.find('e');
        if (e != string::npos) {
            string exponent = s.substr(e + 1);
            const bool negative = exponent[0] == '-';
            exponent.erase(0, exponent[0] == '+' || exponent[0] == '-' ? 1 : 0);
            while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(0, 1);
            s = s.substr(0, e + 1) + (negative ? "-" : "+") + exponent;
        }
        length = static_cast<int>(s.size());
        std::memcpy(text, s.data(), s.size());
    }
    if (last - first < length) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return to_chars(first, last, value, chars_format::general);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    // strtod also takes leading spaces, a plus sign, hex and "inf"; the standard's from_chars takes none of them.
    if (first == last || !(*first == '-' || *first == '.' || (*first >= '0' && *first <= '9')))
        return {first, errc::invalid_argument};
    const string text(first, last);
    for (const char c : text)
        if (c == 'x' || c == 'X') return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - text.c_str()), errc::result_out_of_range};
    value = read;
    return {first + (end - text.c_str()), errc()};
}

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

namespace ranges {
template <class Range, class T>
auto find(Range&& range, const T& value) {
    return std::find(std::begin(range), std::end(range), value);
}
}  // namespace ranges

}  // namespace std

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif
