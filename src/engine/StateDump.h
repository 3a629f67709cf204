#pragma once
// The state a headless run reports: scene stack, display trees, engine counters, stores.

#include <functional>
#include <string>

namespace engine {

class StateDump {
public:
    // The game's running state as a JSON object text; the engine knows nothing of the game, so the game
    // registers it. Without it, or when it gives no object, "game" is an empty object.
    static inline std::function<std::string()> gameState;

    static std::string toJson();
};

}  // namespace engine
