#pragma once
// The game's own class tables, read from the data files the binary carries.

#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/reest/Reests.h"
#include "gameObjects/GameClasses.h"
#include "platform/EmbeddedData.h"

namespace testing_support {

// Every class registered and the class registry file read (class IDs ↔ names).
inline void loadClassRegistry() {
    gameObjects::registerGameClasses();
    if (!engine::reest::Reests::oreest.getItemByID(1))
        engine::reest::Reests::oreest.fromXML(platform::embeddedDataFile("classes.xml"));
}

// The class registry and the field-type table, as the game has them after start-up.
inline void loadClassTables() {
    loadClassRegistry();
    engine::Lib::reflectionsFromXML(platform::embeddedDataFile("reflections.xml"));
}

}  // namespace testing_support
