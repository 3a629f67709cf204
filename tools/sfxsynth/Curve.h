#pragma once
// A value that moves through breakpoints over time: a start value, then (duration, value) steps.
// Exponential curves glide evenly in ratio (pitches, cut-offs); linear ones glide evenly in value.

#include <vector>

namespace sfxsynth {

class Curve {
public:
    Curve() = default;
    explicit Curve(double value) : start_(value) {}

    void addStep(double duration, double value) { steps_.push_back({duration, value}); }
    void setExponential(bool exponential) { exponential_ = exponential; }
    void scale(double factor);

    // Value at `time` seconds after the curve starts; holds the last value after the final step.
    double at(double time) const;

private:
    struct Step {
        double duration;
        double value;
    };
    double start_ = 0.0;
    std::vector<Step> steps_;
    bool exponential_ = false;
};

}  // namespace sfxsynth
