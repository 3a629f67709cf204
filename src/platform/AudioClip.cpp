/*
 * Lets one thread fill a stereo buffer while others read its ready part. Samples are written
 * before state_ is stored with release, so a reader that loads the count with acquire sees them.
 * Filling ends with close().
 */
#include "platform/AudioClip.h"

#include <algorithm>

namespace platform {

AudioClip::AudioClip(const DecodedSound& sound) : AudioClip(sound.sampleRate, sound.frameCount()) {
    std::copy(sound.samples.begin(), sound.samples.begin() + static_cast<std::ptrdiff_t>(2 * capacity_), samples_.get());
    state_.store(COMPLETE | capacity_, std::memory_order_release);
}

AudioClip::AudioClip(int sampleRate, size_t frames)
    : sampleRate_(sampleRate), capacity_(frames), samples_(std::make_unique_for_overwrite<int16_t[]>(2 * frames)),
      state_(0) {}

double AudioClip::lengthMs() const {
    if (sampleRate_ <= 0) return 0;
    const size_t frames = complete() ? readyFrames() : capacity();
    return static_cast<double>(frames) * 1000.0 / sampleRate_;
}

void AudioClip::waitFor(size_t frames) const {
    for (uint64_t state = state_.load(std::memory_order_acquire); !(state & COMPLETE) && (state & FRAMES) < frames;
         state = state_.load(std::memory_order_acquire)) {
        // Sleeps only while state_ still equals the value just tested, so a publish in between is
        // not missed.
        state_.wait(state, std::memory_order_acquire);
    }
}

void AudioClip::publish(size_t frames) {
    // A total, not an addition; storing it also clears COMPLETE, so it must not follow close().
    const uint64_t ready = std::min(frames, capacity());
    state_.store(ready, std::memory_order_release);
    state_.notify_all();
}

void AudioClip::close() {
    state_.fetch_or(COMPLETE, std::memory_order_release);
    state_.notify_all();
}

}  // namespace platform
