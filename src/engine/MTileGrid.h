#pragma once
// A map of tiles cut from one texture, drawn in chunks of 8 by 8 cells.

#include <cstdint>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MTileGrid : public MDisplayObjectContainer {
public:
    // ---- data fields

    // Map width (columns) and height (rows).
    int32_t W = 25;
    int32_t H = 25;
    // Animation ID of the tile texture; -1 for none.
    int32_t image = -1;
    // Cell pitch in the grid's local units.
    double tileW = 80;
    double tileH = 80;
    // Margin by which each tile overhangs its cell on every side.
    double wField = 24;
    double hField = 24;

    void newPreConstruction() override;

    // A new GPU context: every instance's own vertex buffers are gone and are made again when needed.
    static void onContextCreated();

    static void describe(system::ClassBuilder<MTileGrid>& b);
};

}  // namespace engine
