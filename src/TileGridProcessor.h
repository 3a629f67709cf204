#pragma once
// An editing rule for tile grids: picks the tile picture of a terrain type from the types of the cells
// above and to the left, so shores, cliffs and forest edges join up.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class MTileGrid;
}

class TileGridProcessor {
public:
    static constexpr int32_t WATER = 0;
    static constexpr int32_t GROUND = 1;
    static constexpr int32_t MOUNTAIN = 2;
    static constexpr int32_t WOOD = 3;
    static constexpr int32_t WALL = 4;
    static constexpr int32_t BROKEWALL = 5;

    // Display names of the types from GROUND on, in order.
    static inline const std::vector<std::string> types = {"ground", "mountain", "wood", "wall", "broke wall"};

    // The terrain type a tile picture shows; an empty cell and unknown pictures are water.
    static int32_t imageToType(int32_t picture);
    // Sets the cell for the type, then redoes the cells below, left and right from their own types.
    static void onTileEditCallback(engine::MTileGrid& grid, int X, int Y, int32_t type);

private:
    static void setForType(engine::MTileGrid& grid, int X, int Y, int32_t type);
};
