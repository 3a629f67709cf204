// The desktop's Ogg Vorbis decoder: vorbisfile over the bytes in memory.
#include "platform/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The read position in the caller's bytes, which are referenced and not copied. The offset stays
// between 0 and the size, which readMemory's subtraction relies on.
struct MemoryStream {
    const std::string& bytes;
    size_t offset = 0;
};

// Works like fread: counts whole items and leaves a partial one unread. With 10 bytes left, size 4
// and count 5 it copies 8 bytes and returns 2.
size_t readMemory(void* buffer, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (stream->bytes.size() - stream->offset) / size);
    std::memcpy(buffer, stream->bytes.data() + stream->offset, items * size);
    stream->offset += items * size;
    return items;
}

// Works like fseek, with SEEK_SET as the base 0. A target outside the bytes returns -1 and leaves
// the offset alone; the exact end is allowed.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream->offset);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(stream->bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes.size())) return -1;
    stream->offset = static_cast<size_t>(target);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->offset); }

}  // namespace

// Kept on the heap by stream_, so the addresses handed to vorbisfile stay valid as long as the
// decoder.
struct OggDecoder::Stream {
    explicit Stream(const std::string& bytes) : memory{bytes} {}
    MemoryStream memory;
    OggVorbis_File file{};
    bool open = false;
    int sampleRate = 0;
};

OggDecoder::OggDecoder(const std::string& bytes) : stream_(std::make_unique<Stream>(bytes)) {
    // No close callback, because the bytes belong to the caller. Seek and tell let vorbisfile find
    // the total length.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    stream_->open = ov_open_callbacks(&stream_->memory, &stream_->file, nullptr, 0, callbacks) == 0;
    if (!stream_->open) return;
    const vorbis_info* info = ov_info(&stream_->file, -1);
    if (info && info->channels >= 1 && info->rate > 0) stream_->sampleRate = static_cast<int>(info->rate);
}

// Tests open and not ok(): a stream that opened without a usable rate still has to be cleared.
OggDecoder::~OggDecoder() {
    if (stream_->open) ov_clear(&stream_->file);
}

bool OggDecoder::ok() const { return stream_->open && stream_->sampleRate > 0; }

int OggDecoder::sampleRate() const { return stream_->sampleRate; }

size_t OggDecoder::statedFrames() const {
    if (!ok()) return 0;
    const ogg_int64_t total = ov_pcm_total(&stream_->file, -1);
    // vorbisfile answers with a negative code when it cannot tell the length; that becomes 0 as
    // well.
    return total > 0 ? static_cast<size_t>(total) : 0;
}

// May return fewer frames than asked for before the end, so callers loop until 0.
long OggDecoder::read(int16_t* out, size_t maxFrames) {
    if (!ok()) return -1;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const int wanted = static_cast<int>(std::min(maxFrames, READ_FRAMES));
        const long frames = ov_read_float(&stream_->file, &pcm, wanted, &section);
        // A hole in the stream is skipped; anything else ends the decoding as a failure.
        if (frames == OV_HOLE) continue;
        if (frames <= 0) return frames == 0 ? 0 : -1;
        // Asked anew for each block, since chained streams can change their channel count from one
        // section to the next.
        const vorbis_info* info = ov_info(&stream_->file, section);
        if (!info || info->channels < 1) return -1;
        const float* left = pcm[0];
        const float* right = pcm[info->channels > 1 ? 1 : 0];
        for (long i = 0; i < frames; ++i) {
            out[2 * i] = DecodedSound::toSample(left[i]);
            out[2 * i + 1] = DecodedSound::toSample(right[i]);
        }
        return frames;
    }
}

}  // namespace platform
