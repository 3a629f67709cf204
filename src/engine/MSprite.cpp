/*
 * Chooses the picture a node shows and draws it. updateInner steps the frame number, recalcGlobals
 * turns animation and frame into a cached picture with its size, and render draws that cached
 * picture. A changed animation or frame therefore shows only after the globals have been computed
 * again.
 */
#include "engine/MSprite.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/MEngine.h"
#include "engine/system/MT.h"

namespace engine {

using system::MT;

namespace {

// Shared by every draw, so drawing allocates nothing.
float tintBlock[4];

}  // namespace

void MSprite::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    xSpeed = ySpeed = rSpeed = 0;
    animation = frame = 0;
    animSpeed = 0;
    tintR = tintG = tintB = 0;
    animCounter = 0;
    currentAnim = nullptr;
    currentPic = nullptr;
    // -1 differs from the starting animation 0 and frame 0, so the first recalcGlobals fetches
    // both.
    cachedAnimation_ = cachedFrame_ = -1;
}

// ---- frames ---------------------------------------------------------------

// A sprite whose cache is not filled yet (a scene about to be shown) asks the table.
int32_t MSprite::totalFrames() const {
    const FrameList* frames = animation == cachedAnimation_ ? currentAnim : MT::getAnim(animation);
    return frames ? static_cast<int32_t>(frames->size()) : 0;
}

void MSprite::retakeCurrentAnimAndPic() { cachedAnimation_ = cachedFrame_ = -1; }

void MSprite::onSceneShow() { retakeCurrentAnimAndPic(); }

void MSprite::getMidpointFromTexture() {
    if (animation < 0 || static_cast<size_t>(animation) >= MT::midX.size()) return;
    const auto id = static_cast<size_t>(animation);
    // NaN marks an animation without a pivot; midX and midY then keep their values.
    if (std::isnan(MT::midX[id])) return;
    // The pivot is negated and scaled: a pivot of 10 at scaleX 2 gives midX -20. The scale is read
    // once, so a later change of scale needs another call.
    midX = -MT::midX[id] * scaleX;
    midY = -MT::midY[id] * scaleY;
}

// The result points into the table itself, not to a copy. An id or frame out of range gives null,
// as an unknown name does.
const system::Point* MSprite::getTexturePoint(const std::string& pointName) const {
    if (animation < 0 || static_cast<size_t>(animation) >= MT::points.size() || frame < 0) return nullptr;
    const TextureCreator::FramePoints& frames = MT::points[static_cast<size_t>(animation)];
    if (static_cast<size_t>(frame) >= frames.size()) return nullptr;
    const TextureCreator::PointMap& named = frames[static_cast<size_t>(frame)];
    auto it = named.find(pointName);
    return it == named.end() ? nullptr : &it->second;
}

void MSprite::recalcGlobals() {
    MDisplayObjectContainer::recalcGlobals();
    if (animation != cachedAnimation_) {
        // The frame must be dropped along with the animation: going from frame 3 of one animation
        // to frame 3 of another would otherwise look unchanged and keep the old picture.
        cachedFrame_ = -1;
        currentPic = nullptr;
        cachedAnimation_ = animation;
        currentAnim = MT::getAnim(animation);
        animCounter = 0;
    }
    if (frame != cachedFrame_) {
        cachedFrame_ = frame;
        currentPic = MT::frameOf(currentAnim, frame);
    }
    if (currentPic) {
        w_Global = scaleX * currentPic->textureW;
        h_Global = scaleY * currentPic->textureH;
    } else {
        w_Global = h_Global = 0;
    }
}

// ---- per tick ---------------------------------------------------------------

void MSprite::updateInner() {
    MDisplayObjectContainer::updateInner();
    x += xSpeed;
    y += ySpeed;
    r += rSpeed;
    // One correction per tick keeps r between 0 and PI2 as long as rSpeed is smaller than a full
    // PI2.
    if (r >= MEngine::PI2) r -= MEngine::PI2;
    else if (r < 0) r += MEngine::PI2;

    if (!currentAnim || currentAnim->empty()) return;
    const auto count = static_cast<int32_t>(currentAnim->size());
    animCounter += animSpeed;
    // At animSpeed 0.4 the counter runs 0.4, 0.8, 1.2; the third tick steps the frame and keeps
    // the 0.2 left over, so the average speed holds.
    if (animCounter > 1) {
        animCounter -= 1;
        if (++frame >= count) frame = 0;
    } else if (animCounter < 0) {
        // Backwards, the first tick already steps: 0 - 0.25 becomes 0.75 and the frame goes down
        // by one, from 0 to the last.
        animCounter += 1;
        if (--frame < 0) frame = count - 1;
    }
}

// ---- drawing ------------------------------------------------------------------

void MSprite::setSpriteProgramm() { Context::setProgramm(Context::D_SPRITE_PROGRAMM); }

void MSprite::setSpriteTintProgramm() { Context::setProgramm(Context::D_SPRITE_TINT_PROGRAMM); }

void MSprite::render() {
    if (outOfScreen() || !currentPic || !currentPic->t || !Context::context) return;
    const bool tinted = tintR != 0 || tintG != 0 || tintB != 0;
    if (tinted) {
        // The program is changed only when another one is active, so a run of sprites of one kind
        // sets it once.
        if (Context::currentPROGRAMM != Context::D_SPRITE_TINT_PROGRAMM) setSpriteTintProgramm();
    } else if (Context::currentPROGRAMM != Context::D_SPRITE_PROGRAMM) {
        setSpriteProgramm();
    }
    if (Context::currentVB != Context::D_SPRITE_BUFFER) Context::set2dBuffers();

    Context::setPictureConstants(*this, currentPic->ink);
    if (tinted) {
        // Every tinted draw fills the block anew, because all sprites share it.
        tintBlock[0] = static_cast<float>(tintR);
        tintBlock[1] = static_cast<float>(tintG);
        tintBlock[2] = static_cast<float>(tintB);
        tintBlock[3] = 1;
        Context::setFragmentConstants(tintBlock, 1);
    }
    Context::context->bindTexture(0, currentPic->t, false, Context::LINEAR_FILTERING);
    Context::context->drawTriangles(Context::spriteIndexBuffer, 0, 2);
}

void MSprite::describe(system::ClassBuilder<MSprite>& b) {
    using T = MSprite;
    b.field("xSpeed", &T::xSpeed)
        .field("ySpeed", &T::ySpeed)
        .field("rSpeed", &T::rSpeed)
        .field("animation", &T::animation)
        .field("frame", &T::frame)
        .field("animSpeed", &T::animSpeed)
        .field("tintR", &T::tintR)
        .field("tintG", &T::tintG)
        .field("tintB", &T::tintB);
}

}  // namespace engine
