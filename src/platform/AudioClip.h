#pragma once
// A sound as the mixer plays it: decoded whole, or filled by a worker while it already plays. The frames
// up to `readyFrames()` may be read from any thread; the buffer never moves, so the mixer reads without a lock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A decoded sound: interleaved stereo 16-bit samples at its own sample rate (half the memory of floats,
// and no less than the files hold).
struct DecodedSound {
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    // Rounds to the nearest step by truncating in a range that is never negative, without a call per sample;
    // NaN gives full scale rather than undefined behaviour.
    static int16_t toSample(float value) {
        float clamped = value < 1.0f ? value : 1.0f;
        clamped = clamped > -1.0f ? clamped : -1.0f;
        return static_cast<int16_t>(static_cast<int32_t>(clamped * 32767.0f + 32768.5f) - 32768);
    }
    float sample(size_t index) const { return static_cast<float>(samples[index]) * (1.0f / 32767.0f); }
    void push(float left, float right) {
        samples.push_back(toSample(left));
        samples.push_back(toSample(right));
    }
    size_t frameCount() const { return samples.size() / 2; }
    double lengthMs() const { return sampleRate > 0 ? static_cast<double>(frameCount()) * 1000.0 / sampleRate : 0; }
};

class AudioClip {
public:
    // A whole sound, complete at once.
    explicit AudioClip(const DecodedSound& sound);
    // Room for `frames` stereo frames at `sampleRate`, none of them ready yet. The room is not cleared: its pages
    // are touched first by whoever fills them.
    AudioClip(int sampleRate, size_t frames);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    int sampleRate() const { return sampleRate_; }
    size_t readyFrames() const { return state_.load(std::memory_order_acquire) & FRAMES; }
    // No frame follows the ready ones.
    bool complete() const { return (state_.load(std::memory_order_acquire) & COMPLETE) != 0; }
    float sample(size_t index) const { return static_cast<float>(samples_[index]) * (1.0f / 32767.0f); }
    // The room's length while the clip fills, its own length once complete.
    double lengthMs() const;
    // Blocks until `frames` frames are ready or the clip is complete.
    void waitFor(size_t frames) const;

    // The filling side, one thread only: write frames from `readyFrames()` on, then publish them.
    size_t capacity() const { return capacity_; }
    int16_t* frameData(size_t frame) { return samples_.get() + 2 * frame; }
    void publish(size_t frames);
    void close();

private:
    static constexpr uint64_t COMPLETE = uint64_t{1} << 63;
    static constexpr uint64_t FRAMES = COMPLETE - 1;

    int sampleRate_;
    size_t capacity_;
    std::unique_ptr<int16_t[]> samples_;
    // Ready frames, and the complete flag in the top bit: one value, so a waiter sees both change.
    std::atomic<uint64_t> state_;
};

}  // namespace platform
