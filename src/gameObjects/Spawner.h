#pragma once
// Spawns a library object when its timeline calls it.

#include <string>

#include "engine/MMovieClip.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Spawner : public engine::MMovieClip {
public:
    // ---- data fields

    // Library name of the object spawned.
    std::string object;

    // Launch speed and the spread of directions in radians.
    double speed = 0;
    double directionSpread = 0;

    // Aims spawned sprites into the bag.
    bool spawnToBag = false;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Spawner>& b);
};

}  // namespace gameObjects
