// Feeds arbitrary bytes as the saved settings store to a new game with the game's own data: the store is
// read and repaired as at start-up, then the gameplay scene is shown, played for a while and saved.
// No saved value may crash the game.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Lib.h"
#include "engine/MStage.h"
#include "engine/reest/Reests.h"
#include "engine/system/Settings.h"
#include "gameObjects/GameClasses.h"
#include "gameObjects/SaveRepair.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "platform/EmbeddedData.h"
#include "platform/JsonFileStorage.h"

namespace {

using gameObjects::game;
using gameObjects::scenes::GameplayScene;

constexpr int TICKS = 40;

// A folder of its own for this process, removed with its contents on destruction.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pp-saved-game-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer itself, so the pattern has to be a writable
        // string that ends in them.
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
    }
    ~TempFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

// Runs once per process: the registered classes, the tables and both libraries are shared by the
// inputs that follow.
bool setUp() {
    gameObjects::registerGameClasses();
    engine::reest::Reests::oreest.fromXML(platform::embeddedDataFile("classes.xml"));
    engine::Lib::reflectionsFromXML(platform::embeddedDataFile("reflections.xml"));
    engine::Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
    return true;
}

}  // namespace

// Unlike the load of a damaged library, a damaged save has no accepted exception: nothing is
// caught here, so whatever is thrown ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = setUp();
    (void)ready;
    static TempFolder folder;
    std::error_code error;
    // The folder outlives the input, so files left from the previous one, its flushed save among
    // them, are deleted first.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path, error))
        std::filesystem::remove_all(entry.path(), error);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the storage is made.
    std::ofstream(std::filesystem::path(folder.path) / "zandreltk-1.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    platform::JsonFileStorage storage(folder.path, [](const std::string&) {});
    engine::system::Settings::init("tk-1", storage);
    engine::MStage::reset();
    engine::Lib::clearStaticScenes();
    // Cleared so that no game or scene pointer from an earlier input carries over into this one.
    game.instance = game.currentScene = nullptr;
    // Repair comes after the settings are opened and before the gameplay scene loads, so the scene
    // starts from repaired values.
    gameObjects::SaveRepair::repair();
    GameplayScene::load();

    auto* scene = dynamic_cast<GameplayScene*>(engine::Lib::loadScene("level1"));
    // The cast gives null for a scene of another class too; that would be a fault of the game's
    // own data, not of the input.
    if (!scene) abort();
    engine::MStage::currentScene = scene;
    scene->onShowRecursive();
    scene->recalcGlobalsRecursive();
    scene->onShow();
    for (int tick = 0; tick < TICKS; ++tick) scene->updateInner();
    scene->onHide();
    // Flushed after onHide(), so changes the scene makes to the settings while hiding are included
    // in the save.
    engine::system::Settings::flush();
    engine::MStage::reset();
    return 0;
}
