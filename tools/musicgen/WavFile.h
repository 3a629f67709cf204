// Stereo audio as float frames, read from and written to RIFF WAVE files.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace musicgen {

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Audio {
    int sampleRate = 44100;
    std::vector<float> left;
    std::vector<float> right;

    size_t frames() const { return left.size(); }
};

class WavFile {
public:
    // Reads 16-bit, 24-bit or 32-bit PCM or 32-bit float, mono or stereo; throws WavError otherwise.
    static Audio read(const std::string& path);
    // Writes 16-bit stereo PCM, rounding to the nearest step.
    static void write(const std::string& path, const Audio& audio);
};

}  // namespace musicgen
