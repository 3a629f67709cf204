#include "platform/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

struct MemoryStream {
    const std::string& bytes;
    size_t offset = 0;
};

size_t readMemory(void* buffer, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (stream->bytes.size() - stream->offset) / size);
    std::memcpy(buffer, stream->bytes.data() + stream->offset, items * size);
    stream->offset += items * size;
    return items;
}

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

std::optional<DecodedSound> OggDecoder::decode(const std::string& bytes) {
    MemoryStream stream{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return std::nullopt;

    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound;
    sound.sampleRate = info ? static_cast<int>(info->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) sound.samples.reserve(2 * static_cast<size_t>(total));

    bool broken = !info || info->channels < 1 || sound.sampleRate <= 0;
    int section = 0;
    while (!broken) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            // A hole in the stream is skipped; anything else ends the decoding as a failure.
            if (frames == OV_HOLE) continue;
            broken = true;
            break;
        }
        const vorbis_info* current = ov_info(&file, section);
        const int channels = current ? current->channels : 0;
        if (channels < 1) {
            broken = true;
            break;
        }
        for (long i = 0; i < frames; ++i) sound.push(pcm[0][i], pcm[channels > 1 ? 1 : 0][i]);
    }
    ov_clear(&file);
    if (broken) return std::nullopt;
    return sound;
}

}  // namespace platform
