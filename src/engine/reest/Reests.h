#pragma once
// The game's three registries, each filled once at start from its own data file.

#include "engine/reest/Reest.h"

namespace engine::reest {

class Reests {
public:
    // Texture registry: animation IDs of the pictures.
    static Reest greest;
    // Class registry: class IDs of the scene and object data.
    static Reest oreest;
    // Sound registry: sound IDs.
    static Reest sreest;
};

}  // namespace engine::reest
