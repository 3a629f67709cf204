#pragma once
// One frame of an animation: a GPU texture and the half of its logical size.

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace engine {

class MTexture {
public:
    // 0 once released; a released frame is not drawn.
    platform::TextureId t = 0;
    // Half the frame's logical width and height, in design units.
    double textureW = 0;
    double textureH = 0;
    // Every texel of the texture is fully covered, so drawing it at full opacity needs no blending.
    bool opaque = false;
    // The part of the texture a draw must cover, as fractions of its size (left, top, right, bottom): every
    // texel that is not fully clear, grown by the reach of linear filtering (past the texture's edge where
    // the ink reaches it, for wrapped sampling). Outside it every sample is clear and adds nothing under
    // premultiplied blending.
    float ink[4] = {0, 0, 1, 1};

    void init(platform::TextureId texture, double W, double H);
    // Level 0 of the texture, premultiplied RGBA of the texture's pixel size.
    void upload(platform::GpuDevice& gpu, const uint8_t* rgbaPremultiplied) const;
};

// The frames of one animation in frame order. Frame objects live as long as the program, so the table
// can refill them after a context loss while sprites and fonts keep pointing at them.
using FrameList = std::vector<MTexture*>;

}  // namespace engine
