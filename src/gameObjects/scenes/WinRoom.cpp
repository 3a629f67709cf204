/*
 * Gives the "WINNER" achievement when the scene is shown; submitHiscores, exposed to the engine as
 * a static method, submits the gold before it closes the scenes.
 */
#include "gameObjects/scenes/WinRoom.h"

#include "engine/MStage.h"
#include "engine/achievements/AchievementButton.h"
#include "gameObjects/GameState.h"
#include "gameObjects/scenes/MainMenu.h"

namespace gameObjects::scenes {

void WinRoom::submitHiscores() {
    MainMenu::submit(game.gold);
    engine::MStage::closeAllScenes();
}

void WinRoom::onShow() { engine::achievements::AchievementButton::giveIt("WINNER", 1); }

void WinRoom::describe(engine::system::ClassBuilder<WinRoom>& b) { b.staticMethod("submitHiscores", submitHiscores); }

}  // namespace gameObjects::scenes
