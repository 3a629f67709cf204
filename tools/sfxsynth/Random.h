#pragma once
// Seeded noise source: the same seed gives the same sounds on every machine and every run.

#include <cstdint>
#include <string_view>

namespace sfxsynth {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    // splitmix64: tiny, fast and well mixed even for neighbouring seeds.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // FNV-1a, so a recipe without a seed still gets a stable one from its name.
    static uint64_t hash(std::string_view text) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        return h;
    }

private:
    uint64_t state_;
};

}  // namespace sfxsynth
