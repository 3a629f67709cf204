#pragma once
// The prompt that asks the player to rate the app. The platform's prompt decides by itself, from the
// thresholds it was created with and its own counts, when to appear.

#include <cstdint>

namespace engine::ads {

class RatePromptManager {
public:
    RatePromptManager() = delete;

    // Counts one event, creating the prompt on first use; the thresholds count only then.
    static void incrementEvent(int32_t minLaunchesTilPrompt = 0, int32_t minEventsTilPrompt = 0,
                               int32_t minDaysTilPrompt = 0, int32_t coolDownDays = 0);

    static bool created() { return created_; }

private:
public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        bool created_ = false;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline bool& created_ = classState.created_;
};

inline RatePromptManager::State RatePromptManager::classState;

}  // namespace engine::ads
