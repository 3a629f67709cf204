// What the Ogg Vorbis decoder does the same over either library: a clip filled piece by piece, a whole sound.
#include "platform/OggDecoder.h"

namespace platform {

// Appends after the frames already published, so a partly filled clip continues where it stood. A
// set stop flag is seen only between reads.
bool OggDecoder::decodeInto(AudioClip& clip, const std::atomic<bool>& stop) {
    bool whole = true;
    for (size_t ready = clip.readyFrames(); ready < clip.capacity() && !stop.load(std::memory_order_relaxed);) {
        const long frames = read(clip.frameData(ready), clip.capacity() - ready);
        if (frames <= 0) {
            // A count of 0 is the normal end; a negative one means the stream broke.
            whole = frames == 0;
            break;
        }
        ready += static_cast<size_t>(frames);
        clip.publish(ready);
    }
    // Closed on every way out, also after a stop or a break.
    clip.close();
    return whole;
}

// Unlike decodeInto, a break here drops the frames already decoded.
std::optional<DecodedSound> OggDecoder::decode(const std::string& bytes) {
    OggDecoder decoder(bytes);
    if (!decoder.ok()) return std::nullopt;
    DecodedSound sound;
    sound.sampleRate = decoder.sampleRate();
    // Only a reservation: the loop reads to the real end whatever length was stated.
    sound.samples.reserve(2 * decoder.statedFrames());
    int16_t chunk[2 * READ_FRAMES];
    for (;;) {
        const long frames = decoder.read(chunk, READ_FRAMES);
        if (frames < 0) return std::nullopt;
        if (frames == 0) return sound;
        sound.samples.insert(sound.samples.end(), chunk, chunk + 2 * frames);
    }
}

}  // namespace platform
