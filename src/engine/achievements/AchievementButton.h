#pragma once
// One achievement: a counter with a goal, shown as a button on the trophy shelf. The buttons of the trophy
// room are the records; any code counts progress through the class-wide operations by name.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MButton.h"
#include "engine/system/ClassBuilder.h"

namespace engine::achievements {

class AchievementButton : public MButton {
public:
    // Progress reaches the permanent store this often, when it changed.
    static constexpr double SAVE_INTERVAL_MS = 10000;

    // ---- data fields

    // Goal of the counter.
    int32_t countToGive = 0;
    // The same achievement in the platform's game services; empty: the build's identifier for the name.
    std::string androidAchievementID;
    // Animation shown while not earned, or until revealed.
    int32_t pic_noGived = 0;

    // ---- record state

    // Animation shown once earned and revealed: the button's animation at construction.
    int32_t pic = 0;
    bool gived = false;
    int32_t currentCounter = 0;
    // Earned in this run and not yet revealed in the trophy room.
    bool needAnim = false;
    // The counter changed since it was last saved.
    bool modified = false;

    // ---- class-wide operations
    //
    // Each of the first four builds the trophy room first when no record exists yet.

    // Adds to the counter; earns the achievement at its goal. Nothing for an earned one or an unknown name.
    static void giveIt(std::string_view name, int32_t count = 1);
    // Sets the counter without marking it for the next save.
    static void resetCount(std::string_view name, int32_t count = 0);
    // 0 for an unknown name.
    static int32_t currentCount(std::string_view name);
    // True for an unknown name.
    static bool isGived(std::string_view name);
    // Every record reads its saved values again (after a settings import).
    static void reloadAll();
    // Writes the counter of every modified record and clears its mark.
    static void saveAll();

    // The records in shelf order; empty until the trophy room is built.
    static const std::vector<AchievementButton*>& records() { return records_; }
    static AchievementButton* find(std::string_view name);

    void newPreConstruction() override;
    // Becomes a record when it stands inside the trophy room.
    void constructor() override;
    void destructor() override;

    static void describe(system::ClassBuilder<AchievementButton>& b);

private:
    // Builds the trophy room when no record exists yet.
    static void ensureRecords();
    // The first record creates the registry and starts the save timer.
    static void createRegistry();
    void load();
    void earn();

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        bool registryCreated_ = false;
        std::map<std::string, AchievementButton*, std::less<>> registry_;
        std::vector<AchievementButton*> records_;
        bool anyModified_ = false;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline bool& registryCreated_ = classState.registryCreated_;
    static inline std::map<std::string, AchievementButton*, std::less<>>& registry_ = classState.registry_;
    static inline std::vector<AchievementButton*>& records_ = classState.records_;
    // Some record is modified.
    static inline bool& anyModified_ = classState.anyModified_;
};

inline AchievementButton::State AchievementButton::classState;

}  // namespace engine::achievements
