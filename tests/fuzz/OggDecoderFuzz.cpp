// Feeds arbitrary bytes to the sound decoder; what decodes must be whole stereo frames at a usable rate.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<platform::DecodedSound> sound = platform::OggDecoder::decode(bytes);
    if (sound && (sound->samples.size() % 2 != 0 || sound->sampleRate <= 0)) __builtin_trap();
    return 0;
}
