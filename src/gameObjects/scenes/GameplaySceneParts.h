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

// Where the container stands without a saved place.
constexpr double DEFAULT_BAG_X = 240;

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
