#pragma once
// Mixes the playing channels into float stereo. Not thread-safe: the device serialises the calls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A decoded sound: interleaved stereo 16-bit samples at its own sample rate (half the memory of floats,
// and no less than the files hold).
struct DecodedSound {
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    static int16_t toSample(float value) {
        const float scaled = std::round(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
        return static_cast<int16_t>(scaled);
    }
    float sample(size_t index) const { return static_cast<float>(samples[index]) * (1.0f / 32767.0f); }
    void push(float left, float right) {
        samples.push_back(toSample(left));
        samples.push_back(toSample(right));
    }
    size_t frameCount() const { return samples.size() / 2; }
    double lengthMs() const { return sampleRate > 0 ? static_cast<double>(frameCount()) * 1000.0 / sampleRate : 0; }
};

class AudioMixer {
public:
    explicit AudioMixer(int outputRate);

    // A new channel playing `sound` once from `startMs`; ids are never 0.
    uint32_t play(std::shared_ptr<const DecodedSound> sound, double startMs, float volume);
    void setVolume(uint32_t channel, float volume);
    // Forgets the channel without an end.
    void stop(uint32_t channel);

    // 0 for an unknown channel.
    double positionMs(uint32_t channel) const;
    float leftPeak(uint32_t channel) const;
    float rightPeak(uint32_t channel) const;
    size_t channelCount() const { return channels_.size(); }

    // Writes `frames` stereo frames: the sum of all channels, clamped to [-1, 1].
    void mix(float* out, int frames);
    // The channels that played to their end since the last call; they are forgotten.
    std::vector<uint32_t> takeEnded();

private:
    struct Channel {
        uint32_t id = 0;
        std::shared_ptr<const DecodedSound> sound;
        double frame = 0;  // position in the sound's own frames
        float volume = 1;
        float leftPeak = 0;
        float rightPeak = 0;
        bool ended = false;
    };

    Channel* find(uint32_t channel);
    const Channel* find(uint32_t channel) const;
    void mixChannel(Channel& channel, float* out, int frames) const;

    int outputRate_;
    uint32_t nextId_ = 1;
    std::vector<Channel> channels_;
};

}  // namespace platform
