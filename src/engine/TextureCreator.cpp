#include "engine/TextureCreator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "engine/Context.h"
#include "engine/MEngine.h"
#include "engine/system/Helpers.h"

namespace engine {

namespace {

constexpr std::string_view POINT_PREFIX = "point_";

// Every frame object ever made; a deque keeps their addresses while it grows.
std::deque<MTexture>& frameStore() {
    static std::deque<MTexture> store;
    return store;
}

int pixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

// Copies the baked frame into the texture's pixels so that texel 0, 0 shows (left, top) of the picture,
// both in pixels of the baked scale; what falls outside the captured `width` x `height` is cut off.
void place(const platform::PictureBitmap& baked, int scale, double left, double top, int width, int height,
           TextureCreator::BitmapData& texture) {
    if (baked.rgba.size() != static_cast<size_t>(baked.width) * static_cast<size_t>(baked.height) * 4)
        throw std::runtime_error("a baked frame's pixels do not match its size");
    const long dx = std::lround(baked.offsetX * scale - left);
    const long dy = std::lround(baked.offsetY * scale - top);
    const long from = std::max(0L, -dx);
    const long to = std::min<long>(baked.width, width - dx);
    if (from >= to) return;
    for (long row = 0; row < baked.height; ++row) {
        const long y = row + dy;
        if (y < 0 || y >= height) continue;
        const uint8_t* source = baked.rgba.data() + (static_cast<size_t>(row) * baked.width + from) * 4;
        uint8_t* target = texture.rgba.data() + (static_cast<size_t>(y) * texture.width + from + dx) * 4;
        std::memcpy(target, source, static_cast<size_t>(to - from) * 4);
    }
}

// Clear pixels of the power-of-two size that holds `width` x `height`.
TextureCreator::BitmapData clearTexture(int width, int height) {
    TextureCreator::BitmapData texture;
    texture.width = system::getNextPowerOfTwo(width);
    texture.height = system::getNextPowerOfTwo(height);
    texture.rgba.assign(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4, 0);
    return texture;
}

// Linear filtering reaches half a texel past a texel's edge; a sixteenth more allows for the GPU's rounding.
constexpr float INK_GROWTH = 0.5625f;

// Whether every texel is fully covered, and the rectangle outside which every sample is clear.
void measureInk(const TextureCreator::BitmapData& bitmap, MTexture& frame) {
    const auto width = static_cast<size_t>(bitmap.width);
    const auto height = static_cast<size_t>(bitmap.height);
    frame.opaque = width > 0 && height > 0;
    for (size_t alpha = 3; alpha < bitmap.rgba.size() && frame.opaque; alpha += 4)
        frame.opaque = bitmap.rgba[alpha] == 255;
    // Each row is read from both ends up to its first coloured texel, so a picture costs its clear margins.
    const auto clear = [&](size_t row, size_t column) {
        uint32_t texel = 0;
        std::memcpy(&texel, bitmap.rgba.data() + (row * width + column) * 4, 4);
        return texel == 0;
    };
    size_t left = width, right = 0, top = height, bottom = 0;
    for (size_t row = 0; row < height; ++row) {
        size_t first = 0;
        while (first < width && clear(row, first)) ++first;
        if (first == width) continue;
        size_t last = width;
        while (clear(row, last - 1)) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        bottom = row + 1;
    }
    if (left >= right) {
        // Nothing to show: the draw covers no pixel.
        std::fill(std::begin(frame.ink), std::end(frame.ink), 0.0f);
        return;
    }
    frame.ink[0] = (static_cast<float>(left) - INK_GROWTH) / static_cast<float>(width);
    frame.ink[1] = (static_cast<float>(top) - INK_GROWTH) / static_cast<float>(height);
    frame.ink[2] = (static_cast<float>(right) + INK_GROWTH) / static_cast<float>(width);
    frame.ink[3] = (static_cast<float>(bottom) + INK_GROWTH) / static_cast<float>(height);
}

}  // namespace

std::optional<FrameList> TextureCreator::getTextureSetFromVectorMovie(const FrameList* frames,
                                                                      const reest::Picture* picture,
                                                                      const system::Rect& rect) {
    pointsSet.clear();
    if (!picture || !MEngine::hasHost()) return std::nullopt;
    const platform::PictureSource& source = MEngine::host().pictures();
    const int count = source.frameCount(picture->name);
    if (count <= 0) return std::nullopt;

    FrameList list = frames ? *frames : FrameList(static_cast<size_t>(count), nullptr);
    const std::optional<int> loopFrame = source.loopFrame(picture->name);
    size_t k = 0;
    PointMap points;
    for (int f = 0; f < count; ++f) {
        if (loopFrame == f) continue;
        if (k == list.size()) list.push_back(nullptr);
        points.clear();
        list[k] = getTextureFromVectorPic(list[k], *picture, f, rect, points);
        if (!points.empty()) {
            if (pointsSet.empty()) pointsSet.resize(static_cast<size_t>(count));
            pointsSet[k] = points;
        }
        ++k;
    }
    list.resize(k);
    return list;
}

MTexture* TextureCreator::getTextureFromVectorPic(MTexture* frame, const reest::Picture& picture, int pictureFrame,
                                                  const system::Rect& rect, PointMap& points) {
    const platform::PictureSource& source = MEngine::host().pictures();
    system::Rect area = rect;
    int scale = 1;
    if (std::max(MEngine::sizeMultiplierX, MEngine::sizeMultiplierY) >= HDsize) {
        scale = 2;
        area = {rect.x * 2, rect.y * 2, rect.width * 2, rect.height * 2};
    }
    textureSizing = scale;

    for (const auto& [id, mark] : source.marks(picture.name, pictureFrame)) {
        if (!id.starts_with(POINT_PREFIX)) continue;
        points[id.substr(POINT_PREFIX.size())] = {mark.x - (area.x + area.width / 2) / textureSizing,
                                                  mark.y - (area.y + area.height / 2) / textureSizing};
    }

    // The baked pixels go straight into the texture's: one copy between the decoder and the GPU.
    const int width = pixels(area.width), height = pixels(area.height);
    BitmapData texture = clearTexture(width, height);
    place(source.bitmap(picture.name, pictureFrame, scale), scale, area.x, area.y, width, height, texture);
    return upload(frame, texture);
}

MTexture* TextureCreator::fromBitmapData(MTexture* frame, const BitmapData& bitmap) {
    if (bitmap.width < 0 || bitmap.height < 0 ||
        bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4)
        throw std::invalid_argument("a bitmap's pixels do not match its size");
    if (bitmap.width == system::getNextPowerOfTwo(bitmap.width) &&
        bitmap.height == system::getNextPowerOfTwo(bitmap.height))
        return upload(frame, bitmap);
    BitmapData texture = clearTexture(bitmap.width, bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(texture.rgba.data() + static_cast<size_t>(row) * texture.width * 4,
                    bitmap.rgba.data() + static_cast<size_t>(row) * bitmap.width * 4,
                    static_cast<size_t>(bitmap.width) * 4);
    }
    return upload(frame, texture);
}

MTexture* TextureCreator::upload(MTexture* frame, const BitmapData& texture) {
    if (frame) disposeTexture(*frame);
    else frame = &frameStore().emplace_back();

    platform::GpuDevice* gpu = Context::context;
    if (!gpu || gpu->isLost()) throw std::runtime_error("context missing");
    frame->init(gpu->createTexture(texture.width, texture.height), static_cast<double>(texture.width) / textureSizing,
                static_cast<double>(texture.height) / textureSizing);
    frame->upload(*gpu, texture.rgba.data());
    measureInk(texture, *frame);
    return frame;
}

void TextureCreator::disposeTexture(MTexture& frame) {
    if (frame.t && Context::context) {
        try {
            Context::context->deleteTexture(frame.t);
        } catch (const std::exception&) {
            // A texture that cannot be released is gone with its context anyway.
        }
    }
    frame.t = 0;
}

void TextureCreator::disposeTexture(const FrameList& frames) {
    for (MTexture* frame : frames)
        if (frame) disposeTexture(*frame);
}

}  // namespace engine
