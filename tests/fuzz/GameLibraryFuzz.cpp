// Feeds arbitrary text to the object library with every game class registered and the game's own class
// and field-type tables read, then builds and disposes each object it holds and checks the library as
// the start-up does: nothing a library says may crash the game.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Lib.h"
#include "engine/MDisplayObject.h"
#include "engine/MStage.h"
#include "engine/reest/Reests.h"
#include "gameObjects/GameClasses.h"
#include "gameObjects/GameDataCheck.h"
#include "platform/EmbeddedData.h"

namespace {

bool setUp() {
    gameObjects::registerGameClasses();
    engine::reest::Reests::oreest.fromXML(platform::embeddedDataFile("classes.xml"));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = setUp();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::MStage::reset();
    engine::Lib::clearStaticScenes();
    engine::Lib::clear();
    engine::Lib::reflectionsFromXML(platform::embeddedDataFile("reflections.xml"));
    try {
        engine::Lib::fromXML("<scenes/>", text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    (void)gameObjects::GameDataCheck::problems();
    for (const std::string& name : engine::Lib::getObjectsList("")) {
        try {
            engine::MDisplayObject* object = engine::Lib::loadObject(name);
            engine::Lib::disposeObjectAndChildrens(object);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
