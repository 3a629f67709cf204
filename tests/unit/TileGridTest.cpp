#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "TestData.h"
#include "TileGridProcessor.h"
#include "engine/Context.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MTile8x8.h"
#include "engine/MTileGrid.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "engine/system/Random.h"
#include "platform/headless/RecordingDevice.h"

using engine::MTile8x8;
using engine::MTileGrid;
using engine::system::MT;

namespace {

// Keeps the last vertices uploaded into each buffer.
class CapturingDevice : public platform::RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    std::map<platform::BufferId, std::vector<float>> vertices;
    std::map<platform::BufferId, int> uploadsTo;

    void uploadVertices(platform::BufferId buffer, const float* data, int floatCount, int firstFloat) override {
        vertices[buffer].assign(data, data + floatCount);
        ++uploadsTo[buffer];
        RecordingDevice::uploadVertices(buffer, data, floatCount, firstFloat);
    }
};

constexpr int SHEET = 1;

// Animation 1 is a tile sheet of 1024 x 256 units: with the default sizes, 8 pictures of 128 units per
// row and 2 rows. The grid stands at the origin with the default sizes.
class TileGridTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    engine::MEngine engine{host};
    CapturingDevice gpu{820, 480};
    MTileGrid grid;

    void SetUp() override {
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_tiles\" id=\"1\"/></item>");
        engine::Context::init(gpu);
        MT::initAll();
        engine::TextureCreator::BitmapData sheet{1024, 256, std::vector<uint8_t>(1024 * 256 * 4, 255)};
        MT::overwriteTexture(SHEET, sheet, 0);
        grid.newPreConstruction();
        grid.setImage(SHEET);
    }

    // A W x H grid, all cells empty, as the constructor leaves it.
    void make(int W, int H) {
        grid.W = W;
        grid.H = H;
        grid.constructor();
    }

    void draw() {
        grid.recalcGlobals();
        grid.render();
    }

    std::vector<MTile8x8*> chunks() const {
        std::vector<MTile8x8*> all;
        for (int row = 0; row < MTileGrid::CHUNKS; ++row)
            for (int column = 0; column < MTileGrid::CHUNKS; ++column)
                if (MTile8x8* chunk = grid.chunkAt(column, row)) all.push_back(chunk);
        return all;
    }
};

// One tile's four vertices (x, y, u, v each), as laid out in a chunk.
std::vector<float> quad(const std::vector<float>& vertices, size_t tile) {
    return {vertices.begin() + static_cast<long>(tile * 16), vertices.begin() + static_cast<long>(tile * 16 + 16)};
}

}  // namespace

// ---- the map text

TEST(TileMapText, ReadsAndWritesColumnByColumn) {
    const MTileGrid::Map map = MTileGrid::mapFromXML("2,3,0,,5,,7,,");
    EXPECT_EQ(map, (MTileGrid::Map{{0, -1, 5}, {-1, 7, -1}}));
    EXPECT_EQ(MTileGrid::mapToXML(map), "2,3,0,,5,,7,,");

    // The last comma may be missing; indices other than -1 keep their value, negative ones included.
    EXPECT_EQ(MTileGrid::mapFromXML("1,2,4,-3"), (MTileGrid::Map{{4, -3}}));
    EXPECT_EQ(MTileGrid::mapToXML({{4, -3}}), "1,2,4,-3,");
    EXPECT_EQ(MTileGrid::mapFromXML("0,0,"), MTileGrid::Map{});
    EXPECT_EQ(MTileGrid::mapToXML({}), "0,0,");
}

TEST(TileMapText, MalformedTextsThrow) {
    const char* const texts[] = {
        "",
        "2",
        "2,",
        "2,3,0,,5,,7",        // one cell short
        "2,3,0,,5,,7,,,",     // one cell too many
        "2,3,0,,5,,7,,9,",
        "1,1,x,",
        "1,1,5x,",
        "1,1, 5,",
        "a,1,,",
        "-1,2,",
        "99999999999,1,",
        "70000,0,",
        "1,4000000000,",      // more cells than the text could hold
    };
    for (const char* text : texts) EXPECT_THROW(MTileGrid::mapFromXML(text), std::runtime_error) << '"' << text << '"';
}

