#include "engine/MFillSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"

namespace engine {

namespace {

// Shared by every draw, so drawing allocates nothing.
float block[16];

void advance(double& shift, double speed) {
    shift += speed;
    if (shift >= 1) shift -= 1;
    else if (shift < 0) shift += 1;
}

// The part of the quad along one axis (start, length, as fractions of it) outside which the repeated
// picture shows only clear texels: the texture coordinate runs from shift to shift + repeat, and the ink
// lies from ink0 to ink1 in every repetition. Ink that reaches an edge of the texture wraps round under
// linear filtering, and a repetition or more shows every part, so those keep the whole quad.
void drawnPart(float ink0, float ink1, double shift, double repeat, float* part) {
    part[0] = 0;
    part[2] = 1;
    if (ink1 <= ink0) {
        part[2] = 0;
        return;
    }
    if (ink0 <= 0 || ink1 >= 1 || !(repeat > 0 && repeat < 1)) return;
    const double from = shift, to = shift + repeat;
    const double period = std::floor(from);
    double low = to, high = from;
    for (double k = period; k <= period + 1; ++k) {
        const double start = std::max(from, k + ink0), end = std::min(to, k + ink1);
        if (start >= end) continue;
        low = std::min(low, start);
        high = std::max(high, end);
    }
    if (low >= high) {
        part[2] = 0;
        return;
    }
    part[0] = static_cast<float>((low - from) / repeat);
    part[2] = static_cast<float>((high - low) / repeat);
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
    drawnPart(currentPic->ink[0], currentPic->ink[2], x_shift, x_repeat, block + 8);
    drawnPart(currentPic->ink[1], currentPic->ink[3], y_shift, y_repeat, block + 9);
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
