#pragma once
// Mixes the playing channels into float stereo. The device serialises the calls; `mix` allocates nothing, so it
// may run on the audio thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"

namespace platform {

class AudioMixer {
public:
    // The sum stays below this: a limiter lowers the mix only where it would pass it.
    static constexpr float CEILING = 0.98f;

    // `waitForDecoding`: a channel that reaches frames still being decoded waits for them (virtual time) instead of
    // falling silent until they are there (a real output, which cannot wait).
    explicit AudioMixer(int outputRate, bool waitForDecoding = false);

    // A new channel playing `sound` once from `startMs`, then, when given, `loop` from its start again and again,
    // each join exact to the sample; ids are never 0. Numbers that are not finite count as 0.
    uint32_t play(std::shared_ptr<const AudioClip> sound, double startMs, float volume,
                  std::shared_ptr<const AudioClip> loop = nullptr);
    void setVolume(uint32_t channel, float volume);
    // Forgets the channel and the ends it has not reported.
    void stop(uint32_t channel);

    // In the sound the channel is in as far as the ends taken so far tell: a channel with an end not taken yet
    // stands at the end of that sound. 0 for an unknown channel.
    double positionMs(uint32_t channel) const;
    float leftPeak(uint32_t channel) const;
    float rightPeak(uint32_t channel) const;
    size_t channelCount() const { return channels_.size(); }

    // Writes `frames` stereo frames: the sum of all channels, limited to the ceiling.
    void mix(float* out, int frames);
    // The channel of the oldest end not taken yet, or 0; a channel with nothing left to play is forgotten once its
    // last end is taken.
    uint32_t takeEnd();

private:
    struct Channel {
        uint32_t id = 0;
        std::shared_ptr<const AudioClip> first;
        std::shared_ptr<const AudioClip> loop;
        bool inLoop = false;
        double frame = 0;  // position in the current sound's own frames
        float volume = 1;
        float leftPeak = 0;
        float rightPeak = 0;
        uint32_t untakenEnds = 0;
        double untakenEndMs = 0;  // the position reported while an end is not taken
        bool over = false;        // ended with nothing after it
        const AudioClip& current() const { return inLoop ? *loop : *first; }
    };

    // The frames of the channel's current sound that can be played now.
    struct Stretch {
        const AudioClip& clip;
        bool complete;
        size_t ready;
        double step;  // the sound's frames per output frame
        double end;   // where playing must stop for now
    };
    struct Peaks {
        float left = 0;
        float right = 0;
    };

    Channel* find(uint32_t channel);
    const Channel* find(uint32_t channel) const;
    void mixChannel(Channel& channel, float* out, int frames) const;
    Stretch readyStretch(const Channel& channel) const;
    int mixStretch(Channel& channel, const Stretch& stretch, float* out, int i, int frames, Peaks& peaks) const;
    void frameAt(const Channel& channel, const Stretch& stretch, float& l, float& r) const;
    void endSound(Channel& channel, size_t frames, double step) const;
    void limit(float* out, int frames);

    int outputRate_;
    bool waitForDecoding_;
    uint32_t nextId_ = 1;
    std::vector<Channel> channels_;
    float gain_ = 1;  // the limiter's, recovering toward 1
    float recovery_ = 0;
};

}  // namespace platform
