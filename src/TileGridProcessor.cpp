/*
 * Keeps tile pictures fitting their neighbours after an edit. Terrain types are not stored apart:
 * they are read back from the pictures in the grid.
 */
#include "TileGridProcessor.h"

#include "engine/MTileGrid.h"
#include "engine/system/Random.h"

namespace {

// One of two pictures, each with chance one half.
int32_t either(int32_t a, int32_t b) { return engine::system::Random::next() < 0.5 ? a : b; }

}  // namespace

int32_t TileGridProcessor::imageToType(int32_t picture) {
    if (picture >= 0 && picture <= 5) return GROUND;
    switch (picture) {
    case 6: return MOUNTAIN;
    case 7: return WALL;
    case 8:
    case 9:
    case 10: return WOOD;
    case 11: return BROKEWALL;
    default: return WATER;
    }
}

void TileGridProcessor::onTileEditCallback(engine::MTileGrid& grid, int X, int Y, int32_t type) {
    // Must come first, since the cells below and to the right read this cell's new picture as
    // their neighbour.
    setForType(grid, X, Y, type);
    setForType(grid, X, Y + 1, imageToType(grid.getTile(X, Y + 1)));
    setForType(grid, X - 1, Y, imageToType(grid.getTile(X - 1, Y)));
    setForType(grid, X + 1, Y, imageToType(grid.getTile(X + 1, Y)));
}

// Cells outside the map read as empty, which is water.
void TileGridProcessor::setForType(engine::MTileGrid& grid, int X, int Y, int32_t type) {
    const int32_t up = imageToType(grid.getTile(X, Y - 1));
    const int32_t left = imageToType(grid.getTile(X - 1, Y));
    // Stays -1 for WATER, which imageToType reads back as WATER.
    int32_t picture = -1;
    switch (type) {
    case GROUND:
        // Ground with land on its left gets 4 or 5 below a mountain, but 1 or 2 below ground or
        // water.
        if (left != WATER) picture = up > GROUND ? either(4, 5) : either(1, 2);
        else picture = up > GROUND ? 3 : 0;
        break;
    case MOUNTAIN: picture = 6; break;
    case WOOD: picture = left > GROUND ? either(9, 10) : 8; break;
    case WALL: picture = 7; break;
    case BROKEWALL: picture = 11; break;
    default: break;
    }
    grid.setTile(X, Y, picture);
}
