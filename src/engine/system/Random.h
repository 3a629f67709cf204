#pragma once

#include <cstdint>

namespace engine::system {

// The one random source of the whole system, so a seeded run replays exactly.
class Random {
public:
    static constexpr uint64_t DEFAULT_SEED = 1;

    static void seed(uint64_t value);

    // Uniform in [0, 1), built from the top 53 bits of one draw.
    static double next();
};

} // namespace engine::system
