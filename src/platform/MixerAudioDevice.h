#pragma once
// The part of the audio devices that does not depend on the output: the sound cache and the
// channel calls on one mixer.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Platform.h"

namespace platform {

class MixerAudioDevice : public AudioDevice {
public:
    using DebugOut = std::function<void(const std::string&)>;
    static constexpr int kOutputRate = 44100;

    MixerAudioDevice(std::string soundFolder, DebugOut debug);

    bool hasSound(const std::string& name) const override;
    std::optional<SoundId> loadSound(const std::string& name) override;
    double soundLengthMs(SoundId sound) const override;
    SoundChannel play(SoundId sound, double startMs, double volume) override;
    void setVolume(SoundChannel channel, double volume) override;
    void stop(SoundChannel channel) override;
    double positionMs(SoundChannel channel) const override;
    double leftPeak(SoundChannel channel) const override;
    double rightPeak(SoundChannel channel) const override;
    void setEndListener(std::function<void(SoundChannel)> listener) override { endListener_ = std::move(listener); }

protected:
    // Keeps the mixer from running while the main thread changes it.
    virtual void lockMixer() const {}
    virtual void unlockMixer() const {}

    AudioMixer& mixer() { return mixer_; }
    void debugOut(const std::string& line) const;
    // Hands ends to the listener; call on the main thread without the mixer locked.
    void deliverEnds(const std::vector<SoundChannel>& ended) const;

private:
    class Lock;

    // Sound names come from the data: only plain file names are looked up.
    std::string pathOf(const std::string& name) const;

    std::string soundFolder_;
    DebugOut debug_;
    AudioMixer mixer_{kOutputRate};
    std::map<std::string, std::optional<SoundId>> byName_;
    std::vector<std::shared_ptr<const DecodedSound>> sounds_;
    std::function<void(SoundChannel)> endListener_;
};

}  // namespace platform
