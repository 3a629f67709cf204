#pragma once
// A nine-slice panel: a picture stretched to any size while its corners keep their size.
//
// The panel draws a 4 x 4 vertex grid whose inner lines sit a quarter of the frame's size in from each
// edge, whatever the scale; the texture is cut at a quarter and three quarters. The grid lives in a
// vertex buffer borrowed from a shared free list at the first draw and given back at the next scene hide,
// so the next scene's panels reuse it. It is uploaded again only when scaleX, scaleY or the animation
// change.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/MDisplayObjectContainer.h"
#include "engine/VertexBufferPool.h"
#include "engine/MTexture.h"
#include "engine/system/ClassBuilder.h"
#include "platform/Platform.h"

namespace engine {

class MSlice9 : public MDisplayObjectContainer {
public:
    static constexpr int VERTICES = 16;
    static constexpr int TRIANGLES = 18;

    // Every panel ever made stays listed, so scene hides and new contexts reach them all.
    MSlice9();
    ~MSlice9() override;
    MSlice9(const MSlice9&) = delete;
    MSlice9& operator=(const MSlice9&) = delete;

    // ---- data fields

    // Animation ID and the frame shown within it.
    int32_t animation = 0;
    int32_t frame = 0;

    void newPreConstruction() override;
    // Base values, then the frame and the half extents.
    void recalcGlobals() override;
    void render() override;

    // Borrows a vertex buffer when the panel has none, then lays out.
    void checkBuffersAndUpdateView();
    // Lays the grid out for the current scale and uploads it.
    void updateView();

    platform::BufferId vertexBuffer() const { return vertexBuffer_; }

    // Every panel gives its vertex buffer back to the free list.
    static void onSceneHide();
    // The free list is emptied and no panel keeps a buffer; they borrow new ones at their next draw.
    static void allBuffsDisposed();
    // The panels' step of the context set-up: the buffers of the old context are gone.
    static void onContextCreated() { allBuffsDisposed(); }

    // Positions and texture coordinates of the 16 vertices, row by row from the top, as last laid out.
    static const std::array<float, VERTICES * 4>& vertexGrid() { return grid_; }
    static const std::vector<platform::BufferId>& freeBuffers() { return buffers_.free(); }

    static void describe(system::ClassBuilder<MSlice9>& b);

private:
    // No scale is ever this, so the next draw lays out again.
    static constexpr double NOT_LAID_OUT = -102.10202;

    const FrameList* frames_ = nullptr;
    const MTexture* currentFrame_ = nullptr;
    int32_t cachedAnimation_ = -1;
    int32_t cachedFrame_ = -1;
    double laidOutScaleX_ = NOT_LAID_OUT;
    double laidOutScaleY_ = NOT_LAID_OUT;
    platform::BufferId vertexBuffer_ = 0;

    static std::array<float, VERTICES * 4> grid_;  // x, y, u, v per vertex
    // No class state to reset: every panel registers itself here for its whole life, with the buffer it holds.
    static inline VertexBufferPool buffers_{VERTICES, false};
    static inline std::vector<MSlice9*> allPanels_;
    // The device the buffers above were made on; a set-up on the same device deletes them.
};

}  // namespace engine
