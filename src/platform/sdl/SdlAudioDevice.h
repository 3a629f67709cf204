#pragma once
// Sound output through SDL: the mixer runs in SDL's audio callback, and the ends it finds wait in
// the mixer until the main thread collects them between frames. When no output opens, the device
// stays silent.

#include <SDL.h>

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

protected:
    void lockMixer() const override;
    void unlockMixer() const override;

private:
    static void fill(void* self, Uint8* stream, int length);

    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
