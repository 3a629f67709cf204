#include "engine/achievements/AchievementButton.h"

namespace engine::achievements {

void AchievementButton::newPreConstruction() {
    MButton::newPreConstruction();
    countToGive = 0;
    androidAchievementID.clear();
    pic_noGived = 0;
}

void AchievementButton::describe(system::ClassBuilder<AchievementButton>& b) {
    using T = AchievementButton;
    b.field("countToGive", &T::countToGive)
        .field("androidAchievementID", &T::androidAchievementID)
        .field("pic_noGived", &T::pic_noGived);
}

}  // namespace engine::achievements
