#pragma once
// The audio of headless runs: the mixer runs on virtual time and waits for sounds still decoding,
// so positions, peaks and ends fall on the same frames in every run. Nothing is heard.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MixerAudioDevice.h"

namespace platform {

class VirtualAudioDevice : public MixerAudioDevice {
public:
    VirtualAudioDevice(std::string soundFolder, DebugOut debug);

    bool silent() const override { return false; }
    // Mixes the next `ms` of output, then delivers the ends that fell in it.
    void advance(double ms);
    double elapsedMs() const { return elapsedMs_; }

private:
    double elapsedMs_ = 0;
    int64_t mixedFrames_ = 0;
    std::vector<float> buffer_;
};

}  // namespace platform