// ---- chunks

TEST_F(TileGridTest, ChunksCoverEightByEightCellsOfTheMap) {
    make(20, 9);
    // Columns 0..7, 8..15, 16..19 and rows 0..7, 8: three by two chunks, centred on their 8 x 8 cells.
    ASSERT_EQ(chunks().size(), 6u);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            MTile8x8* chunk = grid.chunkAt(column, row);
            ASSERT_NE(chunk, nullptr);
            EXPECT_EQ(chunk->parent, &grid);
            EXPECT_DOUBLE_EQ(chunk->x, (column * 8 + 4) * 80.0);
            EXPECT_DOUBLE_EQ(chunk->y, (row * 8 + 4) * 80.0);
        }
    }
    // An overlay child: not in the grid's own list.
    EXPECT_TRUE(grid.childrens.empty());

    grid.setTile(19, 8, 3);
    grid.setTile(8, 0, 4);
    EXPECT_EQ(grid.getTile(19, 8), 3);
    EXPECT_EQ(grid.chunkAt(2, 1)->getTile(3, 0), 3);
    EXPECT_EQ(grid.chunkAt(1, 0)->getTile(0, 0), 4);

    // Outside the map nothing is stored and no chunk is made.
    for (auto [X, Y] : {std::pair{20, 0}, std::pair{0, 9}, std::pair{-1, 0}, std::pair{0, -1}}) {
        grid.setTile(X, Y, 1);
        EXPECT_EQ(grid.getTile(X, Y), -1);
    }
    EXPECT_EQ(chunks().size(), 6u);
}

TEST_F(TileGridTest, CellsFrom128OnAreKeptButHaveNoChunk) {
    make(130, 1);
    EXPECT_EQ(chunks().size(), 16u);
    EXPECT_EQ(MTile8x8::made(), 16u);
    grid.setTile(129, 0, 2);
    EXPECT_EQ(grid.getTile(129, 0), 2);
    EXPECT_EQ(MTile8x8::made(), 16u);
}

TEST_F(TileGridTest, RenewKeepsTheOverlapOfTheOldMap) {
    grid.setMap({{0, 1}, {2, 3}});
    EXPECT_EQ(grid.W, 2);
    EXPECT_EQ(grid.H, 2);
    grid.W = 3;
    grid.H = 1;
    grid.renewAllMap();
    EXPECT_EQ(grid.map, (MTileGrid::Map{{0}, {2}, {-1}}));
    EXPECT_EQ(grid.chunkAt(0, 0)->getTile(1, 0), 2);
}

// ---- layout and drawing

TEST_F(TileGridTest, TilesAreCutRowByRowFromTheSheetAndOverlapTheirNeighbours) {
    make(8, 8);
    EXPECT_EQ(grid.chunkAt(0, 0)->tilesPerRow(), 8);
    grid.setTile(1, 2, 9);
    grid.setTile(2, 2, 0);
    draw();
    MTile8x8* chunk = grid.chunkAt(0, 0);
    const std::vector<float>& vertices = gpu.vertices[chunk->vertexBuffer()];
    ASSERT_EQ(vertices.size(), 32u);

    // Cell (1, 2): x from 80 - 24 to 160 + 24 and y from 160 - 24 to 240 + 24 of the grid, in chunk
    // coordinates around (320, 320) with y up; picture 9 is the second of the second row.
    const std::vector<float> first = {-264, 184, 0.125f, 0.5f, -264, 56, 0.125f, 1,
                                      -136, 184, 0.25f,  0.5f, -136, 56, 0.25f,  1};
    EXPECT_EQ(quad(vertices, 0), first);
    // The right-hand neighbour starts 2 * 24 units before the first one ends, and is laid out after it.
    const std::vector<float> second = quad(vertices, 1);
    EXPECT_FLOAT_EQ(second[0], -136 - 48);
    EXPECT_FLOAT_EQ(second[2], 0);
    EXPECT_FLOAT_EQ(second[3], 0);
}

