#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// NaN counts as 0.
float clampVolume(float volume) { return volume > 0 ? (volume < 1 ? volume : 1) : 0; }

// The limiter's gain recovers with this time constant after a peak, quickly enough not to duck the music audibly.
constexpr double RECOVERY_SECONDS = 0.1;
// Close enough to 1 to be 1 again, so levels that never pass the ceiling come out unchanged.
constexpr float GAIN_SNAP = 1e-4f;

}  // namespace

AudioMixer::AudioMixer(int outputRate, bool waitForDecoding)
    : outputRate_(outputRate > 0 ? outputRate : 44100), waitForDecoding_(waitForDecoding) {
    // Starting a channel never needs the audio thread to wait for a reallocation in practice.
    channels_.reserve(64);
    recovery_ = static_cast<float>(1 - std::exp(-1.0 / (RECOVERY_SECONDS * outputRate_)));
}

uint32_t AudioMixer::play(std::shared_ptr<const AudioClip> sound, double startMs, float volume,
                          std::shared_ptr<const AudioClip> loop) {
    if (!sound || sound->sampleRate() <= 0) return 0;
    Channel channel;
    channel.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    const double start = std::isfinite(startMs) && startMs > 0 ? startMs : 0;
    channel.frame = std::min(start * sound->sampleRate() / 1000.0, static_cast<double>(sound->capacity()));
    channel.first = std::move(sound);
    if (loop && loop->sampleRate() > 0) channel.loop = std::move(loop);
    channel.volume = clampVolume(volume);
    channels_.push_back(std::move(channel));
    return channels_.back().id;
}

AudioMixer::Channel* AudioMixer::find(uint32_t channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel; });
    return it == channels_.end() ? nullptr : &*it;
}

const AudioMixer::Channel* AudioMixer::find(uint32_t channel) const {
    return const_cast<AudioMixer*>(this)->find(channel);
}

void AudioMixer::setVolume(uint32_t channel, float volume) {
    if (Channel* c = find(channel)) c->volume = clampVolume(volume);
}

void AudioMixer::stop(uint32_t channel) {
    std::erase_if(channels_, [&](const Channel& c) { return c.id == channel; });
}

double AudioMixer::positionMs(uint32_t channel) const {
    const Channel* c = find(channel);
    if (!c) return 0;
    if (c->untakenEnds > 0) return c->untakenEndMs;
    return c->frame * 1000.0 / c->current().sampleRate();
}

float AudioMixer::leftPeak(uint32_t channel) const {
    const Channel* c = find(channel);
    return c ? c->leftPeak : 0;
}

float AudioMixer::rightPeak(uint32_t channel) const {
    const Channel* c = find(channel);
    return c ? c->rightPeak : 0;
}

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    for (Channel& channel : channels_) {
        channel.leftPeak = channel.rightPeak = 0;
        if (!channel.over) mixChannel(channel, out, frames);
    }
    limit(out, frames);
}

// Steps through the sound at its rate relative to the output's, interpolating between its frames, and on into
// the loop at the sound's end.
void AudioMixer::mixChannel(Channel& channel, float* out, int frames) const {
    Peaks peaks;
    int i = 0;
    while (!channel.over) {
        const Stretch stretch = readyStretch(channel);
        if (channel.frame >= stretch.end) {
            // An end counts in the stretch that reaches it.
            if (stretch.complete) {
                endSound(channel, stretch.ready, stretch.step);
                continue;
            }
            // Otherwise silent until the worker catches up, unless waiting for it.
            if (!waitForDecoding_ || i == frames) break;
            stretch.clip.waitFor(static_cast<size_t>(channel.frame) + 2);
            continue;
        }
        if (i == frames) break;
        i = mixStretch(channel, stretch, out, i, frames, peaks);
    }
    channel.leftPeak = std::min(peaks.left, 1.0f);
    channel.rightPeak = std::min(peaks.right, 1.0f);
}

