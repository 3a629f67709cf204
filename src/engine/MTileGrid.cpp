#include "engine/MTileGrid.h"

namespace engine {

void MTileGrid::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    W = H = 25;
    image = -1;
    tileW = tileH = 80;
    wField = hField = 24;
}

void MTileGrid::describe(system::ClassBuilder<MTileGrid>& b) {
    using T = MTileGrid;
    b.field("W", &T::W)
        .field("H", &T::H)
        .field("image", &T::image)
        .field("tileW", &T::tileW)
        .field("tileH", &T::tileH)
        .field("wField", &T::wField)
        .field("hField", &T::hField);
}

void MTileGrid::onContextCreated() {}

}  // namespace engine
