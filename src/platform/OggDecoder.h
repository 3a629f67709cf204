#pragma once
// Decodes a whole Ogg Vorbis file to float stereo.

#include <optional>
#include <string>

#include "platform/AudioMixer.h"

namespace platform {

class OggDecoder {
public:
    // None when the bytes are not a readable Vorbis stream. Mono is spread to both sides;
    // of more channels the first two are kept.
    static std::optional<DecodedSound> decode(const std::string& bytes);
};

}  // namespace platform
