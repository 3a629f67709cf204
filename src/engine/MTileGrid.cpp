/*
 * Holds a map of tile indices and mirrors its cells into chunks of 8 by 8 that do the drawing.
 * Changes go through setTile, which writes the map first and then the chunk, making one if the
 * slot is empty. Chunks copy the tile sizes, margins and texture layout when they are made, so
 * these and the image should be set before cells are. The constructor hook fills the chunks from
 * the map, render updates, culls and draws them, and the destructor hook hands them back. The text
 * form of a map is written and read by two static functions.
 */
#include "engine/MTileGrid.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "engine/Context.h"
#include "engine/MSprite.h"
#include "engine/MTile8x8.h"
#include "engine/system/MT.h"

namespace engine {

namespace {

// Far beyond any drawn map; bounds what a text without cells can make.
constexpr int32_t MAX_SIZE = 65535;

int32_t readInt(std::string_view part, std::string_view what) {
    int32_t value = 0;
    const char* end = part.data() + part.size();
    auto [stop, error] = std::from_chars(part.data(), end, value);
    // The number must fill the whole part: "12x" stops at the x and is refused, as are an empty
    // part, a leading space and a value too large for 32 bits.
    if (part.empty() || error != std::errc() || stop != end)
        throw std::runtime_error("tile map: bad " + std::string(what) + " \"" + std::string(part) + "\"");
    return value;
}

// The part from `from` up to the next comma (or the end); `from` moves past that comma.
std::string_view nextPart(std::string_view text, size_t& from) {
    const size_t comma = text.find(',', from);
    const size_t stop = comma == std::string_view::npos ? text.size() : comma;
    std::string_view part = text.substr(from, stop - from);
    // One past the end means that no part is left, while exactly the end means that an empty part
    // follows the last comma. Callers must check for the former before the next call, because
    // substr throws on it.
    from = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    return part;
}

}  // namespace

void MTileGrid::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    map.clear();
    W = H = 25;
    image_ = -1;
    texture_ = nullptr;
    tileW = tileH = 80;
    wField = hField = 24;
}

void MTileGrid::setImage(int32_t id) {
    if (id == image_) return;
    image_ = id;
    const FrameList* frames = system::MT::getAnim(id);
    texture_ = frames && !frames->empty() ? frames->front() : nullptr;
}

// ---- the map text -----------------------------------------------------------------

std::string MTileGrid::mapToXML(const Map& map) {
    const size_t columns = map.size();
    // The first column sets the height; shorter columns are filled up with empty cells and longer
    // ones are cut. One column holding 5 and -1 becomes "1,2,5,,".
    const size_t rows = columns ? map.front().size() : 0;
    std::string text = std::to_string(columns) + "," + std::to_string(rows) + ",";
    text.reserve(text.size() + columns * rows * 3);
    for (const std::vector<int32_t>& column : map) {
        for (size_t y = 0; y < rows; ++y) {
            if (y < column.size() && column[y] != -1) text += std::to_string(column[y]);
            text += ',';
        }
    }
    return text;
}

MTileGrid::Map MTileGrid::mapFromXML(std::string_view text) {
    size_t from = 0;
    const int32_t columns = readInt(nextPart(text, from), "width");
    if (from > text.size()) throw std::runtime_error("tile map: no height");
    const int32_t rows = readInt(nextPart(text, from), "height");
    if (columns < 0 || rows < 0 || columns > MAX_SIZE || rows > MAX_SIZE)
        throw std::runtime_error("tile map: size out of range");
    // Every cell takes at least its comma, so the text bounds the size before anything is allocated.
    const uint64_t cells = static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows);
    // The extra 1 allows for a last cell without its comma: in "1,1,7" one character is left for
    // one cell. A text that ends right after the height, such as "0,0", passes only if it has no
    // cells.
    if (from > text.size() ? cells > 0 : cells > text.size() - from + 1)
        throw std::runtime_error("tile map: fewer cells than " + std::to_string(cells));

    Map map(static_cast<size_t>(columns), std::vector<int32_t>(static_cast<size_t>(rows), -1));
    for (std::vector<int32_t>& column : map) {
        for (int32_t& cell : column) {
            if (from > text.size()) throw std::runtime_error("tile map: fewer cells than " + std::to_string(cells));
            std::string_view part = nextPart(text, from);
            // An empty part keeps the -1 the map was filled with.
            if (!part.empty()) cell = readInt(part, "cell");
        }
    }
    // Only the empty part after the last comma may follow.
    if (from < text.size()) throw std::runtime_error("tile map: more cells than " + std::to_string(cells));
    return map;
}

// ---- cells ---------------------------------------------------------------------

int32_t MTileGrid::getTile(int X, int Y) const {
    if (X < 0 || Y < 0 || static_cast<size_t>(X) >= map.size()) return -1;
    const std::vector<int32_t>& column = map[static_cast<size_t>(X)];
    // Checked against this very column, since map is public and its columns may differ in length
    // until renewAllMap evens them out.
    return static_cast<size_t>(Y) < column.size() ? column[static_cast<size_t>(Y)] : -1;
}

