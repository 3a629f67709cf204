#pragma once
// Decodes an Ogg Vorbis stream held in memory to 16-bit stereo, whole or piece by piece. The stream's part is
// vorbisfile's on the desktop (OggDecoderVorbisfile.cpp) and stb_vorbis's in the browser
// (web/OggDecoderStbVorbis.cpp); the rest is shared (OggDecoder.cpp).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/AudioClip.h"

namespace platform {

class OggDecoder {
public:
    // Reads the stream's headers; `bytes` must outlive the decoder.
    explicit OggDecoder(const std::string& bytes);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False when the bytes are not a readable Vorbis stream.
    bool ok() const;
    int sampleRate() const;
    // The length the stream states, in frames; 0 when it states none.
    size_t statedFrames() const;
    // The most frames one read hands out.
    static constexpr size_t READ_FRAMES = 4096;

    // Decodes up to `maxFrames` frames into `out` (two samples a frame): the count, 0 at the end, or -1 when
    // the stream breaks. Mono is spread to both sides; of more channels the first two are kept.
    long read(int16_t* out, size_t maxFrames);
    // Decodes the rest of the stream into `clip`, publishing each piece, until the clip is full, the stream ends or
    // `stop` is set; then closes the clip. False when the stream broke: the clip keeps the frames before the break.
    bool decodeInto(AudioClip& clip, const std::atomic<bool>& stop);

    // The whole stream; none when the bytes are not a readable Vorbis stream or it breaks.
    static std::optional<DecodedSound> decode(const std::string& bytes);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace platform
