#pragma once
// The state a headless run reports: scene stack, display trees, engine counters, stores.

#include <functional>
#include <string>

namespace engine {

class StateDump {
public:
    // The game's running state as a JSON object text; the engine knows nothing of the game, so the game
    // registers it. Without it, or when it gives no object, "game" is an empty object.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::function<std::string()> gameState;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline std::function<std::string()>& gameState = classState.gameState;

    static std::string toJson();
};

inline StateDump::State StateDump::classState;

}  // namespace engine