AudioMixer::Stretch AudioMixer::readyStretch(const Channel& channel) const {
    const AudioClip& clip = channel.current();
    // Complete first: a clip seen complete has its final count.
    const bool complete = clip.complete();
    const size_t ready = clip.readyFrames();
    const double step = static_cast<double>(clip.sampleRate()) / outputRate_;
    // Waiting for decoding keeps back the last ready frame too, so interpolation never depends on how far the
    // worker has come.
    const double end = static_cast<double>(ready) - (complete || !waitForDecoding_ ? 0 : 1);
    return Stretch{clip, complete, ready, step, end};
}

// Output frames from `i` on until the buffer is full or the stretch is played; gives the next output frame.
int AudioMixer::mixStretch(Channel& channel, const Stretch& stretch, float* out, int i, int frames,
                           Peaks& peaks) const {
    for (; i < frames && channel.frame < stretch.end; ++i) {
        float l = 0, r = 0;
        frameAt(channel, stretch, l, r);
        l *= channel.volume;
        r *= channel.volume;
        out[2 * i] += l;
        out[2 * i + 1] += r;
        peaks.left = std::max(peaks.left, std::fabs(l));
        peaks.right = std::max(peaks.right, std::fabs(r));
        channel.frame += stretch.step;
    }
    return i;
}

// The sound at the channel's position, between its frame there and the next one (the loop's first after the
// sound's last).
void AudioMixer::frameAt(const Channel& channel, const Stretch& stretch, float& l, float& r) const {
    const auto index = static_cast<size_t>(channel.frame);
    const float t = static_cast<float>(channel.frame - static_cast<double>(index));
    l = stretch.clip.sample(2 * index);
    r = stretch.clip.sample(2 * index + 1);
    if (t <= 0) return;
    float nextL = l, nextR = r;
    if (index + 1 < stretch.ready) {
        nextL = stretch.clip.sample(2 * index + 2);
        nextR = stretch.clip.sample(2 * index + 3);
    } else if (stretch.complete && channel.loop) {
        if (waitForDecoding_) channel.loop->waitFor(1);
        if (channel.loop->readyFrames() > 0) {
            nextL = channel.loop->sample(0);
            nextR = channel.loop->sample(1);
        }
    }
    l += (nextL - l) * t;
    r += (nextR - r) * t;
}

// At the end of the current sound: counts the end, then goes on in the loop with what overshot the end, or
// is over.
void AudioMixer::endSound(Channel& channel, size_t frames, double step) const {
    const AudioClip& clip = channel.current();
    if (channel.untakenEnds++ == 0) channel.untakenEndMs = static_cast<double>(frames) * 1000.0 / clip.sampleRate();
    const bool emptyLoop = channel.loop && channel.loop->complete() && channel.loop->readyFrames() == 0;
    if (!channel.loop || emptyLoop) {
        channel.over = true;
        channel.frame = static_cast<double>(frames);
        return;
    }
    const double overshoot = std::min(channel.frame - static_cast<double>(frames), step);
    channel.frame = overshoot * channel.loop->sampleRate() / clip.sampleRate();
    channel.inLoop = true;
}

// A peak limiter: the gain drops at once to keep a frame at the ceiling and recovers over a tenth of a second;
// a mix that stays below the ceiling passes unchanged.
void AudioMixer::limit(float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        float& l = out[2 * f];
        float& r = out[2 * f + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        float gain = gain_;
        if (peak * gain > CEILING) gain = CEILING / peak;
        if (gain < 1) {
            l *= gain;
            r *= gain;
        }
        gain_ = gain + (1 - gain) * recovery_;
        if (1 - gain_ < GAIN_SNAP) gain_ = 1;
    }
}

uint32_t AudioMixer::takeEnd() {
    for (auto it = channels_.begin(); it != channels_.end(); ++it) {
        if (it->untakenEnds == 0) continue;
        const uint32_t id = it->id;
        if (--it->untakenEnds > 0) {
            it->untakenEndMs = it->loop->lengthMs();
        } else if (it->over) {
            channels_.erase(it);
        }
        return id;
    }
    return 0;
}

}  // namespace platform
