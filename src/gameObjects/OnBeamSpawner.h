#pragma once
// A spawner that gets a chance to spawn at every hit on the pinata.

#include <string>
#include <vector>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Spawner.h"

namespace gameObjects {

class OnBeamSpawner : public Spawner {
public:
    // Saved once a named spawner has spawned, so that its first-time chance is spent for good.
    static constexpr const char* ACTED_PREFIX = "spawner_acted_";

    // ---- data fields

    // Chances in percent per hit, and before the spawner has ever spawned.
    double chance = 1;
    double firstTimeChance = 1;

    // Call path run when it spawns.
    std::string onSpawn;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Every on-hit spawner in existence.
        std::vector<OnBeamSpawner*> all;
    };
    static State classState;

    // Gives every on-hit spawner its chance after a landed hit.
    static void onBeam();

    void newPreConstruction() override;
    void constructor() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<OnBeamSpawner>& b);

private:
    void tryToSpawn();
};

inline OnBeamSpawner::State OnBeamSpawner::classState;

}  // namespace gameObjects
