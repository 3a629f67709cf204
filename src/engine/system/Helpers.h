#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::system {

// Moves value toward target by step, landing exactly on target once within reach.
double stepTo(double value, double target, double step);

// stepTo for angles in radians, along the shorter way round. The result is not
// wrapped into any range.
double stepToR(double angle, double target, double step);

// floor(Random::next() * length); length must be at least 1.
size_t randIndex(size_t length);

// A uniformly picked element, or nullptr for an empty list.
template<class T>
T* randItem(std::vector<T>& list) {
    if (list.empty()) {
        return nullptr;
    }
    return &list[randIndex(list.size())];
}

// Picks like randItem, takes the element out of the list and returns it.
template<class T>
std::optional<T> randItemRemove(std::vector<T>& list) {
    if (list.empty()) {
        return std::nullopt;
    }
    auto it = list.begin() + static_cast<std::ptrdiff_t>(randIndex(list.size()));
    std::optional<T> item(std::move(*it));
    list.erase(it);
    return item;
}

// "h:mm:ss"; hours have no leading zero, negative times get a leading "-".
std::string formatTime(int32_t seconds);

// Digits grouped by "," in threes after the prefix, "-" before it when negative;
// 0 shows as "- - -".
std::string formatPoints(int32_t i, std::string_view prefix = "$");

// The smallest power of two >= n, 1 for n <= 1. Throws std::out_of_range when the
// answer does not fit an int32_t (n > 2^30).
int32_t getNextPowerOfTwo(int32_t n);

// A Number as the original scripts print it: integers without ".0", other values
// in their shortest round-trip form, exponents from 1e21 up and below 1e-6.
std::string formatNumber(double value);

} // namespace engine::system
