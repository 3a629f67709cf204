#include "platform/sdl/SdlAudioDevice.h"

namespace platform {

SdlAudioDevice::SdlAudioDevice(std::string soundFolder, DebugOut debug)
    : MixerAudioDevice(std::move(soundFolder), std::move(debug)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debugOut(std::string("audio: no sound output, running silently (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    // SDL converts to whatever the hardware takes, so the mixer always sees this format.
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        debugOut(std::string("audio: no sound output, running silently (") + SDL_GetError() + ")");
        return;
    }
    // Each callback mixes a whole buffer and moves the positions past all of it, and the output plays the buffer
    // from then on: right after a callback the positions are one buffer ahead of what is heard.
    setOutputLatencyMs(obtained.samples * 1000.0 / obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread, which holds the device lock meanwhile; allocates nothing.
void SdlAudioDevice::fill(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    device->mixer().mix(reinterpret_cast<float*>(stream), frames);
    device->mixedAt_.store(SDL_GetPerformanceCounter(), std::memory_order_relaxed);
}

// SDL's device lock is recursive.
double SdlAudioDevice::positionMs(SoundChannel channel) const {
    lockMixer();
    const double position = MixerAudioDevice::positionMs(channel);
    positionMixedAt_ = mixedAt_.load(std::memory_order_relaxed);
    unlockMixer();
    return position;
}

double SdlAudioDevice::positionAgeMs() const {
    if (positionMixedAt_ == 0) return 0;
    return static_cast<double>(SDL_GetPerformanceCounter() - positionMixedAt_) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlAudioDevice::lockMixer() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::unlockMixer() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

}  // namespace platform
