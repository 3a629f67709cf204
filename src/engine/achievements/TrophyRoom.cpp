#include "engine/achievements/TrophyRoom.h"

namespace engine::achievements {

void TrophyRoom::newPreConstruction() {
    MScene::newPreConstruction();
    showAnimationSound = 0;
}

void TrophyRoom::describe(system::ClassBuilder<TrophyRoom>& b) {
    b.field("showAnimationSound", &TrophyRoom::showAnimationSound);
}

}  // namespace engine::achievements
