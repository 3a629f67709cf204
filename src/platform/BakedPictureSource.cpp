/*
 * Loads baked pictures, each described by a JSON file that names one PNG per frame and scale.
 * Lookups go through picture(), which parses a description on first request and keeps it. Pixels
 * are decoded on the calling thread or, after decodeAhead, by workers that hand them over through
 * futures keyed by name, frame and scale. Caller and workers share the decode cursor and taken_
 * under decodeMutex_, which bounds how far the workers run ahead. The maps are used without that
 * lock, so the lookups belong on one thread.
 */
#include "platform/BakedPictureSource.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/FileIo.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace platform {

namespace {

constexpr int FORMAT_VERSION = 1;

// Names and file names stay inside the folder.
bool isPlainName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the searched set; without it the string would end
    // after the backslash.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name != "." &&
           name != "..";
}

PictureBounds readBounds(const nlohmann::json& j) {
    return {j.at("x").get<double>(), j.at("y").get<double>(), j.at("width").get<double>(),
            j.at("height").get<double>()};
}

BakedBitmap readBitmap(const nlohmann::json& j) {
    BakedBitmap bitmap;
    bitmap.scale = j.at("scale").get<int>();
    bitmap.file = j.at("file").get<std::string>();
    bitmap.width = j.at("width").get<int>();
    bitmap.height = j.at("height").get<int>();
    bitmap.offsetX = j.at("offsetX").get<double>();
    bitmap.offsetY = j.at("offsetY").get<double>();
    if (!isPlainName(bitmap.file)) throw std::runtime_error("bitmap file \"" + bitmap.file + "\" is not a plain name");
    // Later code casts these sizes to size_t to count bytes, where a negative one would turn huge.
    if (bitmap.width <= 0 || bitmap.height <= 0) throw std::runtime_error("bitmap " + bitmap.file + " has no pixels");
    return bitmap;
}

BakedFrame readFrame(const nlohmann::json& j) {
    BakedFrame frame;
    frame.bounds = readBounds(j.at("bounds"));
    for (const auto& [id, position] : j.at("marks").items()) {
        frame.marks[id] = {position.at("x").get<double>(), position.at("y").get<double>()};
    }
    const nlohmann::json& bitmaps = j.at("bitmaps");
    // Entries may come in any order, scale 1 into slot 0 and scale 2 into slot 1, and a repeated
    // scale replaces the earlier entry. Both slots must be filled, because bitmap() returns a slot
    // without knowing whether it was read.
    bool seen[2] = {false, false};
    for (const nlohmann::json& entry : bitmaps) {
        BakedBitmap bitmap = readBitmap(entry);
        if (bitmap.scale != 1 && bitmap.scale != 2) {
            throw std::runtime_error("bitmap " + bitmap.file + " has scale " + std::to_string(bitmap.scale));
        }
        seen[bitmap.scale - 1] = true;
        frame.bitmaps[bitmap.scale - 1] = std::move(bitmap);
    }
    if (!seen[0] || !seen[1]) throw std::runtime_error("a frame lacks its bitmap at scale 1 or 2");
    return frame;
}

BakedPicture readPicture(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    // Checked before the other keys, so a different format is reported as such and not as a
    // missing key.
    if (j.at("version").get<int>() != FORMAT_VERSION) {
        throw std::runtime_error("format version " + j.at("version").dump() + " is not " +
                                 std::to_string(FORMAT_VERSION));
    }
    BakedPicture picture;
    picture.bounds = readBounds(j.at("bounds"));
    for (const nlohmann::json& frame : j.at("frames")) picture.frames.push_back(readFrame(frame));
    if (picture.frames.empty() || j.at("frameCount").get<int>() != picture.frameCount()) {
        throw std::runtime_error("frameCount does not match the frames");
    }
    const nlohmann::json& loop = j.at("loopFrame");
    if (!loop.is_null()) {
        int index = loop.get<int>();
        // Frames count from 0: with 10 frames, 9 is accepted and 10 refused. A null loopFrame
        // leaves the picture without one.
        if (index < 0 || index >= picture.frameCount()) throw std::runtime_error("loopFrame is not a frame");
        picture.loopFrame = index;
    }
    return picture;
}

}  // namespace

const BakedBitmap& BakedFrame::bitmap(int scale) const {
    if (scale != 1 && scale != 2) throw std::invalid_argument("pictures are baked at scale 1 and 2 only");
    return bitmaps[scale - 1];
}

