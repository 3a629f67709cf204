#pragma once
// One waveform generator with its own phase; saw and square are smoothed at their jumps so high notes do not alias.

#include "Random.h"
#include "Voice.h"

namespace sfxsynth {

class Oscillator {
public:
    Oscillator(Waveform wave, double duty, uint64_t seed) : wave_(wave), duty_(duty), random_(seed) {}

    // Next sample at `frequency` Hz; `phaseShift` (in cycles) adds phase modulation.
    double next(double frequency, double phaseShift);

private:
    Waveform wave_;
    double duty_;
    Random random_;
    double phase_ = 0.0;
    double held_ = 0.0;
    bool holding_ = false;
};

}  // namespace sfxsynth
