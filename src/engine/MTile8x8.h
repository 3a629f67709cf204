#pragma once
// Eight by eight cells of a tile grid with a vertex buffer of their own, so a changed cell rebuilds only
// its chunk and chunks are culled as a whole. A chunk is an overlay child of its grid: its parent is the
// grid, but it is not in the grid's list; the grid updates and draws it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/MSprite.h"
#include "platform/Platform.h"

namespace engine {

class MTileGrid;

class MTile8x8 : public MSprite {
public:
    static constexpr int CELLS = 8;
    static constexpr int TILES = CELLS * CELLS;
    static constexpr int VERTICES = TILES * 4;

    // Tile index per local cell, [x][y]; -1 for an empty cell.
    std::array<std::array<int32_t, CELLS>, CELLS> map{};
    // Copied from the grid when the chunk is allocated.
    double tileW = 0;
    double tileH = 0;
    double wField = 0;
    double hField = 0;

    // A chunk from the spool, or a new one, parented to the grid with the grid's sizes and texture layout.
    static MTile8x8* allocate(MTileGrid& grid);
    // No parent, back to the spool, all cells empty. The vertex buffer stays with the chunk.
    void dispose();

    int32_t getTile(int x, int y) const { return map[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    void setTile(int x, int y, int32_t index);
    void clear();

    // Lays the tiles out into the vertex buffer and uploads them.
    void updateView();

    void newPreConstruction() override;
    // The sprite's values from the grid's, then the grid's texture and the chunk's extents.
    void recalcGlobals() override;
    // Expects the sprite program and the grid's texture to be set; an empty chunk leaves its grid.
    void render() override;

    // At every creation of the GPU context: chunks in use get new zeroed buffers, spooled ones none.
    static void initContext();

    int32_t tilesPerRow() const { return tilesPerRow_; }
    int32_t triangleCount() const { return triangles_; }
    platform::BufferId vertexBuffer() const { return buffer_; }
    static size_t spooled() { return spool_.size(); }
    static size_t made() { return all_.size(); }

private:
    MTileGrid& grid() const;

    int32_t tilesPerRow_ = 1;
    // Size of one tile picture with its margins, in texture coordinates.
    double cellU_ = 0;
    double cellV_ = 0;
    double chunkW_ = 0;
    double chunkH_ = 0;
    bool needsLayout_ = true;
    int32_t triangles_ = 0;
    platform::BufferId buffer_ = 0;

    static inline std::array<float, VERTICES * 4> scratch_{};

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::vector<MTile8x8*> spool;
        std::vector<MTile8x8*> all;
        platform::GpuDevice* bufferDevice_ = nullptr;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline std::vector<MTile8x8*>& spool_ = classState.spool;
    // Chunks are never freed; the context set-up walks them all.
    static inline std::vector<MTile8x8*>& all_ = classState.all;
    // The device the chunks' buffers were made on; a set-up on the same device deletes the old ones.
    static inline platform::GpuDevice*& bufferDevice_ = classState.bufferDevice_;
};

inline MTile8x8::State MTile8x8::classState;

}  // namespace engine
