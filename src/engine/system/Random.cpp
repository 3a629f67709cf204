#include "engine/system/Random.h"

#include <random>

namespace engine::system {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 instance(Random::DEFAULT_SEED);
    return instance;
}

} // namespace

void Random::seed(uint64_t value) {
    generator().seed(value);
}

double Random::next() {
    // The engine's output is fixed by the standard and this conversion is exact,
    // so every compiler yields the same sequence (unlike uniform_real_distribution).
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

} // namespace engine::system
