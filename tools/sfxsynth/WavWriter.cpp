/*
 * Builds the whole WAV file as a byte string in memory, then writes it out in one call. The header
 * fields and the interleaved left and right samples go through the same little-endian helper.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "SampleRate.h"

namespace sfxsynth {

namespace {

void put(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Clamping comes first so that loud mixes saturate instead of overflowing: 1.5 becomes 32767 and
// -1.5 becomes -32767.
int16_t quantise(double value) { return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0)); }

}  // namespace

void WavWriter::write(const std::string& path, const StereoBuffer& sound) {
    constexpr uint32_t channels = 2, bytesPerSample = 2;
    auto rate = static_cast<uint32_t>(sampleRate);
    // The left channel sets the frame count, so the right must be at least as long. 44100 frames
    // give 176400 bytes.
    auto dataSize = static_cast<uint32_t>(sound.left.size() * channels * bytesPerSample);
    std::string bytes = "RIFF";
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's header.
    put(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(bytes, 16, 4);
    put(bytes, 1, 2);  // PCM
    put(bytes, channels, 2);
    put(bytes, rate, 4);
    put(bytes, rate * channels * bytesPerSample, 4);
    put(bytes, channels * bytesPerSample, 2);
    put(bytes, 8 * bytesPerSample, 2);
    bytes += "data";
    put(bytes, dataSize, 4);
    for (size_t i = 0; i < sound.left.size(); ++i) {
        put(bytes, static_cast<uint16_t>(quantise(sound.left[i])), 2);
        put(bytes, static_cast<uint16_t>(quantise(sound.right[i])), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace sfxsynth
