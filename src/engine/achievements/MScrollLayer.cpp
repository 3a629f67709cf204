#include "engine/achievements/MScrollLayer.h"

namespace engine::achievements {

void MScrollLayer::newPreConstruction() {
    MSprite::newPreConstruction();
    visibleArea = fullArea = SCREEN_AREA;
}

void MScrollLayer::describe(system::ClassBuilder<MScrollLayer>& b) {
    b.field("visibleArea", &MScrollLayer::visibleArea).field("fullArea", &MScrollLayer::fullArea);
}

}  // namespace engine::achievements
