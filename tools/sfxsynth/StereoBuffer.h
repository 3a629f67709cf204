#pragma once
// The two channels of a sound being mixed, one value a sample.

#include <vector>

namespace sfxsynth {

struct StereoBuffer {
    std::vector<double> left;
    std::vector<double> right;
};

}  // namespace sfxsynth
