/*
 * Turns a beat position into a movement value: update wraps the beat into a phase, and the
 * rhythm's shape maps it to a wave.
 */
#include "DanceRythm.h"

#include <cmath>

namespace {

constexpr double TAU = 6.283185307179586;

}  // namespace

void DanceRythm::update(double b) {
    phase = std::fmod(b / divider * classState.globalTempo, 1.0);
    move = shape(phase) * pow * classState.globalPow;
}

double DanceRythm::cos(double p) { return std::cos(TAU * p); }

double DanceRythm::sineJump(double p) {
    const double c = std::cos(TAU * p);
    return c * c * c;
}

double DanceRythm::absSin(double p) { return 2 * std::abs(std::sin(TAU * p)) - 1; }

// Zero until p passes 0.75, then one hump: p = 0.875 gives q = 1.75 and the peak, 1.
double DanceRythm::absSin4(double p) {
    const double q = 2 * p;
    return q > 1.5 ? std::abs(std::sin(TAU * q)) : 0;
}

double DanceRythm::absSin2(double p) { return p > 0.5 ? std::abs(std::sin(TAU * p)) : 0; }

double DanceRythm::absSin2s(double p) { return p < 0.5 ? std::abs(std::sin(TAU * p)) : 0; }

double DanceRythm::none(double) { return 0; }

double DanceRythm::discret(double p) {
    // Eighths of the cycle: p = 0.625 gives q = 5, halfway down the falling edge, so 0.
    const double q = 8 * p;
    if (q < 2) return q - 1;
    if (q < 4) return 1;
    if (q < 6) return 5 - q;
    return -1;
}
