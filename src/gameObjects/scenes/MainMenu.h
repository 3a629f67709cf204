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
    // The leaderboard identifiers of the two mobile platforms are values of the build (engine::ads::ServiceIds).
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
    // The trophy button shows its padlock until a first trophy is earned.
    void showTrophyState();
    // Hides the leaderboard button when the platform has no game services.
    void placeServiceButtons();
};

}  // namespace gameObjects::scenes
