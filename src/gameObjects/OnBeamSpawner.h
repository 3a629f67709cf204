#pragma once
// A spawner that gets a chance to spawn at every hit on the pinata.

#include <string>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Spawner.h"

namespace gameObjects {

class OnBeamSpawner : public Spawner {
public:
    // ---- data fields

    // Chances in percent per hit, and before the spawner has ever spawned.
    double chance = 1;
    double firstTimeChance = 1;

    // Call path run when it spawns.
    std::string onSpawn;

    // Gives every on-hit spawner its chance after a landed hit. The on-hit spawners arrive with the
    // companions; until then a hit gives no spawner a chance.
    static void onBeam() {}

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<OnBeamSpawner>& b);
};

}  // namespace gameObjects
