/*
 * Checks the free helper functions and the shared random generator by running tables of inputs
 * against exact expected results. Each table row is streamed into or implied by the failure
 * message, so a broken row can be told from its neighbours. The random tests lean on one property:
 * seeding twice with the same number replays the same draws, which lets a test work out the index
 * a helper is about to pick. Since the generator's state is shared by all callers, a test seeds
 * right before the draw it wants to predict.
 */
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine::system;

namespace {

// One row for both step functions: start value, target, step length and the result wanted. The
// result is compared with EXPECT_EQ, so it has to match to the last bit and not just closely.
struct StepCase {
    double value;
    double target;
    double step;
    double expected;
};

} // namespace

TEST(HelpersTest, StepToLandsOnTargetOrMovesByStep) {
    const StepCase cases[] = {
        {0.95, 1, 0.1, 1},   // within reach: exactly the target, not 1.05
        {5, 0, 0.3, 4.7},    // downward
        {1, 2, 0.25, 1.25},  // upward
        {0, 0.5, 0.5, 0.5},  // distance equal to the step counts as within reach
        {3, 3, 0, 3},
    };
    for (const StepCase& c : cases) {
        // Exact equality matters for the rows that arrive: 0.95 with step 0.1 has to give 1
        // itself, so that callers can compare the value with the target to see that the movement
        // is over.
        EXPECT_EQ(stepTo(c.value, c.target, c.step), c.expected)
            << c.value << " -> " << c.target << " by " << c.step;
    }
}

TEST(HelpersTest, StepToRTakesTheShorterWayWithoutWrappingTheResult) {
    constexpr double PI = std::numbers::pi;
    // The value is shifted by one full turn when the target is more than π away, and then stepped.
    // For 0.3 towards 6.0 the distance is 5.7, so 0.3 becomes 6.583185307179586 and one step down
    // gives 6.483185307179586. For 6.2 towards 0.1 the shift gives about -0.083, which is 0.183
    // from the target and so within the step of 0.2.
    const StepCase cases[] = {
        {0.3, 6.0, 0.1, 6.483185307179586},  // raised by 2π, stays above 2π
        {6.2, 0.1, 0.2, 0.1},                // lowered by 2π, then within reach
        {1.0, 2.0, 0.1, 1.1},                // no correction needed
        {0, PI, 0.1, 0.1},                   // exactly π apart: no correction
        {0, 20, 0.1, 2 * PI + 0.1},          // one correction only
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(stepToR(c.value, c.target, c.step), c.expected)
            << c.value << " -> " << c.target << " by " << c.step;
    }
}

TEST(HelpersTest, RandItemPicksTheIndexOfTheNextRandomValue) {
    std::vector<int> empty;
    // An empty list has no index to pick, so one helper answers with a null pointer and the other
    // with an empty optional.
    EXPECT_EQ(randItem(empty), nullptr);
    EXPECT_FALSE(randItemRemove(empty).has_value());

    std::vector<int> list = {10, 20, 30, 40, 50, 60, 70};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::seed(seed);
        // The draw lies in [0, 1), so the product stays below 7 and its floor is an index from 0
        // to 6.
        const auto index = static_cast<size_t>(std::floor(Random::next() * 7));
        // Seeding again rewinds the generator, so that randItem gets the very draw the index was
        // computed from. Without it the helper would use the second value of the sequence.
        Random::seed(seed);
        int* picked = randItem(list);
        ASSERT_NE(picked, nullptr);
        // Comparing addresses proves that the pointer leads into the list itself and not to a copy
        // of the element.
        EXPECT_EQ(picked, &list[index]) << "seed " << seed;
    }
}

TEST(HelpersTest, RandItemRemoveTakesThePickedElementAndKeepsTheOrder) {
    std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    Random::seed(3);
    const auto index = static_cast<size_t>(std::floor(Random::next() * 5));
    // The expected remainder is built by erasing the predicted index from a copy, which keeps the
    // other elements in their order. A removal that swaps in the last element would fail the
    // comparison below.
    std::vector<std::string> expectedRest = list;
    expectedRest.erase(expectedRest.begin() + static_cast<std::ptrdiff_t>(index));

    Random::seed(3);
    // The letters follow the indexes, so index 2 stands for 'a' + 2, the string "c".
    EXPECT_EQ(randItemRemove(list), std::optional<std::string>(std::string(1, char('a' + index))));
    EXPECT_EQ(list, expectedRest);

    std::vector<std::string> drained;
    // The loop ends when the list is empty and the helper returns an empty optional. The four
    // elements left come out in random order, so both lists are sorted before they are compared.
    while (auto item = randItemRemove(list)) {
        drained.push_back(*item);
    }
    std::sort(drained.begin(), drained.end());
    std::sort(expectedRest.begin(), expectedRest.end());
    EXPECT_EQ(drained, expectedRest);
    EXPECT_TRUE(list.empty());
}

