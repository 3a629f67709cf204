#pragma once
// One achievement: a counter with a goal, shown as a button on the trophy shelf.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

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

    // ---- counters
    //
    // Gameplay counts progress by achievement name. Only the counters exist so far: no goal is checked, nothing
    // is earned, shown or saved yet.
    static void giveIt(std::string_view name, int32_t count = 1);
    static void resetCount(std::string_view name, int32_t count = 0);
    static int32_t currentCount(std::string_view name);

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<AchievementButton>& b);

private:
    static inline std::map<std::string, int32_t, std::less<>> counters_;
};

}  // namespace engine::achievements
