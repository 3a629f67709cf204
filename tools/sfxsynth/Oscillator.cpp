/*
 * Makes one waveform sample a call from a phase counted in cycles, which advances only after the
 * sample is computed. A phase shift moves the reading point but never the stored phase, so
 * modulation does not build up into drift.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SampleRate.h"

namespace sfxsynth {

namespace {

// Polynomial correction of a unit step at phase 0, spread over one sample on each side.
double blep(double phase, double step) {
    // Goes from -1 at the jump to 0 one step later.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

double Oscillator::next(double frequency, double phaseShift) {
    // Half a cycle a sample is the highest pitch the rate can carry.
    double step = std::min(frequency / sampleRate, 0.5);
    double phase = wrap(phase_ + phaseShift);
    double value = 0.0;
    switch (wave_) {
    case Waveform::Sine:
        value = std::sin(2.0 * std::numbers::pi * phase);
        break;
    case Waveform::Square:
        value = (phase < duty_ ? 1.0 : -1.0) + blep(phase, step) - blep(wrap(phase - duty_), step);
        // At duty 0.25 the levels 1 and -1 become 1.5 and -0.5, which average zero.
        value -= 2.0 * duty_ - 1.0;  // keeps narrow pulses centred on zero
        break;
    case Waveform::Saw:
        value = 2.0 * phase - 1.0 - blep(phase, step);
        break;
    case Waveform::Triangle:
        value = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
    case Waveform::Noise:
        value = random_.bipolar();
        break;
    case Waveform::Hold:
        // Draws when this step completes a cycle, and on the first call, when nothing is held yet.
        if (phase_ + step >= 1.0 || !holding_) held_ = random_.bipolar();
        holding_ = true;
        value = held_;
        break;
    }
    phase_ = wrap(phase_ + step);
    return value;
}

}  // namespace sfxsynth
