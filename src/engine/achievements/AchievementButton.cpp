/*
 * Keeps progress counts in one static map shared by all buttons and keyed by name, apart from the
 * per-button fields that describe registers.
 */
#include "engine/achievements/AchievementButton.h"

namespace engine::achievements {

namespace {

// Creates a missing counter at 0; a std::string is built only then, as the map can search by
// string_view.
int32_t& counter(std::map<std::string, int32_t, std::less<>>& counters, std::string_view name) {
    auto it = counters.find(name);
    if (it == counters.end()) it = counters.emplace(std::string(name), 0).first;
    return it->second;
}

}  // namespace

void AchievementButton::giveIt(std::string_view name, int32_t count) { counter(counters_, name) += count; }

void AchievementButton::resetCount(std::string_view name, int32_t count) { counter(counters_, name) = count; }

// Reading an unknown name gives 0 without adding an entry.
int32_t AchievementButton::currentCount(std::string_view name) {
    auto it = counters_.find(name);
    return it == counters_.end() ? 0 : it->second;
}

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
