// Feeds arbitrary bytes to the sound decoder, whole and piece by piece into a clip; what decodes must be whole
// stereo frames at a usable rate, and a clip never holds more than its room.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<platform::DecodedSound> sound = platform::OggDecoder::decode(bytes);
    if (sound && (sound->samples.size() % 2 != 0 || sound->sampleRate <= 0)) __builtin_trap();

    platform::OggDecoder stream(bytes);
    // A stated length is the file's claim: only a modest one gets a room here.
    if (!stream.ok() || stream.statedFrames() == 0 || stream.statedFrames() > (size_t{1} << 22)) return 0;
    platform::AudioClip clip(stream.sampleRate(), stream.statedFrames());
    const std::atomic<bool> never{false};
    stream.decodeInto(clip, never);
    if (!clip.complete() || clip.readyFrames() > clip.capacity()) __builtin_trap();
    return 0;
}
