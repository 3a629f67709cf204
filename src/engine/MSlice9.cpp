/*
 * Keeps a panel's picture, layout and vertex buffer in step with its fields, and draws it.
 * recalcGlobals looks up the frame and sets the half extents; render then lays out and uploads the
 * grid if the buffer is missing or the scale has changed. The grid array is shared by all panels,
 * so it holds the latest layout and must be uploaded before another panel writes to it.
 */
#include "engine/MSlice9.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/MSprite.h"
#include "engine/system/MT.h"

namespace engine {

using system::MT;

namespace {

// Texture coordinates of the grid lines: the picture is cut at a quarter and three quarters.
constexpr float CUTS[4] = {0, 0.25f, 0.75f, 1};

// Positions run from -1 to 1, so the cut at 0.25 starts at -0.5. Later layouts rewrite the inner
// lines; the outer edges and the texture coordinates stay as set here.
std::array<float, MSlice9::VERTICES * 4> gridTemplate() {
    std::array<float, MSlice9::VERTICES * 4> grid{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float* vertex = &grid[static_cast<size_t>(4 * (4 * row + column))];
            vertex[0] = CUTS[column] * 2 - 1;
            vertex[1] = CUTS[row] * 2 - 1;
            vertex[2] = CUTS[column];
            vertex[3] = CUTS[row];
        }
    }
    return grid;
}

}  // namespace

std::array<float, MSlice9::VERTICES * 4> MSlice9::grid_ = gridTemplate();

MSlice9::MSlice9() { allPanels_.push_back(this); }

MSlice9::~MSlice9() {
    // Unlisted so that the static hooks do not reach a destroyed panel.
    allPanels_.erase(std::remove(allPanels_.begin(), allPanels_.end(), this), allPanels_.end());
    buffers_.give(vertexBuffer_);
}

void MSlice9::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    animation = frame = 0;
    cachedAnimation_ = cachedFrame_ = -1;
}

// ---- frame ------------------------------------------------------------------

void MSlice9::recalcGlobals() {
    MDisplayObjectContainer::recalcGlobals();
    if (animation != cachedAnimation_) {
        // Forgetting the frame forces a new lookup even when the frame number is the same in both
        // animations.
        cachedFrame_ = -1;
        currentFrame_ = nullptr;
        cachedAnimation_ = animation;
        frames_ = MT::getAnim(animation);
        laidOutScaleX_ = laidOutScaleY_ = NOT_LAID_OUT;
    }
    if (frame != cachedFrame_ && frames_) {
        cachedFrame_ = frame;
        currentFrame_ = MT::frameOf(frames_, frame);
    }
    if (currentFrame_) {
        w_Global = scaleX * currentFrame_->textureW;
        h_Global = scaleY * currentFrame_->textureH;
    } else {
        w_Global = h_Global = 0;
    }
}

// ---- vertex buffer ------------------------------------------------------------

void MSlice9::checkBuffersAndUpdateView() {
    // A buffer from the free list may hold another panel's grid, so a layout must follow.
    if (!vertexBuffer_) vertexBuffer_ = buffers_.take();
    updateView();
}

// The renderer multiplies the positions by the half extents, so an inner line 1 - a in from the edge is
// a quarter of the frame's size in from it at any scale.
void MSlice9::updateView() {
    laidOutScaleX_ = scaleX;
    laidOutScaleY_ = scaleY;
    // At scale 2 this is 0.75. With a textureW of 32 the half extent is 64, so the line lies 0.25
    // * 64 = 16 in from the edge. At scale 0.5 it is 0 and both inner lines meet in the middle.
    const auto a = static_cast<float>(1 - 0.5 / scaleX);
    const auto b = static_cast<float>(1 - 0.5 / scaleY);
    for (int i = 0; i < 4; ++i) {
        // Columns 1 and 2 take the x positions, rows 1 and 2 the y positions. For i = 2 the row 1
        // vertex is number 6, with its y at index 25.
        grid_[static_cast<size_t>(4 * (4 * i + 1))] = -a;
        grid_[static_cast<size_t>(4 * (4 * i + 2))] = a;
        grid_[static_cast<size_t>(4 * (4 + i) + 1)] = -b;
        grid_[static_cast<size_t>(4 * (8 + i) + 1)] = b;
    }
    Context::context->uploadVertices(vertexBuffer_, grid_.data(), VERTICES * Context::FLOATS_PER_VERTEX, 0);
}

void MSlice9::onSceneHide() {
    for (MSlice9* panel : allPanels_) buffers_.give(panel->vertexBuffer_);
}

void MSlice9::allBuffsDisposed() {
    for (MSlice9* panel : allPanels_) buffers_.drop(panel->vertexBuffer_);
    buffers_.dropFree();
}

// ---- drawing ------------------------------------------------------------------

void MSlice9::render() {
    // Returns before a buffer is borrowed, so a panel that is not drawn takes none.
    if (outOfScreen() || !currentFrame_ || !currentFrame_->t || !Context::context) return;
    if (!vertexBuffer_ || scaleX != laidOutScaleX_ || scaleY != laidOutScaleY_) checkBuffersAndUpdateView();
    if (Context::currentPROGRAMM != Context::D_SPRITE_PROGRAMM) MSprite::setSpriteProgramm();
    Context::bindVertexBuffer(vertexBuffer_);

    Context::setPictureConstants(*this);
    Context::context->bindTexture(0, currentFrame_->t, false, Context::LINEAR_FILTERING);
    // Nine cells of two triangles each.
    Context::context->drawTriangles(Context::slice9IndexBuffer, 0, TRIANGLES);
}

void MSlice9::describe(system::ClassBuilder<MSlice9>& b) {
    b.field("animation", &MSlice9::animation).field("frame", &MSlice9::frame);
}

}  // namespace engine
