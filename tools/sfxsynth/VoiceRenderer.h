#pragma once
// Adds one copy of a voice into the mix: oscillator, modulation, filters, saturation, envelope and pan.

#include <cstdint>

#include "StereoBuffer.h"
#include "Voice.h"

namespace sfxsynth {

struct VoiceCopy {
    double start;        // seconds
    double length;       // seconds
    double pitchFactor;  // multiplies the voice's pitch
    double gain;
    uint64_t seed;
};

class VoiceRenderer {
public:
    static void render(const Voice& voice, const VoiceCopy& copy, StereoBuffer& mix);
};

}  // namespace sfxsynth
