#pragma once
// Writes 44100 Hz, 2-channel, 16-bit PCM WAV files.

#include <string>

#include "StereoBuffer.h"

namespace sfxsynth {

class WavWriter {
public:
    // Samples are in -1..1. Throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const StereoBuffer& sound);
};

}  // namespace sfxsynth
