#include "gameObjects/OnBeamSpawner.h"

namespace gameObjects {

void OnBeamSpawner::newPreConstruction() {
    Spawner::newPreConstruction();
    chance = 1;
    firstTimeChance = 1;
    onSpawn.clear();
}

void OnBeamSpawner::describe(engine::system::ClassBuilder<OnBeamSpawner>& b) {
    using T = OnBeamSpawner;
    b.field("chance", &T::chance)
        .field("firstTimeChance", &T::firstTimeChance)
        .field("onSpawn", &T::onSpawn);
}

}  // namespace gameObjects