void MTileGrid::setTile(int X, int Y, int32_t index) {
    if (X < 0 || Y < 0 || static_cast<size_t>(X) >= map.size()) return;
    std::vector<int32_t>& column = map[static_cast<size_t>(X)];
    if (static_cast<size_t>(Y) >= column.size()) return;
    column[static_cast<size_t>(Y)] = index;
    // The map has already taken the value, so such a cell can still be read and saved although it
    // is not drawn.
    if (X >= MAX_CELLS || Y >= MAX_CELLS) return;

    const int chunkColumn = X / 8;
    const int chunkRow = Y / 8;
    // Slots are indexed row first, unlike the map, which is indexed column first. Cell X = 19
    // falls in chunk column 2, local column 3.
    MTile8x8*& chunk = chunks_[static_cast<size_t>(chunkRow)][static_cast<size_t>(chunkColumn)];
    if (!chunk) {
        // A new chunk is empty and receives just this cell. That fits a slot whose chunk was
        // dropped, because all its cells were -1 by then.
        chunk = MTile8x8::allocate(*this);
        // The chunk's origin is the middle of its 8 cells: column 2 lies at (16 + 4) * 80 = 1600.
        // The chunk later works out its slot from this position.
        chunk->x = (chunkColumn * 8 + 4) * tileW;
        chunk->y = (chunkRow * 8 + 4) * tileH;
    }
    chunk->setTile(X % 8, Y % 8, index);
}

void MTileGrid::setMap(const Map& newMap) {
    // W and H must be set before renewAllMap, which cuts or fills the copied map to that size.
    W = static_cast<int32_t>(newMap.size());
    H = newMap.empty() ? 0 : static_cast<int32_t>(newMap.front().size());
    map = cloneMap(newMap);
    renewAllMap();
}

void MTileGrid::renewAllMap() {
    // A negative W or H counts as zero, as the cast to size_t would otherwise make it huge.
    const size_t columns = static_cast<size_t>(std::max(0, W));
    const size_t rows = static_cast<size_t>(std::max(0, H));
    const bool fits = map.size() == columns && std::all_of(map.begin(), map.end(), [rows](const auto& column) {
                          return column.size() == rows;
                      });
    if (!fits) {
        Map resized(columns, std::vector<int32_t>(rows, -1));
        for (size_t x = 0; x < std::min(columns, map.size()); ++x)
            std::copy_n(map[x].begin(), std::min(rows, map[x].size()), resized[x].begin());
        map = std::move(resized);
    }
    // Writes each cell's own value back, purely for the effect on the chunks. Existing chunks
    // ignore values they already hold, so only real differences cause a rebuild.
    for (int X = 0; X < static_cast<int>(columns); ++X)
        for (int Y = 0; Y < static_cast<int>(rows); ++Y) setTile(X, Y, getTile(X, Y));
}

// The map keeps its size. Going through setTile empties the chunks as well, and each leaves its
// slot when it is next drawn.
void MTileGrid::clear() {
    for (int X = 0; X < static_cast<int>(map.size()); ++X)
        for (int Y = 0; Y < static_cast<int>(map[static_cast<size_t>(X)].size()); ++Y) setTile(X, Y, -1);
}

// ---- chunks ----------------------------------------------------------------------

MTile8x8* MTileGrid::chunkAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= CHUNKS || row >= CHUNKS) return nullptr;
    return chunks_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void MTileGrid::dropChunk(int row, int column, const MTile8x8* chunk) {
    // An index out of range yields null, which never equals a real chunk, so the slot access is
    // reached only with valid indices. The comparison also protects a slot that holds a different
    // chunk by now.
    if (chunkAt(column, row) == chunk) chunks_[static_cast<size_t>(row)][static_cast<size_t>(column)] = nullptr;
}

// Every slot, not only those of the current W by H, so a grid back in the pool holds no chunk.
void MTileGrid::destructor() {
    for (auto& row : chunks_) {
        for (MTile8x8*& chunk : row) {
            if (chunk) chunk->dispose();
            // A disposed chunk may be handed to another grid, so no pointer to it may stay here.
            chunk = nullptr;
        }
    }
}

void MTileGrid::render() {
    if (!texture_ || !texture_->t || !Context::context) return;
    // Texture and program are set once for all chunks, which rely on both when they draw.
    Context::context->bindTexture(0, texture_->t, false, Context::LINEAR_FILTERING);
    if (Context::currentPROGRAMM != Context::D_SPRITE_PROGRAMM) MSprite::setSpriteProgramm();
    for (auto& row : chunks_) {
        // The pointer is copied because an empty chunk clears its own slot during render.
        for (MTile8x8* chunk : row) {
            if (!chunk) continue;
            // The update walk does not visit chunks.
            chunk->recalcGlobals();
            // recalcGlobals has to run before this test, which uses the position and extents it
            // sets. An empty chunk off the screen keeps its slot until it comes into view.
            if (!chunk->outOfScreen()) chunk->render();
        }
    }
}

void MTileGrid::onContextCreated() { MTile8x8::initContext(); }

void MTileGrid::describe(system::ClassBuilder<MTileGrid>& b) {
    using T = MTileGrid;
    // W and H are written plainly and leave the map as it is until renewAllMap runs; the image
    // goes through setImage so that its texture is looked up.
    b.field("W", &T::W)
        .field("H", &T::H)
        .property("image", [](const T& grid) { return grid.image(); },
                  [](T& grid, const system::Value& v) { grid.setImage(v.toInt()); })
        .field("tileW", &T::tileW)
        .field("tileH", &T::tileH)
        .field("wField", &T::wField)
        .field("hField", &T::hField);
}

}  // namespace engine
