#include "engine/MFillSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/MEngine.h"

namespace engine {

namespace {

// Shared by every draw, so drawing allocates nothing.
float block[16];

void advance(double& shift, double speed) {
    shift += speed;
    if (shift >= 1) shift -= 1;
    else if (shift < 0) shift += 1;
}

// Most repetitions across a quad for which the drawn part is worked out; more draw the whole quad.
constexpr double MOST_REPETITIONS = 8;

// One axis of the quad: the texture coordinate runs from `shift` to `shift` + `repeat`, sampled with
// wrapping, and the ink lies from ink0 to ink1 in every repetition (beyond 0 or 1 where it wraps round).
// No pixel centre lies within `gapStart` of the quad's first edge or `gapEnd` of its last, in texture units.
struct Axis {
    float ink0, ink1;
    double shift, repeat, gapStart, gapEnd;
};

// The part of the quad along one axis (start, length, as fractions of it) outside which every sample is
// clear: the hull of the ink of the repetitions that a pixel centre can reach.
void partAlong(const Axis& a, float* part) {
    part[0] = 0;
    part[2] = 1;
    if (a.ink1 <= a.ink0) {
        part[2] = 0;
        return;
    }
    if (a.ink1 - a.ink0 >= 1 || !(a.repeat > 0 && a.repeat <= MOST_REPETITIONS)) return;
    const double from = a.shift, to = a.shift + a.repeat;
    const double reachFrom = from + a.gapStart, reachTo = to - a.gapEnd;
    double low = to, high = from;
    for (double k = std::floor(from - a.ink1); k <= std::ceil(to - a.ink0); ++k) {
        if (k + a.ink1 < reachFrom || k + a.ink0 > reachTo) continue;
        low = std::min(low, std::max(from, k + a.ink0));
        high = std::max(high, std::min(to, k + a.ink1));
    }
    if (low >= high) {
        part[2] = 0;
        return;
    }
    part[0] = static_cast<float>((low - from) / a.repeat);
    part[2] = static_cast<float>((high - low) / a.repeat);
}

// Pixel centres lie at half pixels, and none outside the screen's `screen` pixels is drawn. For an edge at
// `edge` pixels, the distance to the first centre drawn after it (or before it, for a last edge), less a
// little for the GPU's rounding.
double centreGap(double edge, bool last, double screen) {
    constexpr double ROUNDING = 0.01;
    if (last) return std::max(0.0, edge - std::min(std::floor(edge - 0.5) + 0.5, screen - 0.5) - ROUNDING);
    return std::max(0.0, std::max(std::ceil(edge - 0.5) + 0.5, 0.5) - edge - ROUNDING);
}

}  // namespace

void MFillSprite::newPreConstruction() {
    MSprite::newPreConstruction();
    x_repeat = 2;
    y_repeat = 1;
    x_shift = y_shift = 0;
    x_shift_speed = 0.002;
    y_shift_speed = 0;
}

void MFillSprite::updateInner() {
    MSprite::updateInner();
    advance(x_shift, x_shift_speed);
    advance(y_shift, y_shift_speed);
}

void MFillSprite::drawnPart(float* part) const {
    if (!currentPic) {
        part[0] = part[1] = part[2] = part[3] = 0;
        return;
    }
    const float* ink = currentPic->ink;
    Axis x{ink[0], ink[2], x_shift, x_repeat, 0, 0};
    Axis y{ink[1], ink[3], y_shift, y_repeat, 0, 0};
    // Unturned, the quad's edges lie along the pixel rows and columns: how close the first and last pixel
    // centres drawn come to them is known, and a sliver of ink wrapped round past an edge may be out of reach.
    const double width = 2 * w_Global * cos_Global * MEngine::sizeMultiplierX;
    const double height = 2 * h_Global * cos_Global * MEngine::sizeMultiplierY;
    if (sin_Global == 0 && width > 0 && height > 0) {
        const double left = (x_Global - w_Global * cos_Global) * MEngine::sizeMultiplierX;
        const double top = (y_Global - h_Global * cos_Global) * MEngine::sizeMultiplierY;
        const double screenW = MEngine::W * MEngine::sizeMultiplierX, screenH = MEngine::H * MEngine::sizeMultiplierY;
        x.gapStart = centreGap(left, false, screenW) * x_repeat / width;
        x.gapEnd = centreGap(left + width, true, screenW) * x_repeat / width;
        y.gapStart = centreGap(top, false, screenH) * y_repeat / height;
        y.gapEnd = centreGap(top + height, true, screenH) * y_repeat / height;
    }
    partAlong(x, part);
    partAlong(y, part + 1);
}

void MFillSprite::setFillSpriteProgramm() { Context::setProgramm(Context::D_FILL_PROGRAMM); }

void MFillSprite::render() {
    if (outOfScreen() || !currentPic || !currentPic->t || !Context::context) return;
    if (Context::currentPROGRAMM != Context::D_FILL_PROGRAMM) setFillSpriteProgramm();
    if (Context::currentVB != Context::D_SPRITE_BUFFER) Context::set2dBuffers();

    block[0] = static_cast<float>(x_Global);
    block[1] = static_cast<float>(y_Global);
    block[2] = static_cast<float>(w_Global);
    block[3] = static_cast<float>(h_Global);
    block[4] = static_cast<float>(sin_Global);
    block[5] = static_cast<float>(cos_Global);
    block[6] = static_cast<float>(alpha_Global);
    drawnPart(block + 8);
    block[12] = static_cast<float>(x_shift);
    block[13] = static_cast<float>(y_shift);
    block[14] = static_cast<float>(x_repeat);
    block[15] = static_cast<float>(y_repeat);
    Context::setVertexConstants(block, 4);
    Context::context->bindTexture(0, currentPic->t, true, Context::LINEAR_FILTERING);
    // An opaque picture at full opacity hides what lies below it: drawn without blending the picture is the
    // same, and the rasteriser reads no target pixels (a fill is often the whole-screen background).
    const bool opaque = currentPic->opaque && alpha_Global >= 1;
    if (opaque) Context::context->setBlend(platform::BlendFactor::One, platform::BlendFactor::Zero);
    Context::context->drawTriangles(Context::spriteIndexBuffer, 0, 2);
    if (opaque) Context::context->setBlend(platform::BlendFactor::One, platform::BlendFactor::OneMinusSrcAlpha);
}

void MFillSprite::describe(system::ClassBuilder<MFillSprite>& b) {
    using T = MFillSprite;
    b.field("x_repeat", &T::x_repeat)
        .field("y_repeat", &T::y_repeat)
        .field("x_shift", &T::x_shift)
        .field("y_shift", &T::y_shift)
        .field("x_shift_speed", &T::x_shift_speed)
        .field("y_shift_speed", &T::y_shift_speed);
}

}  // namespace engine
