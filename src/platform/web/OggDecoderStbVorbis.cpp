// The browser build's Ogg Vorbis decoder: stb_vorbis over the bytes in memory, with the results of the
// desktop's vorbisfile decoder.
#include "platform/OggDecoder.h"

#include <algorithm>
#include <climits>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform {

struct OggDecoder::Stream {
    stb_vorbis* vorbis = nullptr;
    int sampleRate = 0;
    int channels = 0;
    // The packet decoded last and how much of it was handed out: a read asking for fewer frames than a
    // packet holds leaves the rest to the next read.
    float** packet = nullptr;
    int packetChannels = 0;
    int packetFrames = 0;
    int packetTaken = 0;
};

OggDecoder::OggDecoder(const std::string& bytes) : stream_(std::make_unique<Stream>()) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return;
    int error = 0;
    stream_->vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &error, nullptr);
    if (!stream_->vorbis) return;
    const stb_vorbis_info info = stb_vorbis_get_info(stream_->vorbis);
    if (info.channels >= 1 && info.sample_rate > 0) {
        stream_->sampleRate = static_cast<int>(info.sample_rate);
        stream_->channels = info.channels;
    }
}

OggDecoder::~OggDecoder() {
    if (stream_->vorbis) stb_vorbis_close(stream_->vorbis);
}

bool OggDecoder::ok() const { return stream_->vorbis && stream_->sampleRate > 0; }

int OggDecoder::sampleRate() const { return stream_->sampleRate; }

size_t OggDecoder::statedFrames() const {
    if (!ok()) return 0;
    return stb_vorbis_stream_length_in_samples(stream_->vorbis);
}

long OggDecoder::read(int16_t* out, size_t maxFrames) {
    if (!ok()) return -1;
    Stream& stream = *stream_;
    if (stream.packetTaken >= stream.packetFrames) {
        stream.packetFrames = stb_vorbis_get_frame_float(stream.vorbis, &stream.packetChannels, &stream.packet);
        stream.packetTaken = 0;
        if (stream.packetFrames == 0) {
            // stb_vorbis tells a broken stream from its end only by the error it keeps.
            const int error = stb_vorbis_get_error(stream.vorbis);
            return error == VORBIS__no_error || error == VORBIS_need_more_data ? 0 : -1;
        }
        if (stream.packetChannels < 1) return -1;
    }
    const int count = static_cast<int>(
        std::min<size_t>({maxFrames, READ_FRAMES, static_cast<size_t>(stream.packetFrames - stream.packetTaken)}));
    const float* left = stream.packet[0] + stream.packetTaken;
    const float* right = stream.packet[stream.packetChannels > 1 ? 1 : 0] + stream.packetTaken;
    for (int i = 0; i < count; ++i) {
        out[2 * i] = DecodedSound::toSample(left[i]);
        out[2 * i + 1] = DecodedSound::toSample(right[i]);
    }
    stream.packetTaken += count;
    return count;
}

}  // namespace platform
