// The saved game, a new game and going on with one.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>

#include "engine/Lib.h"
#include "engine/MStage.h"
#include "engine/system/MLocale.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/SavedGame.h"

namespace gameObjects::scenes {

using engine::Lib;
using engine::MStage;
using engine::system::MLocale;
using engine::system::Settings;

void GameplayScene::load() { SavedGame::load(); }

void GameplayScene::save() { SavedGame::save(); }

bool GameplayScene::continuePossible() { return SavedGame::continuePossible(); }

void GameplayScene::startNewGame() {
    reset();
    startLevel();
}

void GameplayScene::startNewGameSafe() {
    if (!continuePossible()) {
        startNewGame();
        return;
    }
    MStage::showQuestion(
        MLocale::g("SUREENEW_TITLE"), MLocale::g("SUREENEW_TEXT"), MLocale::g("YES"), [] { startNewGame(); },
        MLocale::g("NO"));
}

void GameplayScene::continueGame() {
    if (!continuePossible()) {
        startNewGame();
        return;
    }
    if (game.instance) {
        MStage::showItSceneNow(game.instance);
        return;
    }
    load();
    startLevel();
}

void GameplayScene::startLevel() { MStage::showItSceneNow("level1"); }

void GameplayScene::reset() {
    Settings::clearAll(false);
    load();
    if (!game.instance) return;
    game.instance->removePinata();
    game.levelInitDue = true;
    if (MStage::currentScene == game.instance ||
        std::ranges::find(MStage::showStack, game.instance) != MStage::showStack.end())
        return;
    // A new game starts in a scene built afresh: the hints come back, and nothing of the old game (candy in
    // flight, bees, title letters) is left over. The bag goes first, as it takes its front part along.
    if (game.currentBag) game.currentBag->remove();
    Lib::forgetStaticScene(game.instance->nameInLib);
    game.instance = game.currentScene = nullptr;
    game.currentGlowe = nullptr;
    game.currentWeapon = nullptr;
}

}  // namespace gameObjects::scenes
