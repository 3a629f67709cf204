#pragma once
// One achievement: a counter with a goal, shown as a button on the trophy shelf.

#include <cstdint>
#include <string>

#include "engine/MButton.h"
#include "engine/system/ClassBuilder.h"

namespace engine::achievements {

class AchievementButton : public MButton {
public:
    // ---- data fields

    // Goal of the counter.
    int32_t countToGive = 0;
    // The same achievement in the platform's game services; empty for none.
    std::string androidAchievementID;
    // Animation shown while not earned, or until revealed.
    int32_t pic_noGived = 0;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<AchievementButton>& b);
};

}  // namespace engine::achievements
