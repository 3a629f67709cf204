#pragma once
// The game's three registries, each filled once at start from its own data file.

#include "engine/reest/Reest.h"

namespace engine::reest {

class Reests {
public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        Reest greest;
        Reest oreest;
        Reest sreest;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    // Texture registry: animation IDs of the pictures.
    static inline Reest& greest = classState.greest;
    // Class registry: class IDs of the scene and object data.
    static inline Reest& oreest = classState.oreest;
    // Sound registry: sound IDs.
    static inline Reest& sreest = classState.sreest;
};

}  // namespace engine::reest
