#pragma once
// What the gameplay scene's files share: its constants and small helpers.

#include <cstdint>
#include <string>

#include "engine/Lib.h"
#include "engine/system/Settings.h"

namespace gameObjects::scenes::parts {

using engine::Lib;
using engine::system::Settings;
using engine::system::Value;

// One bee for every five levels, topped up at tick 15 and then every three minutes.
constexpr int32_t BEE_LEVELS = 5;
constexpr int32_t BEE_PERIOD = 10800;
constexpr int32_t BEE_TICK = 15;
constexpr double PINATA_START_X = 820 + 340;
constexpr double PINATA_REST_X = 410;
constexpr double DEFAULT_BAG_X = 240;
// The global x of a node whose globals were never computed.
constexpr double UNPLACED = -100000;

inline std::string levelName(int32_t level) { return "pinata_" + std::to_string(level); }

inline std::string savedName(const char* key, const char* fallback) {
    return Settings::read(key, Value(fallback)).toText();
}

template <class T>
T* loadAs(const std::string& name) {
    engine::MDisplayObject* o = Lib::loadObject(name);
    if (auto* typed = dynamic_cast<T*>(o)) return typed;
    o->remove();
    return nullptr;
}

}  // namespace gameObjects::scenes::parts