TEST_F(TileGridTest, OneDrawPerVisibleChunkWithTheTextureAndProgramSetOnce) {
    make(40, 8);
    grid.setTile(0, 0, 1);
    grid.setTile(9, 0, 1);
    grid.setTile(10, 1, 1);
    // Chunks 2 to 4 (centres 1600 to 2880) lie beyond 820 + 4 * 80 + 4 * 80.
    grid.setTile(39, 0, 1);
    engine::Context::currentPROGRAMM = -1;
    const platform::RecordingDevice::Counters before = gpu.counters();
    draw();
    const platform::RecordingDevice::Counters& after = gpu.counters();
    EXPECT_EQ(after.draws - before.draws, 2);
    EXPECT_EQ(after.triangles - before.triangles, 6);
    EXPECT_EQ(after.textureBinds - before.textureBinds, 1);
    EXPECT_EQ(after.programChanges - before.programChanges, 1);
    EXPECT_EQ(engine::Context::currentVB, -1);
    // Culled chunks are not laid out, so the empty ones among them stay.
    EXPECT_EQ(grid.chunkAt(4, 0)->vertexBuffer(), 0u);
    EXPECT_EQ(chunks().size(), 5u);

    // The block: chunk centre, factors 1 and -1, the grid's sin and cos, the chunk's opacity.
    const std::vector<float>* block = gpu.uniformValues(engine::Context::spriteProgramm, engine::Context::U_BLOCK);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::vector<float>(block->begin(), block->begin() + 7), (std::vector<float>{960, 320, 1, -1, 0, 1, 1}));

    // Now chunk 3 (at -160) and chunk 4 (at 480) are on screen; empty chunk 3 leaves at this draw.
    grid.x = -2400;
    const long drawsBefore = gpu.counters().draws;
    draw();
    EXPECT_EQ(gpu.counters().draws - drawsBefore, 1);
    EXPECT_EQ(grid.chunkAt(4, 0)->triangleCount(), 2);
    EXPECT_EQ(grid.chunkAt(3, 0), nullptr);
    EXPECT_NE(grid.chunkAt(2, 0), nullptr);
}

TEST_F(TileGridTest, OnlyTheChunkWhoseCellsChangedUploadsAgain) {
    make(16, 8);
    grid.setTile(0, 0, 1);
    grid.setTile(8, 0, 1);
    draw();
    MTile8x8* left = grid.chunkAt(0, 0);
    MTile8x8* right = grid.chunkAt(1, 0);
    const int leftUploads = gpu.uploadsTo[left->vertexBuffer()];
    const int rightUploads = gpu.uploadsTo[right->vertexBuffer()];

    draw();
    grid.setTile(0, 0, 1);  // the same value changes nothing
    draw();
    EXPECT_EQ(gpu.uploadsTo[left->vertexBuffer()], leftUploads);

    grid.setTile(9, 3, 2);
    const long buffersBefore = static_cast<long>(gpu.liveBuffers());
    draw();
    EXPECT_EQ(gpu.uploadsTo[left->vertexBuffer()], leftUploads);
    EXPECT_EQ(gpu.uploadsTo[right->vertexBuffer()], rightUploads + 1);
    EXPECT_EQ(right->triangleCount(), 4);
    EXPECT_EQ(static_cast<long>(gpu.liveBuffers()), buffersBefore);
}

TEST_F(TileGridTest, AGridWithoutTextureDrawsNothing) {
    grid.setImage(0);  // the picture-less record
    EXPECT_EQ(grid.texture(), nullptr);
    make(8, 8);
    grid.setTile(0, 0, 1);
    const long draws = gpu.counters().draws;
    draw();
    EXPECT_EQ(gpu.counters().draws, draws);
}

// ---- recycling

