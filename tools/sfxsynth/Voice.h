#pragma once
// One sound layer of a recipe as the parser reads it: a waveform with its pitch, shape, filters and motion.

#include <vector>

#include "Curve.h"

namespace sfxsynth {

enum class Waveform { Sine, Square, Saw, Triangle, Noise, Hold };

struct Filter {
    enum class Kind { LowPass, HighPass, BandPass };
    Kind kind;
    Curve cutoff;
};

struct Voice {
    int line = 0;  // where the voice begins in the recipe, for messages
    Waveform wave = Waveform::Sine;
    double start = 0.0;
    double length = 0.0;  // 0: until the end of the sound
    double gain = 1.0;
    double pan = 0.0;     // -1 left .. 1 right
    Curve pitch{440.0};
    double duty = 0.5;
    double attack = 0.002;
    double decay = 0.0;   // 0: no decay, the level stays at 1
    double sustain = 0.0;
    double release = 0.01;
    std::vector<Filter> filters;
    double q = 0.707;
    double vibratoRate = 0.0, vibratoCents = 0.0;
    double wobbleRate = 0.0, wobbleCents = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    double fmRatio = 0.0;
    Curve fmIndex{0.0};
    double ringFrequency = 0.0;
    double drive = 0.0;
    int repeatCount = 1;
    double repeatInterval = 0.0, repeatPitchStep = 1.0, repeatGainStep = 1.0;
    double jitterTime = 0.0, jitterSemitones = 0.0;
};

}  // namespace sfxsynth
