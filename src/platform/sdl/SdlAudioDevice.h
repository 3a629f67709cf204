#pragma once
// Sound output through SDL: the mixer runs in SDL's audio callback, and the ends it finds wait in
// the mixer until the main thread collects them between frames. When no output opens, the device
// stays silent.

#include <SDL.h>

#include <atomic>
#include <string>

#include "platform/MixerAudioDevice.h"

namespace platform {

class SdlAudioDevice : public MixerAudioDevice {
public:
    SdlAudioDevice(std::string soundFolder, DebugOut debug);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool silent() const override { return device_ == 0; }
    double positionMs(SoundChannel channel) const override;
    double positionAgeMs() const override;

protected:
    void lockMixer() const override;
    void unlockMixer() const override;

private:
    static void fill(void* self, Uint8* stream, int length);

    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
    // Performance-counter time at which the last callback handed its buffer over; 0 before the first. Written
    // under the device lock.
    std::atomic<Uint64> mixedAt_{0};
    // mixedAt_ as positionMs found it, in the same lock as the position.
    mutable Uint64 positionMixedAt_ = 0;
};

}  // namespace platform
