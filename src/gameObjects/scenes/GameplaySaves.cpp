// The saved game, a new game and going on with one.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Lib.h"
#include "engine/MStage.h"
#include "engine/system/MLocale.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Economy.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SaveRepair.h"
#include "gameObjects/scenes/GameplaySceneParts.h"

namespace gameObjects::scenes {

using parts::levelName;
using parts::UNPLACED;

using engine::Lib;
using engine::MStage;
using engine::system::MLocale;
using engine::system::Settings;
using engine::system::Value;

void GameplayScene::load() {
    SaveRepair::repair();
    game.playersAccuracy = Settings::read("playersAccuracy", Value(1)).toInt();
    game.currentLevel = Settings::read("currentLevel", Value(1)).toInt();
    game.candiesValue = Settings::read("candiesValue", Value(2)).toInt();
    Economy::set(Settings::read("gold", Value(0)).toInt());
    game.playersPow = Settings::read("playersPow", Value(1)).toInt();
}

void GameplayScene::save() {
    if (game.pinata) Settings::write("HP", Value(game.pinata->curHP));
    // A piñata beaten in the pause before the next one is saved as won, so a restart does not bring it back whole.
    const bool beaten = !game.pinata && game.instance && !game.instance->needInit_ &&
                        Lib::hasObject(levelName(game.currentLevel)) &&
                        Lib::hasObject(levelName(game.currentLevel + 1));
    if (beaten) Settings::clear("HP");
    if (game.currentBag) {
        const double gx = game.currentBag->x_Global;
        const bool placed = std::isfinite(gx) && gx != 0 && gx != UNPLACED;
        Settings::write("bagX", Value(placed ? gx : game.currentBag->x));
    }
    Settings::write("currentLevel", Value(beaten ? game.currentLevel + 1 : game.currentLevel));
    Settings::write("candiesValue", Value(game.candiesValue));
    Settings::write("gold", Value(game.gold));
    Settings::write("playersAccuracy", Value(game.playersAccuracy));
    Settings::write("playersPow", Value(game.playersPow));
}

bool GameplayScene::continuePossible() {
    const Value level = Settings::read("currentLevel");
    return !level.isNone() && Lib::hasObject(levelName(level.toInt()));
}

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
    game.instance->needInit_ = true;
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

std::string GameplayScene::getCurrentItem(const std::string& type) {
    const Value v = Settings::read("current_" + type);
    return v.isNone() ? std::string() : v.toText();
}

void GameplayScene::setCurrentItem(const std::string& type, const std::string& name) {
    if (type == "weapon") Settings::write("currentWeaponLvl", Value(-1));
    if (getCurrentItem(type) != name) Settings::write("current_" + type, Value(name));
}

}  // namespace gameObjects::scenes