TEST_F(TileGridTest, EmptyChunksGoBackToTheSpoolAndComeBackWithTheirBuffer) {
    make(16, 8);
    grid.setTile(8, 0, 1);
    draw();
    MTile8x8* chunk = grid.chunkAt(1, 0);
    const platform::BufferId buffer = chunk->vertexBuffer();
    const size_t made = MTile8x8::made();

    grid.setTile(8, 0, -1);
    draw();
    EXPECT_EQ(grid.chunkAt(1, 0), nullptr);
    EXPECT_EQ(chunk->parent, nullptr);
    EXPECT_EQ(MTile8x8::spooled(), 2u);  // chunk 0 was empty from the start and left at the first draw

    const size_t buffers = gpu.liveBuffers();
    grid.setTile(9, 5, 3);
    MTile8x8* again = grid.chunkAt(1, 0);
    EXPECT_EQ(again, chunk);  // the last one released
    EXPECT_EQ(MTile8x8::made(), made);
    EXPECT_EQ(again->parent, &grid);
    EXPECT_EQ(again->getTile(0, 0), -1);
    EXPECT_EQ(again->getTile(1, 5), 3);
    draw();
    EXPECT_EQ(gpu.liveBuffers(), buffers);
    EXPECT_EQ(again->vertexBuffer(), buffer);
    EXPECT_EQ(again->triangleCount(), 2);
}

TEST_F(TileGridTest, DisposalReturnsEveryChunkToTheSpool) {
    make(20, 9);
    grid.W = 4;  // a map shrunk without renewing still gives back all its chunks
    const std::vector<MTile8x8*> before = chunks();
    grid.destructor();
    EXPECT_TRUE(chunks().empty());
    EXPECT_EQ(MTile8x8::spooled(), before.size());
    for (MTile8x8* chunk : before) EXPECT_EQ(chunk->parent, nullptr);

    MTileGrid other;
    other.newPreConstruction();
    other.W = other.H = 8;
    other.constructor();
    EXPECT_EQ(MTile8x8::made(), before.size());
    EXPECT_EQ(MTile8x8::spooled(), before.size() - 1);
}

TEST_F(TileGridTest, ANewContextGivesChunksInUseNewBuffers) {
    make(16, 8);
    grid.setTile(0, 0, 1);
    grid.setTile(8, 0, 1);
    draw();
    grid.setTile(8, 0, -1);
    draw();  // the right chunk goes to the spool with its buffer
    MTile8x8* inUse = grid.chunkAt(0, 0);
    const platform::BufferId old = inUse->vertexBuffer();

    gpu.loseContext();
    gpu.restoreContext();
    engine::Context::init(gpu);
    EXPECT_NE(inUse->vertexBuffer(), 0u);
    EXPECT_NE(inUse->vertexBuffer(), old);
    EXPECT_EQ(MTile8x8::spooled(), 1u);

    const int uploads = gpu.uploadsTo[inUse->vertexBuffer()];  // the zeroed contents
    draw();
    EXPECT_EQ(gpu.uploadsTo[inUse->vertexBuffer()], uploads + 1);
    EXPECT_EQ(inUse->triangleCount(), 2);
}

// ---- the object library

