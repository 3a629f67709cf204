#pragma once
// Turns the frames of the game's pictures into GPU textures of power-of-two size, each holding the
// registry rectangle of its frame with the rectangle's top-left corner at texel 0, 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/MTexture.h"
#include "engine/reest/GreestRecord.h"
#include "engine/system/Point.h"
#include "engine/system/Rect.h"

namespace engine {

class TextureCreator {
public:
    // Premultiplied RGBA, top row first.
    struct BitmapData {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };
    // Named points ("nose" for the mark "point_nose") of one frame, relative to the centre of the captured area.
    using PointMap = std::map<std::string, system::Point>;
    // Per frame; an empty map where a frame has no points, an empty list where no frame has any.
    using FramePoints = std::vector<PointMap>;

    // The screen scale factor from which pictures are drawn at double size.
    static constexpr double HDsize = 1.75;
    // Texture pixels per design unit of the last built frame: 1, or 2 at double size.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        int textureSizing = 1;
        FramePoints pointsSet;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline int& textureSizing = classState.textureSizing;
    // The points of the last built set.
    static inline FramePoints& pointsSet = classState.pointsSet;

    // The frames of a picture, reusing the frame objects of `frames`; frames with the loop marker are left out.
    // None without a picture.
    static std::optional<FrameList> getTextureSetFromVectorMovie(const FrameList* frames, const reest::Picture* picture,
                                                                 const system::Rect& rect);
    // One frame of the picture into `frame` (a new one when null); its points go to `points`.
    static MTexture* getTextureFromVectorPic(MTexture* frame, const reest::Picture& picture, int pictureFrame,
                                             const system::Rect& rect, PointMap& points);
    // Makes or refills a frame; the bitmap goes to the top-left corner of the power-of-two texture.
    // Throws "context missing" without a GPU context.
    static MTexture* fromBitmapData(MTexture* frame, const BitmapData& bitmap);
    // Releases the GPU texture; release errors are ignored.
    static void disposeTexture(MTexture& frame);
    static void disposeTexture(const FrameList& frames);

private:
    // Makes or refills a frame from pixels of power-of-two size.
    static MTexture* upload(MTexture* frame, const BitmapData& texture);
};

inline TextureCreator::State TextureCreator::classState;

}  // namespace engine