BakedPictureSource::BakedPictureSource(std::string folder) : folder_(std::move(folder)) {}

std::optional<PictureBounds> BakedPictureSource::bounds(const std::string& name) const {
    const BakedPicture* found = picture(name);
    if (!found) return std::nullopt;
    return found->bounds;
}

// A name without a file is kept as null, so asking again does not touch the disk. A broken file
// throws before anything is stored, so each request reads and reports it again. The pictures live
// behind unique_ptr, so returned pointers survive later insertions.
const BakedPicture* BakedPictureSource::picture(const std::string& name) const {
    auto known = pictures_.find(name);
    if (known != pictures_.end()) return known->second.get();

    std::unique_ptr<BakedPicture> loaded;
    const std::string path = folder_ + "/" + name + ".json";
    std::error_code error;
    // With the error code, a check that fails counts as no file instead of throwing.
    if (isPlainName(name) && std::filesystem::exists(path, error)) {
        std::string text;
        if (!readWholeFile(path, text)) throw std::runtime_error(path + ": cannot be read");
        try {
            loaded = std::make_unique<BakedPicture>(readPicture(text));
        } catch (const std::exception& broken) {
            throw std::runtime_error(path + ": " + broken.what());
        }
    }
    return pictures_.emplace(name, std::move(loaded)).first->second.get();
}

int BakedPictureSource::frameCount(const std::string& name) const {
    const BakedPicture* found = picture(name);
    return found ? found->frameCount() : 0;
}

std::optional<int> BakedPictureSource::loopFrame(const std::string& name) const {
    const BakedPicture* found = picture(name);
    return found ? found->loopFrame : std::nullopt;
}

const BakedFrame& BakedPictureSource::frameOf(const std::string& name, int frame) const {
    const BakedPicture* found = picture(name);
    if (!found) throw std::out_of_range("no baked picture \"" + name + "\"");
    if (frame < 0 || frame >= found->frameCount()) {
        throw std::out_of_range("picture \"" + name + "\" has no frame " + std::to_string(frame));
    }
    return found->frames[static_cast<size_t>(frame)];
}

const std::map<std::string, MarkPosition>& BakedPictureSource::marks(const std::string& name, int frame) const {
    return frameOf(name, frame).marks;
}

PictureBitmap BakedPictureSource::bitmap(const std::string& name, int frame, int scale) const {
    const BakedBitmap& baked = frameOf(name, frame).bitmap(scale);
    PictureBitmap result;
    result.width = baked.width;
    result.height = baked.height;
    result.offsetX = baked.offsetX;
    result.offsetY = baked.offsetY;
    result.rgba = pixels(name, frame, scale);
    return result;
}

// A picture decoded ahead serves one request: its entry is removed here, and asking for the same
// frame again decodes it on the calling thread.
std::vector<uint8_t> BakedPictureSource::pixels(const std::string& name, int frame, int scale) const {
    const BakedBitmap& bitmap = frameOf(name, frame).bitmap(scale);
    auto ready = ahead_.find({name, frame, scale});
    if (ready != ahead_.end()) {
        std::future<std::vector<uint8_t>> pixels = std::move(ready->second.pixels);
        bool waiting = false;
        {
            std::lock_guard lock(decodeMutex_);
            // One past the highest index taken, not a count: taking index 5 first gives 6, so
            // skipped frames no longer use up the lookahead. It must be raised before get() below,
            // or the caller could wait for a frame that no worker may start yet.
            taken_ = std::max(taken_, ready->second.index + 1);
            waiting = waitingForRoom_ > 0;
        }
        // A wake-up is a system call that interrupts the worker's core: only when one waits for room.
        if (waiting) decodeWake_.notify_one();
        // The future was moved out above, so the entry can go first; if get() rethrows a worker's
        // error, no spent entry stays behind.
        ahead_.erase(ready);
        return pixels.get();
    }
    return decode(folder_ + "/" + bitmap.file, bitmap);
}

std::vector<uint8_t> BakedPictureSource::decode(const std::string& path, const BakedBitmap& bitmap) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) throw std::runtime_error(path + ": cannot be read");
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so a 3 x 2 picture always gives 24 bytes.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) throw std::runtime_error(path + ": " + stbi_failure_reason());
    std::vector<uint8_t> rgba(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    if (width != bitmap.width || height != bitmap.height) {
        throw std::runtime_error(path + ": " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels where the JSON says " + std::to_string(bitmap.width) + " x " +
                                 std::to_string(bitmap.height));
    }
    return rgba;
}

