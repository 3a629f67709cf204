#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

uint32_t AudioMixer::play(std::shared_ptr<const DecodedSound> sound, double startMs, float volume) {
    Channel channel;
    channel.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    channel.frame = std::max(0.0, startMs) * sound->sampleRate / 1000.0;
    channel.sound = std::move(sound);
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
    return c ? c->frame * 1000.0 / c->sound->sampleRate : 0;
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
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    for (Channel& channel : channels_) {
        if (!channel.ended) mixChannel(channel, out, frames);
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Steps through the sound at its rate relative to the output's, interpolating between its frames.
void AudioMixer::mixChannel(Channel& channel, float* out, int frames) const {
    const DecodedSound& sound = *channel.sound;
    const size_t count = sound.frameCount();
    const double step = static_cast<double>(sound.sampleRate) / outputRate_;
    float left = 0, right = 0;
    for (int i = 0; i < frames && channel.frame < static_cast<double>(count); ++i) {
        const size_t index = static_cast<size_t>(channel.frame);
        const size_t next = std::min(index + 1, count - 1);
        const float t = static_cast<float>(channel.frame - static_cast<double>(index));
        const float l = (sound.sample(2 * index) * (1 - t) + sound.sample(2 * next) * t) * channel.volume;
        const float r = (sound.sample(2 * index + 1) * (1 - t) + sound.sample(2 * next + 1) * t) * channel.volume;
        out[2 * i] += l;
        out[2 * i + 1] += r;
        left = std::max(left, std::fabs(l));
        right = std::max(right, std::fabs(r));
        channel.frame += step;
    }
    channel.leftPeak = std::min(left, 1.0f);
    channel.rightPeak = std::min(right, 1.0f);
    if (channel.frame >= static_cast<double>(count)) {
        channel.frame = static_cast<double>(count);
        channel.ended = true;
    }
}

std::vector<uint32_t> AudioMixer::takeEnded() {
    std::vector<uint32_t> ended;
    for (const Channel& channel : channels_) {
        if (channel.ended) ended.push_back(channel.id);
    }
    std::erase_if(channels_, [](const Channel& c) { return c.ended; });
    return ended;
}

}  // namespace platform
