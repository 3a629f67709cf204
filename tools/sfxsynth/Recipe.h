#pragma once
// A parsed effect recipe: sound-wide settings and the voices that are mixed into it.

#include <cstdint>
#include <vector>

#include "Voice.h"

namespace sfxsynth {

struct Recipe {
    // Longest sound and longest time value a recipe may give, in seconds.
    static constexpr double longestSound = 10.0;

    uint64_t seed = 0;
    double length = 0.0;  // 0: until the last voice ends
    double echoTime = 0.0, echoFeedback = 0.0, echoMix = 0.0;
    double drive = 0.0;
    std::vector<Voice> voices;
};

}  // namespace sfxsynth