void BakedPictureSource::decodeAhead(const std::vector<std::string>& names, int scale) {
    // Joins the previous workers, so the lists below can be rebuilt without the lock.
    dropAhead();
#ifdef __EMSCRIPTEN__
    // A page without threads decodes each frame when it is asked for.
    (void)names;
    return;
#endif
    if (scale != 1 && scale != 2) return;
    // Running totals, one element longer than decodes_: bitmaps of 10 x 10 and 20 x 10 pixels give
    // 0, 400, 1200.
    bytesBefore_.assign(1, 0);
    for (const std::string& name : names) {
        const BakedPicture* found = nullptr;
        try {
            found = picture(name);
        } catch (const std::exception&) {
            continue;  // the call that asks for it reports the broken file
        }
        if (!found) continue;
        for (int frame = 0; frame < found->frameCount(); ++frame) {
            FrameKey key{name, frame, scale};
            // A name listed twice is decoded once.
            if (ahead_.contains(key)) continue;
            auto entry = std::make_unique<Decode>();
            entry->bitmap = found->frames[static_cast<size_t>(frame)].bitmap(scale);
            entry->path = folder_ + "/" + entry->bitmap.file;
            // decodes_.size() is the index this entry is about to get, so this comes before the
            // push_back.
            ahead_.emplace(std::move(key), Ahead{decodes_.size(), entry->pixels.get_future()});
            bytesBefore_.push_back(bytesBefore_.back() + static_cast<size_t>(entry->bitmap.width) *
                                                             static_cast<size_t>(entry->bitmap.height) * 4);
            decodes_.push_back(std::move(entry));
        }
    }
    // Uploads stay on the calling thread; a few decoders keep ahead of it.
    const size_t count = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), decodes_.size()});
    // Started last, since the workers read decodes_ and bytesBefore_ while these no longer change.
    // An empty batch starts none.
    for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { decodeWork(); });
}

void BakedPictureSource::decodeWork() {
    for (;;) {
        size_t i = 0;
        {
            std::unique_lock lock(decodeMutex_);
            const auto ready = [this] {
                // Measures the bytes claimed but not yet passed by the caller. With totals 0, 400,
                // 1200 and nextDecode_ 1, taken_ 0 gives 400; taken_ 2 is cut to 1 and gives 0,
                // where the unsigned difference would otherwise wrap. The next frame's own size is
                // not counted, so the limit can be overshot.
                return stopDecoding_ || nextDecode_ >= decodes_.size() ||
                       bytesBefore_[nextDecode_] - bytesBefore_[std::min(taken_, nextDecode_)] < LOOKAHEAD_BYTES;
            };
            if (!ready()) {
                ++waitingForRoom_;
                decodeWake_.wait(lock, ready);
                --waitingForRoom_;
            }
            // The wait also ends when stopping or out of work, so both are tested again before
            // claiming an index.
            if (stopDecoding_ || nextDecode_ >= decodes_.size()) return;
            i = nextDecode_++;
            // Room left for more: the next waiting worker takes it.
            if (waitingForRoom_ > 0 && ready()) decodeWake_.notify_one();
        }
        // Decoding runs outside the lock; the claimed index belongs to this worker alone.
        Decode& entry = *decodes_[i];
        try {
            entry.pixels.set_value(decode(entry.path, entry.bitmap));
        } catch (...) {
            // The error travels through the future and is thrown in pixels(); leaving the thread
            // function, it would end the program.
            entry.pixels.set_exception(std::current_exception());
        }
    }
}

void BakedPictureSource::dropAhead() {
    {
        std::lock_guard lock(decodeMutex_);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up that follows.
        stopDecoding_ = true;  // what no worker has started stays undone
    }
    decodeWake_.notify_all();
    // Waits for decodes in progress, because the workers still use entries of decodes_, cleared
    // below.
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    ahead_.clear();
    decodes_.clear();
    bytesBefore_.clear();
    nextDecode_ = 0;
    taken_ = 0;
    stopDecoding_ = false;
}

// Destroying a thread that is still joinable would terminate the program.
BakedPictureSource::~BakedPictureSource() { dropAhead(); }

}  // namespace platform
