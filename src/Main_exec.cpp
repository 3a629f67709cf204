#include "Main_exec.h"

#include "engine/MStage.h"
#include "engine/StateDump.h"
#include "engine/system/Settings.h"
#include "gameObjects/GameClasses.h"
#include "gameObjects/GameDataCheck.h"
#include "gameObjects/GameStateDump.h"
#include "gameObjects/SaveRepair.h"
#include "gameObjects/scenes/GameplayScene.h"

Main_exec::Main_exec(platform::Host& host) : MEngine(host) {
    gameObjects::registerGameClasses();
    // Hands the engine a function to call, so engine code need not know the game's types.
    engine::StateDump::gameState = gameObjects::GameStateDump::toJson;
}

void Main_exec::onEntryStart() {
    platform::Host& h = host();
    h.showSplash(true);
    h.setBackgroundColor(BACKGROUND);
    c_text = h.readDataFile("texts.txt");
    c_greest = h.readDataFile("greest.xml");
    c_classes = h.readDataFile("classes.xml");
    c_sounds = h.readDataFile("sounds.xml");
    c_reflections = h.readDataFile("reflections.xml");
    c_sceneslib = h.readDataFile("scenes.xml");
    c_objectslib = h.readDataFile("objects.xml");
    c_fonts = h.readDataFile("fonts.xml");
    engine::system::Settings::init(GAME_ID, h.storage());
}

// Unplayable data stops here, before any scene; a saved game is made sound before the menu asks about it.
void Main_exec::init() {
    gameObjects::GameDataCheck::require();
    gameObjects::SaveRepair::repair();
    host().showSplash(false);
    engine::MStage::showItSceneNow("mainMenu");
}

// A window closed in play keeps the game as leaving the scene would; the stores were flushed before this runs.
void Main_exec::onTerminate() {
    if (!gameObjects::scenes::GameplayScene::shown()) return;
    gameObjects::scenes::GameplayScene::save();
    // Without this second flush, what save() just stored would miss the earlier one.
    engine::system::Settings::flush();
}
