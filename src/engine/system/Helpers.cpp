/*
 * Small stateless helpers for stepping values, picking random indices and turning numbers into
 * display text. The formatters widen or split off the sign first and then work on plain decimal
 * digits, so the results do not depend on a locale.
 */
#include "engine/system/Helpers.h"

#include "engine/system/Random.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine::system {

double stepTo(double value, double target, double step) {
    if (std::abs(value - target) <= step) {
        return target;
    }
    return value < target ? value + step : value - step;
}

// Shifts angle by one full turn when the direct way is longer than half a turn, then lets stepTo
// do the move. From 3.0 to -3.0 by 0.1 the difference is -6.0, so angle becomes about -3.283 and
// the result about -3.183. One shift is enough only while the two differ by at most three half
// turns.
double stepToR(double angle, double target, double step) {
    constexpr double PI = std::numbers::pi;
    if (target - angle > PI) {
        angle += 2 * PI;
    } else if (target - angle < -PI) {
        angle -= 2 * PI;
    }
    return stepTo(angle, target, step);
}

size_t randIndex(size_t length) {
    // next() < 1 with 53 bits, so the product rounds below length for any
    // length a vector can have.
    return static_cast<size_t>(Random::next() * static_cast<double>(length));
}

namespace {

std::string twoDigits(int64_t value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

} // namespace

std::string formatTime(int32_t seconds) {
    // Widened before negating, since the lowest int32_t has no positive counterpart. -3725 gives
    // "-1:02:05".
    int64_t total = seconds;
    std::string sign;
    if (total < 0) {
        sign = "-";
        total = -total;
    }
    return sign + std::to_string(total / 3600) + ":" + twoDigits(total / 60 % 60) + ":" +
           twoDigits(total % 60);
}

std::string formatPoints(int32_t i, std::string_view prefix) {
    if (i == 0) {
        return "- - -";
    }
    const int64_t wide = i;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string grouped;
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 has 6 left at k = 1
        // and 3 at k = 4, giving 1,234,567.
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[k];
    }
    std::string text(i < 0 ? "-" : "");
    text.append(prefix);
    text.append(grouped);
    return text;
}

int32_t getNextPowerOfTwo(int32_t n) {
    constexpr int32_t LARGEST = int32_t{1} << 30;
    // Above 2^30 the doubling below would overflow before reaching n.
    if (n > LARGEST) {
        throw std::out_of_range("getNextPowerOfTwo: no int32_t power of two >= " +
                                std::to_string(n));
    }
    int32_t power = 1;
    while (power < n) {
        power <<= 1;
    }
    return power;
}

std::string formatNumber(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    // Also true for negative zero, which therefore prints without a sign.
    if (value == 0) {
        return "0";
    }
    if (value < 0) {
        std::string text = formatNumber(-value);
        text.insert(text.begin(), '-');
        return text;
    }
    if (std::isinf(value)) {
        return "Infinity";
    }

    // Shortest round-trip digits and the decimal exponent, as "d.ddde±x".
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(ePos + 1);
    // from_chars accepts a leading "-" but not a "+", so the plus is skipped.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // value = 0.digits × 10^point
    const int k = static_cast<int>(digits.size());
    const int point = exponent + 1;
    // Integers, padded with zeros: 1500 has digits "15" and point 4, so two zeros follow.
    if (k <= point && point <= 21) {
        return digits + std::string(static_cast<size_t>(point - k), '0');
    }
    // The decimal point falls inside the digits: 12.5 has "125" and point 2.
    if (0 < point && point <= 21) {
        return digits.substr(0, static_cast<size_t>(point)) + "." +
               digits.substr(static_cast<size_t>(point));
    }
    // Small fractions: 0.00125 has "125" and point -2, so two zeros come first. 1e-7 has point -6
    // and falls through to the exponent form.
    if (-6 < point && point <= 0) {
        return "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    }
    const std::string mantissa = k == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
    return mantissa + "e" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

} // namespace engine::system