TEST_F(TileGridTest, TheLibraryBuildsGridsFromTheirMapAndWritesItBack) {
    testing_support::loadClassTables();
    engine::Lib::fromXML("<scenes/>", R"(<objects>
        <node ueuaaie="field" classID="17" scale="1" alpha="1" visible="true" image="1" tileW="80" tileH="80"
              wField="24" hField="24" W="5" H="5" tm="2,3,0,,5,,7,,"/>
        <node ueuaaie="broken" classID="17" scale="1" alpha="1" visible="true" W="5" H="5" tm="2,3,0"/>
    </objects>)");
    auto* built = dynamic_cast<MTileGrid*>(engine::Lib::loadObject("field"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->W, 2);
    EXPECT_EQ(built->H, 3);
    EXPECT_EQ(built->getTile(1, 1), 7);
    EXPECT_EQ(built->chunkAt(0, 0)->getTile(0, 2), 5);
    EXPECT_EQ(built->texture(), (*MT::getAnim(SHEET))[0]);
    EXPECT_EQ(engine::Lib::objToArray(*built).tileMap, "2,3,0,,5,,7,,");

    // A map that does not read leaves the grid at its fields' size, all empty.
    auto* broken = dynamic_cast<MTileGrid*>(engine::Lib::loadObject("broken"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->W, 5);
    EXPECT_EQ(broken->getTile(0, 0), -1);

    const size_t spooled = MTile8x8::spooled();
    engine::Lib::disposeObjectAndChildrens(built);
    EXPECT_EQ(MTile8x8::spooled(), spooled + 1);
}

// ---- terrain rule

TEST_F(TileGridTest, TerrainPicturesFollowTheirUpperAndLeftNeighbours) {
    using P = TileGridProcessor;
    struct Case {
        const char* what;
        int32_t left, up;  // pictures of cells (0, 1) and (1, 0); -1 empty
        int32_t type;
        std::set<int32_t> pictures;  // possible pictures of cell (1, 1)
    };
    const Case cases[] = {
        {"water", 1, 1, P::WATER, {-1}},
        {"ground below a wall, water left", -1, 7, P::GROUND, {3}},
        {"ground below ground, water left", -1, 0, P::GROUND, {0}},
        {"ground below water, water left", -1, -1, P::GROUND, {0}},
        {"ground below a mountain, ground left", 2, 6, P::GROUND, {4, 5}},
        {"ground below ground, wood left", 8, 4, P::GROUND, {1, 2}},
        {"mountain", -1, -1, P::MOUNTAIN, {6}},
        {"wood with wood left", 9, -1, P::WOOD, {9, 10}},
        {"wood with ground left", 0, 7, P::WOOD, {8}},
        {"wall", 1, 1, P::WALL, {7}},
        {"broken wall", 1, 1, P::BROKEWALL, {11}},
    };
    engine::system::Random::seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int32_t> seen;
        for (int round = 0; round < 32; ++round) {
            grid.setMap(MTileGrid::Map(3, std::vector<int32_t>(3, -1)));
            grid.setTile(0, 1, c.left);
            grid.setTile(1, 0, c.up);
            P::onTileEditCallback(grid, 1, 1, c.type);
            seen.insert(grid.getTile(1, 1));
        }
        EXPECT_EQ(seen, c.pictures);
    }
}

TEST_F(TileGridTest, AnEditRedoesTheCellsBelowLeftAndRight) {
    using P = TileGridProcessor;
    // Row 1: ground, ground, mountain; below the middle: wood.
    grid.setMap({{-1, 0, -1}, {-1, 1, 8}, {-1, 6, -1}});
    P::onTileEditCallback(grid, 1, 1, P::WALL);
    EXPECT_EQ(grid.getTile(1, 1), 7);
    EXPECT_EQ(grid.getTile(1, 2), 8);   // wood, water left
    EXPECT_EQ(grid.getTile(0, 1), 0);   // ground, water left and up
    EXPECT_EQ(grid.getTile(2, 1), 6);   // a mountain stays a mountain
    EXPECT_EQ(grid.getTile(1, 0), -1);  // the cell above is left alone

    grid.setMap({{-1, 0, -1}, {-1, 1, -1}, {-1, 0, -1}});
    P::onTileEditCallback(grid, 1, 1, P::WALL);
    EXPECT_TRUE(grid.getTile(2, 1) == 1 || grid.getTile(2, 1) == 2);  // ground now has a wall to its left

    const std::vector<std::pair<int32_t, int32_t>> imageTypes = {
        {-1, P::WATER}, {0, P::GROUND}, {5, P::GROUND}, {6, P::MOUNTAIN}, {7, P::WALL}, {8, P::WOOD},
        {10, P::WOOD},  {11, P::BROKEWALL}, {12, P::WATER}, {15, P::WATER}, {99, P::WATER}};
    for (auto [picture, type] : imageTypes) EXPECT_EQ(P::imageToType(picture), type) << picture;
    EXPECT_EQ(P::types, (std::vector<std::string>{"ground", "mountain", "wood", "wall", "broke wall"}));
}
