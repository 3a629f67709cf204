/*
 * Derives second-order filter coefficients from a cut-off and q, then filters one sample a call.
 * Tuning leaves the sample history alone, so the cut-off can move mid-sound without a restart.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SampleRate.h"

namespace sfxsynth {

void Biquad::tune(Filter::Kind kind, double cutoff, double q) {
    // Stays below half the sample rate, where the sine reaches zero: 20000 Hz becomes 19845.
    double w = 2.0 * std::numbers::pi * std::min(cutoff, sampleRate * 0.45) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    switch (kind) {
    case Filter::Kind::LowPass:
        b0_ = (1.0 - c) / 2.0;
        b1_ = 1.0 - c;
        b2_ = b0_;
        break;
    case Filter::Kind::HighPass:
        b0_ = (1.0 + c) / 2.0;
        b1_ = -(1.0 + c);
        b2_ = b0_;
        break;
    case Filter::Kind::BandPass:
        // Peak gain 1 whatever the resonance, so a narrow band does not vanish.
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
        break;
    }
    // Dividing by a0 here spares process a division for each sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::process(double input) {
    double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace sfxsynth
