#pragma once
// The game's pictures as picbake baked them into a folder: <name>.json and one PNG per frame and scale.

#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// One frame drawn at one scale.
struct BakedBitmap {
    int scale = 1;     // pixels per design unit
    std::string file;  // beside the picture's JSON
    int width = 0;     // pixels
    int height = 0;
    double offsetX = 0;  // design units from the picture's origin to the top-left corner of the first pixel
    double offsetY = 0;
};

struct BakedFrame {
    PictureBounds bounds;  // what the frame draws, strokes included, in design units
    // By mark id ("point_nose"), in design units; marks outside the frame groups stand in every frame.
    std::map<std::string, MarkPosition> marks;
    BakedBitmap bitmaps[2];  // scale 1, scale 2

    // Throws std::invalid_argument for a scale other than 1 or 2.
    const BakedBitmap& bitmap(int scale) const;
};

struct BakedPicture {
    PictureBounds bounds;  // the union of the frames
    std::optional<int> loopFrame;  // the frame that holds loopFrameMarker
    std::vector<BakedFrame> frames;

    int frameCount() const { return static_cast<int>(frames.size()); }
};

class BakedPictureSource : public PictureSource {
public:
    explicit BakedPictureSource(std::string folder);

    std::optional<PictureBounds> bounds(const std::string& name) const override;
    int frameCount(const std::string& name) const override;
    std::optional<int> loopFrame(const std::string& name) const override;
    const std::map<std::string, MarkPosition>& marks(const std::string& name, int frame) const override;
    PictureBitmap bitmap(const std::string& name, int frame, int scale) const override;
    // Decodes the PNGs of the named pictures' frames on worker threads, in the order given and a few megabytes
    // ahead of the last one taken; the calls that ask for them then take the pixels, or the error, from there.
    // Names without a picture are left out.
    void decodeAhead(const std::vector<std::string>& names, int scale) override;
    void dropAhead() override;

    ~BakedPictureSource() override;

    // Null when the folder has no picture of that name. Read on first use and kept;
    // a picture whose JSON is there but broken throws std::runtime_error naming the file.
    const BakedPicture* picture(const std::string& name) const;

    // Premultiplied RGBA of one frame at scale 1 or 2, top row first, decoded from its PNG on every call
    // (the animation table uploads it and drops it). Throws std::out_of_range for an unknown picture or frame,
    // std::invalid_argument for another scale, std::runtime_error for a missing or broken PNG.
    std::vector<uint8_t> pixels(const std::string& name, int frame, int scale) const;

private:
    using FrameKey = std::tuple<std::string, int, int>;  // name, frame, scale
    struct Decode {
        std::string path;
        BakedBitmap bitmap;
        std::promise<std::vector<uint8_t>> pixels;
    };
    struct Ahead {
        size_t index;  // in decodes_
        std::future<std::vector<uint8_t>> pixels;
    };
    // Pixel bytes decoded beyond the last frame taken, at most: what waits to be uploaded stays small.
    static constexpr size_t LOOKAHEAD_BYTES = 4 << 20;

    // Throws std::out_of_range for an unknown picture or frame.
    const BakedFrame& frameOf(const std::string& name, int frame) const;
    // Thread-safe; throws std::runtime_error for a missing or broken PNG.
    static std::vector<uint8_t> decode(const std::string& path, const BakedBitmap& bitmap);
    void decodeWork();

    std::string folder_;
    // Written before the workers start and read by them; each worker takes the next entry.
    std::vector<std::unique_ptr<Decode>> decodes_;
    std::vector<size_t> bytesBefore_;  // pixel bytes of the entries before each, and of all at the end
    std::vector<std::thread> workers_;
    mutable std::map<FrameKey, Ahead> ahead_;
    mutable std::mutex decodeMutex_;  // guards the four below
    mutable std::condition_variable decodeWake_;
    size_t nextDecode_ = 0;
    mutable size_t taken_ = 0;  // one past the last entry taken
    bool stopDecoding_ = false;
    size_t waitingForRoom_ = 0;  // workers waiting for the lookahead to move
    mutable std::map<std::string, std::unique_ptr<BakedPicture>> pictures_;  // null: known to be missing
};

}  // namespace platform
