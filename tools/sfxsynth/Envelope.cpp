#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace sfxsynth {

namespace {

// Edges shorter than this click.
constexpr double shortestEdge = 0.001;

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release, double length)
    : attack_(std::max(attack, shortestEdge)),
      decay_(decay),
      sustain_(sustain),
      release_(std::min(std::max(release, shortestEdge * 2.0), length)),
      length_(length) {}

double Envelope::at(double time) const {
    if (time <= 0.0 || time >= length_) return 0.0;
    double level = 1.0;
    if (time < attack_) {
        level = time / attack_;
    } else if (decay_ > 0.0) {
        // At `decay` seconds after the peak the fall has covered 99 % of the way to the sustain level.
        level = sustain_ + (1.0 - sustain_) * std::exp(-4.6 * (time - attack_) / decay_);
    }
    double remaining = length_ - time;
    if (remaining < release_) level *= remaining / release_;
    return level;
}

}  // namespace sfxsynth
