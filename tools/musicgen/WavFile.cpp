/*
 * Converts between RIFF WAVE files and float stereo audio. Reading loads the whole file, walks its
 * chunks to find the format and the samples, and checks them only after the walk, then decodes
 * frame by frame. Writing builds a complete 16-bit stereo file in memory, with a fixed 44-byte
 * header, and puts it on disk in one go. Both directions go through byte-wise little-endian
 * helpers, so the header fields and integer samples do not depend on the machine's byte order.
 */
#include "musicgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace musicgen {

namespace {

// Starts at the last byte, which is the most significant one: 44 AC becomes 0xAC44, or 44100. At
// most four bytes fit the result.
uint32_t little(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Keeps just the lowest bytes of the value, lowest first, so a negative number cast to unsigned
// keeps its two's complement form.
void putLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

float sampleAt(const uint8_t* p, int format, int bits) {
    if (format == 3) {
        float value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    const int bytes = bits / 8;
    const uint32_t raw = little(p, bytes);
    // Moves the sample's sign bit up to bit 31, so that shifting back copies it downwards. With 24
    // bits, FF FF FF becomes 0xFFFFFF00 and then -1.
    const int shift = 32 - bits;
    const int32_t value = static_cast<int32_t>(raw << shift) >> shift;
    // Full scale is 2^(bits-1): at 16 bits, -32768 gives -1.0 and 32767 gives just under 1.0.
    return static_cast<float>(value / std::ldexp(1.0, bits - 1));
}

}  // namespace

Audio WavFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavError("cannot open " + path);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        throw WavError(path + " is not a RIFF WAVE file");

    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        const uint8_t* chunk = data.data() + at;
        const size_t size = little(chunk + 4, 4);
        // A chunk may claim more bytes than the file holds; reading stops at the real end, so a
        // cut-off data chunk still yields its samples.
        const size_t available = std::min(size, data.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            format = static_cast<int>(little(chunk + 8, 2));
            channels = static_cast<int>(little(chunk + 10, 2));
            rate = static_cast<int>(little(chunk + 12, 4));
            bits = static_cast<int>(little(chunk + 22, 2));
            // 0xfffe is the extensible format, which keeps the real format code in the first two
            // bytes of its sub-format field, 24 bytes into the chunk body.
            if (format == 0xfffe && available >= 26) format = static_cast<int>(little(chunk + 32, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = available;
        }
        // RIFF pads odd-sized chunks to an even length: a size of 5 advances by 14, header and
        // padding included.
        at += 8 + size + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 16 || bits == 24 || bits == 32);
    const bool floats = format == 3 && bits == 32;
    if (!pcm && !floats) throw WavError(path + ": unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits));
    if (channels != 1 && channels != 2) throw WavError(path + ": " + std::to_string(channels) + " channels");
    if (samples == nullptr) throw WavError(path + " has no data chunk");

    Audio audio;
    audio.sampleRate = rate;
    // The checks above leave 2 to 8 bytes here, so the division below cannot be by zero. It also
    // drops an incomplete last frame.
    const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
    const size_t frames = sampleBytes / frameBytes;
    audio.left.resize(frames);
    audio.right.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = samples + i * frameBytes;
        audio.left[i] = sampleAt(frame, format, bits);
        audio.right[i] = channels == 2 ? sampleAt(frame + bits / 8, format, bits) : audio.left[i];
    }
    return audio;
}

void WavFile::write(const std::string& path, const Audio& audio) {
    const uint32_t dataBytes = static_cast<uint32_t>(audio.frames() * 4);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    putLittle(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);
    putLittle(out, 2, 2);
    putLittle(out, static_cast<uint32_t>(audio.sampleRate), 4);
    putLittle(out, static_cast<uint32_t>(audio.sampleRate) * 4, 4);
    putLittle(out, 4, 2);
    putLittle(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittle(out, dataBytes, 4);
    auto put = [&out](float value) {
        // Clamping first keeps loud samples from wrapping round. The scale is symmetric, so -1.0
        // becomes -32767, and 0.5 becomes 16383.5, rounded to 16384.
        const long step = std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
        putLittle(out, static_cast<uint32_t>(static_cast<int32_t>(step)), 2);
    };
    for (size_t i = 0; i < audio.frames(); ++i) {
        put(audio.left[i]);
        put(audio.right[i]);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw WavError("cannot write " + path);
}

}  // namespace musicgen
