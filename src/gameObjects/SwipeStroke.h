#pragma once
// The last few positions of one hitting point, so that a stroke can be measured over a short stretch of
// ticks instead of one.

#include <array>

namespace gameObjects {

class SwipeStroke {
public:
    // The longest stretch that can be asked for.
    static constexpr int MAX_TICKS = 4;

    void clear() { count_ = 0; }
    // The point's global position at the end of a tick, and whether the pointer was held then.
    void push(double x, double y, bool held);
    // The motion from `ticks` ticks ago to now (1 to MAX_TICKS). False when fewer positions are known or
    // the pointer was let go at the end of one of those earlier ticks.
    bool motion(int ticks, double& dx, double& dy) const;

private:
    struct Sample {
        double x = 0;
        double y = 0;
        bool held = false;
    };
    // A ring: samples_[last_] is the newest.
    std::array<Sample, MAX_TICKS + 1> samples_{};
    int last_ = 0;
    int count_ = 0;

    const Sample& back(int ticks) const { return samples_[(last_ - ticks + samples_.size()) % samples_.size()]; }
};

}  // namespace gameObjects
