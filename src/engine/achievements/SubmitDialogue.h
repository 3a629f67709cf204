#pragma once
// The score dialogue: shows a score with the player's name, takes typing into the name and submits the score
// to the platform leaderboard.

#include <cstdint>
#include <string>

#include "engine/MMovieClip.h"
#include "engine/system/ClassBuilder.h"

namespace engine {
class MButton;
class MTextField;
}  // namespace engine

namespace engine::achievements {

class SubmitDialogue : public MMovieClip {
public:
    // In UTF-16 code units.
    static constexpr size_t MAX_NAME_LENGTH = 16;

    // ---- data fields
    MTextField* scoreTxt = nullptr;
    MTextField* nameTxt = nullptr;
    MDisplayObject* caret = nullptr;
    MButton* submitBtn = nullptr;

    // ---- set by the opener
    int32_t score = 0;
    std::string androidLeaderboardID;
    std::string iOSLeaderboardID;

    // ---- class-wide
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::string playerName;
        bool disableNameEdit = false;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline std::string& playerName = classState.playerName;
    static inline bool& disableNameEdit = classState.disableNameEdit;

    // Also saved, as "playerName" of the permanent store.
    static void setPlayerName(const std::string& name);

    // Posts the score and closes the current scene.
    void submit();
    // Backspace, left arrow and Delete take the last character away; a printable key adds its character.
    void onKey(int32_t code);

    void newPreConstruction() override;
    // Shows the saved name and starts listening to the window's keys.
    void constructor() override;
    void destructor() override;
    void update() override;

    static void describe(system::ClassBuilder<SubmitDialogue>& b);

private:
    int keyListener_ = 0;
};

inline SubmitDialogue::State SubmitDialogue::classState;

}  // namespace engine::achievements