TEST(HelpersTest, RandomReplaysItsSeedAndStaysInUnitInterval) {
    // The standard fixes mt19937_64's 10000th output for the seed 5489.
    Random::seed(5489);
    // Overwritten by each draw, so after 10000 rounds it holds the 10000th value, the one the
    // standard fixes.
    double last = 0;
    for (int k = 0; k < 10000; ++k) {
        last = Random::next();
        ASSERT_GE(last, 0.0);
        ASSERT_LT(last, 1.0);
    }
    // Shifting right by 11 keeps the top 53 of the 64 bits, as many as a double holds exactly.
    // Dividing by 9007199254740992, which is 2 to the power 53, then gives a value below 1 without
    // rounding up to it.
    EXPECT_EQ(last, static_cast<double>(9981545732273789042ULL >> 11) / 9007199254740992.0);

    // Seeds on each call, so the eight values depend on the argument alone and not on what was
    // drawn before.
    auto draw = [](uint64_t seed) {
        Random::seed(seed);
        std::vector<double> values;
        for (int k = 0; k < 8; ++k) {
            values.push_back(Random::next());
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(HelpersTest, FormatTime) {
    // Hours are not padded and may grow past two digits, while minutes and seconds take two: 3725
    // is 1 * 3600 + 2 * 60 + 5. A negative time gets one sign in front of the whole text.
    const std::pair<int32_t, const char*> cases[] = {
        {3725, "1:02:05"}, {0, "0:00:00"},    {59, "0:00:59"},
        {3600, "1:00:00"}, {360000, "100:00:00"}, {-65, "-0:01:05"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(formatTime(seconds), expected) << seconds;
    }
}

TEST(HelpersTest, FormatPoints) {
    struct Case {
        int32_t i;
        const char* prefix;
        const char* expected;
    };
    // The sign goes before the prefix, and zero prints as dashes with or without a prefix. The
    // smallest int32_t is listed because its positive counterpart does not fit the type, so plain
    // negation would overflow.
    const Case cases[] = {
        {1234567, "$", "$1,234,567"},
        {-1500, "$", "-$1,500"},
        {50, "", "50"},
        {999, "$", "$999"},
        {1000, "", "1,000"},
        {0, "$", "- - -"},
        {0, "", "- - -"},
        {-7, "€", "-€7"},
        {std::numeric_limits<int32_t>::min(), "$", "-$2,147,483,648"},
        {std::numeric_limits<int32_t>::max(), "", "2,147,483,647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatPoints(c.i, c.prefix), c.expected) << c.i;
    }
    // Leaving out the prefix gives the dollar sign.
    EXPECT_EQ(formatPoints(100000), "$100,000");
}

TEST(HelpersTest, GetNextPowerOfTwo) {
    // Powers of two map to themselves, other positive numbers go up to the next power, and zero
    // and negative numbers give 1.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 1},     {1, 1},     {-5, 1},    {2, 2},
        {3, 4},     {100, 128}, {128, 128}, {129, 256},
        {1 << 30, 1 << 30},
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(getNextPowerOfTwo(n), expected) << n;
    }
    // The next power after 2^30 is 2^31, which int32_t cannot hold, so larger inputs throw.
    EXPECT_THROW(getNextPowerOfTwo((1 << 30) + 1), std::out_of_range);
    EXPECT_THROW(getNextPowerOfTwo(std::numeric_limits<int32_t>::max()), std::out_of_range);
}

TEST(HelpersTest, FormatNumberPrintsLikeTheOriginalScripts) {
    // The format is that of JavaScript numbers: the shortest digits that read back as the same
    // double, plain notation below 1e21 and from 0.000001 up, and an exponent outside that range.
    // Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {3, "3"},
        {-2, "-2"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5, "1.5"},
        {-0.0, "0"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {0.000001, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatNumber(value), expected);
    }
}
