#pragma once
// The first scene: a dancing pinata and the menu buttons.

#include <cstdint>
#include <string>

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace engine {
class MButton;
class MMovieClip;
}  // namespace engine

namespace gameObjects {
class Pinata;
}  // namespace gameObjects

namespace gameObjects::scenes {

class MainMenu : public engine::MScene {
public:
    // Leaderboard identifiers of the game-services accounts of the two mobile platforms.
    static constexpr const char* LEADERBOARD_ID = "leaderboard_gold";
    static constexpr const char* LEADERBOARD_ID_IOS = "pinatapummel.gold";
    // The rating prompt may appear from this many counted events on.
    static constexpr int32_t RATE_PROMPT_EVENTS = 14;
    // The pinata that dances in the menu.
    static constexpr const char* MENU_PINATA = "pinata_1";

    // ---- scene fields

    engine::MButton* exitBtn = nullptr;
    engine::MDisplayObject* fader = nullptr;
    engine::MMovieClip* playBtnClip = nullptr;
    // The first pinata in the scene, for the dance.
    Pinata* pinata = nullptr;

    // ---- class-wide operations

    static void submit(int32_t score);
    static void showLeaderboard();
    // Counts one event toward the rating prompt.
    static void ratePromptShow();
    static void stopMusic();

    void newPreConstruction() override;
    void constructor() override;
    void onShow() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<MainMenu>& b);

private:
    // The analytics sink has no back end on this platform: events go to the debug output.
    static void trackEvent(const std::string& category, const std::string& action, const std::string& label);

    static inline bool ratePromptCreated_ = false;
};

}  // namespace gameObjects::scenes
