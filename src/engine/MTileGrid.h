#pragma once
// A map of tiles cut from one texture, drawn in chunks of 8 by 8 cells. Chunks are made when cells are
// set and dropped at the first draw that finds them empty. Tiles overhang their cells by a margin on
// every side, so neighbours overlap; later rows and columns cover earlier ones.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MDisplayObjectContainer.h"
#include "engine/MTexture.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MTile8x8;

class MTileGrid : public MDisplayObjectContainer {
public:
    // Tile index per cell, [column X][row Y]; -1 for an empty cell.
    using Map = std::vector<std::vector<int32_t>>;

    // Cells from this index on in either direction are kept in the map but have no chunk.
    static constexpr int MAX_CELLS = 128;
    static constexpr int CHUNKS = MAX_CELLS / 8;

    // ---- data fields

    Map map;
    // Map width (columns) and height (rows).
    int32_t W = 25;
    int32_t H = 25;
    // Cell pitch in the grid's local units.
    double tileW = 80;
    double tileH = 80;
    // Margin by which each tile overhangs its cell on every side; the same margin surrounds each tile
    // picture in the texture.
    double wField = 24;
    double hField = 24;

    // Animation ID of the tile texture, whose frame 0 is used; -1 for none.
    int32_t image() const { return image_; }
    void setImage(int32_t id);
    // Null while the animation has no frame; the grid then draws nothing.
    MTexture* texture() const { return texture_; }

    // ---- the `tm` text: "W,H," then every cell column by column, each followed by a comma, empty for -1

    static std::string mapToXML(const Map& map);
    // Throws std::runtime_error when the text is not such a map.
    static Map mapFromXML(std::string_view text);
    static Map cloneMap(const Map& map) { return map; }

    // ---- cells

    // -1 outside the map.
    int32_t getTile(int X, int Y) const;
    // Ignored outside the map; allocates the cell's chunk when there is none.
    void setTile(int X, int Y, int32_t index);
    // W and H become the map's sizes; the grid keeps a copy.
    void setMap(const Map& newMap);
    // Makes the map W by H (keeping what overlaps) and sets every cell again, which makes its chunks.
    void renewAllMap();
    void clear();

    // The chunk of cells 8 * column .. 8 * column + 7 and 8 * row .. 8 * row + 7, or null.
    MTile8x8* chunkAt(int column, int row) const;
    // Empties the slot when it still holds that chunk; the chunk disposes itself.
    void dropChunk(int row, int column, const MTile8x8* chunk);

    // ---- hooks

    void newPreConstruction() override;
    void constructor() override { renewAllMap(); }
    void destructor() override;
    // Draws the chunks, rows from the top, columns from the left, culling each as a whole.
    void render() override;

    // A new GPU context: the chunks' vertex buffers are gone and are made again.
    static void onContextCreated();

    static void describe(system::ClassBuilder<MTileGrid>& b);

private:
    int32_t image_ = -1;
    MTexture* texture_ = nullptr;
    // [chunk row][chunk column]
    std::array<std::array<MTile8x8*, CHUNKS>, CHUNKS> chunks_{};
};

}  // namespace engine
