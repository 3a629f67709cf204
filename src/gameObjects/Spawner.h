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

    // Where spawned objects go; none means the current scene. Set only by code.
    engine::MDisplayObjectContainer* container = nullptr;

    // Spawns one object at the spawner's place; called from its timeline.
    void spawn();

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Spawner>& b);
};

}  // namespace gameObjects
