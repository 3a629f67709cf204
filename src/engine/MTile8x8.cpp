/*
 * Keeps a block of 8 by 8 tile cells as one vertex buffer and draws it in one call. A grid takes a
 * chunk from allocate, fills it through setTile, and on each draw calls recalcGlobals before
 * render, which needs the chunk extents set there. A changed cell only marks the layout; the next
 * render rebuilds it in a scratch array shared by the chunks and uploads it at once. A chunk found
 * empty leaves its grid and returns to the spool for any grid to use.
 */
#include "engine/MTile8x8.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/MTileGrid.h"
#include "engine/system/Value.h"

namespace engine {

namespace {

constexpr int FLOATS_PER_TILE = 4 * Context::FLOATS_PER_VERTEX;

// Shared by every draw, so drawing allocates nothing.
float block[12];

}  // namespace

// ---- pool -------------------------------------------------------------------

MTile8x8* MTile8x8::allocate(MTileGrid& grid) {
    MTile8x8* chunk = nullptr;
    if (!spool_.empty()) {
        chunk = spool_.back();
        spool_.pop_back();
    } else {
        chunk = new MTile8x8();
        all_.push_back(chunk);
    }
    // Also empties the cells and marks the layout, so a spooled chunk starts like a new one.
    chunk->newPreConstruction();
    chunk->parent = &grid;
    chunk->tileW = grid.tileW;
    chunk->tileH = grid.tileH;
    chunk->wField = grid.wField;
    chunk->hField = grid.hField;

    const double pictureW = grid.tileW + 2 * grid.wField;
    const double pictureH = grid.tileH + 2 * grid.hField;
    const MTexture* texture = grid.texture();
    const double textureW = texture ? 2 * texture->textureW : 0;
    const double textureH = texture ? 2 * texture->textureH : 0;
    // Without a texture (or with pictures wider than it) every tile samples the first picture's corner.
    chunk->tilesPerRow_ = std::max(1, system::Value::numberToInt(textureW / pictureW));
    chunk->cellU_ = textureW > 0 ? pictureW / textureW : 0;
    chunk->cellV_ = textureH > 0 ? pictureH / textureH : 0;
    return chunk;
}

void MTile8x8::dispose() {
    parent = nullptr;
    spool_.push_back(this);
    clear();
}

void MTile8x8::initContext() {
    platform::GpuDevice* gpu = Context::context;
    // Ids are never reused, so deleting the old buffers on the same device cannot hit a new object.
    const bool sameDevice = gpu && gpu == bufferDevice_;
    bufferDevice_ = gpu;
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
    for (MTile8x8* chunk : all_) {
        // On another device the old ids mean nothing, so they are only forgotten.
        if (sameDevice && chunk->buffer_) gpu->deleteBuffer(chunk->buffer_);
        chunk->buffer_ = 0;
        chunk->needsLayout_ = true;
        // Spooled chunks have no parent and get their buffer in updateView once they are used
        // again.
        if (chunk->parent && gpu)
            chunk->buffer_ = Context::createVertexBuffer(scratch_.data(), VERTICES, Context::FLOATS_PER_VERTEX, true);
    }
}

// ---- cells --------------------------------------------------------------------

void MTile8x8::setTile(int x, int y, int32_t index) {
    // There is no range check: x and y must be 0 to 7, which the grid ensures by taking the
    // remainder of 8.
    int32_t& cell = map[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // Setting a cell to its present value costs no rebuild, so a grid can set its whole map again
    // cheaply.
    if (cell == index) return;
    cell = index;
    needsLayout_ = true;
}

void MTile8x8::clear() {
    for (auto& column : map) column.fill(-1);
    needsLayout_ = true;
}

void MTile8x8::newPreConstruction() {
    MSprite::newPreConstruction();
    clear();
}

// ---- layout and drawing -----------------------------------------------------------

void MTile8x8::updateView() {
    triangles_ = 0;
    if (!buffer_ && Context::context) {
        std::fill(scratch_.begin(), scratch_.end(), 0.0f);
        buffer_ = Context::createVertexBuffer(scratch_.data(), VERTICES, Context::FLOATS_PER_VERTEX, true);
        bufferDevice_ = Context::context;
    }
    const int n = tilesPerRow_;
    int floats = 0;
    // Rows run outside and columns inside, which fixes the draw order and thus which overhanging
    // tile covers its neighbour.
    for (int y = 0; y < CELLS; ++y) {
        for (int x = 0; x < CELLS; ++x) {
            const int32_t t = getTile(x, y);
            if (t < 0) continue;
            // The origin is the chunk's centre and y points up. With 80-unit tiles and margins of
            // 24, cell (0, 0) spans x from -344 to -216 and y from 344 down to 216.
            const double left = (x - 4) * tileW - wField;
            const double right = left + tileW + 2 * wField;
            const double upper = (4 - y) * tileH + hField;
            const double lower = upper - tileH - 2 * hField;
            // Pictures are numbered row by row: with 8 per row, tile 10 is column 2 of row 1.
            const double uL = (t % n) * cellU_;
            const double vT = (t / n) * cellV_;
            const double uR = uL + cellU_;
            const double vB = vT + cellV_;
            const double corners[FLOATS_PER_TILE] = {left,  upper, uL, vT, left,  lower, uL, vB,
                                                     right, upper, uR, vT, right, lower, uR, vB};
            for (double value : corners) scratch_[static_cast<size_t>(floats++)] = static_cast<float>(value);
            triangles_ += 2;
        }
    }
    if (floats > 0 && buffer_) Context::context->uploadVertices(buffer_, scratch_.data(), floats, 0);
    needsLayout_ = false;
}

void MTile8x8::recalcGlobals() {
    MSprite::recalcGlobals();
    currentPic = grid().texture();
    chunkW_ = CELLS * tileW;
    chunkH_ = CELLS * tileH;
    w_Global = 4 * tileW;
    h_Global = 4 * tileH;
}

void MTile8x8::render() {
    if (!Context::context) return;
    if (needsLayout_ || !buffer_) updateView();
    if (triangles_ == 0) {
        MTileGrid& owner = grid();
        // The position is the chunk's centre, so dividing by the extent gives the slot plus a
        // half: 1600 / 640 = 2.5 for slot 2. The slot must be emptied before dispose puts the
        // chunk up for reuse.
        owner.dropChunk(system::Value::numberToInt(y / chunkH_), system::Value::numberToInt(x / chunkW_),
                        this);
        dispose();
        return;
    }
    const MTileGrid& owner = grid();
    block[0] = static_cast<float>(x_Global);
    block[1] = static_cast<float>(y_Global);
    block[2] = 1;
    // Turns the upward y of the vertices to the downward y in which rows are placed.
    block[3] = -1;
    block[4] = static_cast<float>(owner.sin_Global);
    block[5] = static_cast<float>(owner.cos_Global);
    block[6] = static_cast<float>(alpha_Global);
    Context::setDrawnPart(block + 8, nullptr);
    Context::bindVertexBuffer(buffer_);
    Context::setVertexConstants(block, 3);
    Context::context->drawTriangles(Context::tileIndexBuffer, 0, triangles_);
}

// Only grids allocate chunks, so the parent of a chunk in use is its grid.
MTileGrid& MTile8x8::grid() const { return *static_cast<MTileGrid*>(parent); }

}  // namespace engine
