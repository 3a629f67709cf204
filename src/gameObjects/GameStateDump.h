#pragma once
// The game's running state for the headless state dump and for bug reports.

#include <string>

namespace gameObjects {

class GameStateDump {
public:
    // A JSON object text.
    static std::string toJson();
};

}  // namespace gameObjects
