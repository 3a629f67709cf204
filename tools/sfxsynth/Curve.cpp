/*
 * Finds a value by walking the steps and subtracting each duration already passed.
 */
#include "Curve.h"

#include <cmath>

namespace sfxsynth {

void Curve::scale(double factor) {
    start_ *= factor;
    for (Step& step : steps_) step.value *= factor;
}

double Curve::at(double time) const {
    double from = start_;
    for (const Step& step : steps_) {
        if (time < step.duration) {
            double t = step.duration > 0.0 ? time / step.duration : 1.0;
            // A ratio needs both ends above zero, otherwise the glide is linear. Halfway from 100
            // to 400 gives 200, not 250.
            if (exponential_ && from > 0.0 && step.value > 0.0) return from * std::pow(step.value / from, t);
            return from + (step.value - from) * t;
        }
        time -= step.duration;
        from = step.value;
    }
    return from;
}

}  // namespace sfxsynth
