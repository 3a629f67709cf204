#include "platform/headless/VirtualAudioDevice.h"

#include <cmath>

namespace platform {

VirtualAudioDevice::VirtualAudioDevice(std::string soundFolder, DebugOut debug)
    : MixerAudioDevice(std::move(soundFolder), std::move(debug), true) {}

// Output frames follow the total virtual time, so frame lengths that are not whole samples do not drift.
void VirtualAudioDevice::advance(double ms) {
    if (ms <= 0) return;
    elapsedMs_ += ms;
    const auto target = static_cast<int64_t>(std::llround(elapsedMs_ * kOutputRate / 1000.0));
    const int frames = static_cast<int>(target - mixedFrames_);
    mixedFrames_ = target;
    // Each display frame's sound is mixed ahead, and plays while the frame is shown.
    setOutputLatencyMs(ms);
    if (frames <= 0) return;
    buffer_.resize(2 * static_cast<size_t>(frames));
    mixer().mix(buffer_.data(), frames);
    deliverEnds();
}

}  // namespace platform
