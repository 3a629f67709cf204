#include "engine/MSlice9.h"

namespace engine {

void MSlice9::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    animation = frame = 0;
}

void MSlice9::describe(system::ClassBuilder<MSlice9>& b) {
    b.field("animation", &MSlice9::animation).field("frame", &MSlice9::frame);
}

void MSlice9::onContextCreated() {}

}  // namespace engine
