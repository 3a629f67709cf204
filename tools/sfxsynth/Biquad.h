#pragma once
// Second-order filter (low, high or band pass) whose cut-off may change while it runs.

#include "Voice.h"

namespace sfxsynth {

class Biquad {
public:
    void tune(Filter::Kind kind, double cutoff, double q);
    double process(double input);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace sfxsynth
