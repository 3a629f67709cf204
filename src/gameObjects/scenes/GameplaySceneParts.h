#pragma once
// What the gameplay scene's files share: its constants and small helpers.

#include <cstdint>
#include <string>

#include "engine/system/Settings.h"

namespace gameObjects::scenes::parts {

using engine::system::Settings;
using engine::system::Value;

// Where the container stands without a saved place.
constexpr double DEFAULT_BAG_X = 240;

inline std::string savedName(const char* key, const char* fallback) {
    return Settings::read(key, Value(fallback)).toText();
}

}  // namespace gameObjects::scenes::parts
