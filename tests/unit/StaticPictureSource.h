/*
 * Keeps whole pictures in a map by name; set fills it and the overrides of PictureSource answer
 * from it. Questions about a picture as a whole accept an unknown name and give an empty or zero
 * answer. Questions about one frame go through frameOf, which throws instead.
 */
#pragma once
// Pictures held in memory, for tests that need pictures of given sizes, frames and marks.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class StaticPictureSource : public PictureSource {
public:
    struct Frame {
        std::map<std::string, MarkPosition> marks;
        PictureBitmap bitmaps[2];  // scale 1, scale 2
    };
    struct Picture {
        PictureBounds bounds;
        std::vector<Frame> frames;
        std::optional<int> loopFrame;
    };

    // A picture with bounds and no frames.
    void set(const std::string& name, const PictureBounds& bounds) { pictures_[name] = Picture{bounds, {}, {}}; }
    // A second call with the same name replaces the whole picture, frames and loop frame included.
    void set(const std::string& name, Picture picture) { pictures_[name] = std::move(picture); }

    // A w x h unit frame filled with one premultiplied colour at both scales, its top-left pixel at the offset.
    static Frame solidFrame(int w, int h, double offsetX, double offsetY, const uint8_t (&rgba)[4]) {
        // The pixel size grows with the scale but the offset does not: 64 x 32 units give bitmaps
        // of 64 x 32 and 128 x 64 pixels, both with the same offsetX and offsetY.
        Frame frame;
        for (int scale = 1; scale <= 2; ++scale) {
            PictureBitmap& bitmap = frame.bitmaps[scale - 1];
            bitmap.width = w * scale;
            bitmap.height = h * scale;
            bitmap.offsetX = offsetX;
            bitmap.offsetY = offsetY;
            for (int i = 0; i < bitmap.width * bitmap.height; ++i)
                bitmap.rgba.insert(bitmap.rgba.end(), rgba, rgba + 4);
        }
        return frame;
    }

    std::optional<PictureBounds> bounds(const std::string& name) const override {
        auto it = pictures_.find(name);
        if (it == pictures_.end()) return std::nullopt;
        return it->second.bounds;
    }
    // An unknown name and a picture without frames both give 0; bounds tells them apart.
    int frameCount(const std::string& name) const override {
        auto it = pictures_.find(name);
        return it == pictures_.end() ? 0 : static_cast<int>(it->second.frames.size());
    }
    std::optional<int> loopFrame(const std::string& name) const override {
        auto it = pictures_.find(name);
        return it == pictures_.end() ? std::nullopt : it->second.loopFrame;
    }
    // The reference points into the stored picture, so it must not be used after set replaces that
    // name.
    const std::map<std::string, MarkPosition>& marks(const std::string& name, int frame) const override {
        return frameOf(name, frame).marks;
    }
    // The scale is checked before the name, and it has to be, as scale - 1 indexes an array of
    // two.
    PictureBitmap bitmap(const std::string& name, int frame, int scale) const override {
        if (scale != 1 && scale != 2) throw std::invalid_argument("scale 1 or 2");
        return frameOf(name, frame).bitmaps[scale - 1];
    }

private:
    // The test for a negative frame comes before the cast to size_t, which would turn -1 into a
    // huge index.
    const Frame& frameOf(const std::string& name, int frame) const {
        auto it = pictures_.find(name);
        if (it == pictures_.end() || frame < 0 || frame >= static_cast<int>(it->second.frames.size()))
            throw std::out_of_range("no frame " + std::to_string(frame) + " of " + name);
        return it->second.frames[static_cast<size_t>(frame)];
    }

    std::map<std::string, Picture> pictures_;
};

}  // namespace platform
