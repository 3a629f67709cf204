#pragma once
// The part of the audio devices that does not depend on the output: the sound cache, decoding, and the
// channel calls on one mixer.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDecodeQueue.h"
#include "platform/AudioMixer.h"
#include "platform/Platform.h"

namespace platform {

class MixerAudioDevice : public AudioDevice {
public:
    using DebugOut = std::function<void(const std::string&)>;
    static constexpr int kOutputRate = 44100;
    // Sounds up to this long (the effects) are decoded on the worker as soon as they are loaded.
    static constexpr long kDecodeAheadSeconds = 10;

    // `waitForDecoding`: see AudioMixer.
    MixerAudioDevice(std::string soundFolder, DebugOut debug, bool waitForDecoding = false);

    bool hasSound(const std::string& name) const override;
    std::optional<SoundId> loadSound(const std::string& name) override;
    double soundLengthMs(SoundId sound) const override;
    SoundChannel play(SoundId sound, double startMs, double volume) override;
    SoundChannel playThenLoop(SoundId sound, double startMs, double volume, SoundId loop) override;
    void setVolume(SoundChannel channel, double volume) override;
    void stop(SoundChannel channel) override;
    double positionMs(SoundChannel channel) const override;
    double outputLatencyMs() const override { return outputLatencyMs_; }
    double positionAgeMs() const override { return 0; }
    double leftPeak(SoundChannel channel) const override;
    double rightPeak(SoundChannel channel) const override;
    void setEndListener(std::function<void(SoundChannel)> listener) override { endListener_ = std::move(listener); }

    // Hands the ends found since the last call to the listener, one at a time, so that a channel the listener
    // stops reports no later end; main thread only.
    void deliverEnds();
    // Whether the sound is decoded to its end.
    bool decoded(SoundId sound) const;

protected:
    // Keeps the mixer from running while the main thread changes it.
    virtual void lockMixer() const {}
    virtual void unlockMixer() const {}

    AudioMixer& mixer() { return mixer_; }
    void setOutputLatencyMs(double ms) { outputLatencyMs_ = ms; }
    void debugOut(const std::string& line) const;

private:
    class Lock;

    // A loaded sound: its file until the first play decodes it.
    struct Sound {
        std::string path;
        std::shared_ptr<const std::string> bytes;
        int sampleRate = 0;
        size_t statedFrames = 0;
        std::shared_ptr<AudioClip> clip;
        bool broken = false;
    };

    // Sound names come from the data: only plain file names are looked up.
    std::string pathOf(const std::string& name) const;
    bool known(SoundId sound) const { return sound >= 1 && sound <= sounds_.size(); }
    // The sound's clip, decoded here or, in the background, on the worker; none when it cannot be decoded.
    std::shared_ptr<const AudioClip> clip(SoundId sound, bool background);

    std::string soundFolder_;
    DebugOut debug_;
    AudioMixer mixer_;
    std::map<std::string, std::optional<SoundId>> byName_;
    std::vector<Sound> sounds_;
    std::function<void(SoundChannel)> endListener_;
    std::vector<std::string> brokenStreams_;
    double outputLatencyMs_ = 0;
    // Last, so its worker stops before the clips it fills go.
    AudioDecodeQueue decodeQueue_;
};

}  // namespace platform
