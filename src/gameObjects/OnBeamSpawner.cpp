#include "gameObjects/OnBeamSpawner.h"

#include <algorithm>
#include <string>

#include "engine/MScene.h"
#include "engine/system/CallPath.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

using engine::system::Settings;
using engine::system::Value;

void OnBeamSpawner::newPreConstruction() {
    Spawner::newPreConstruction();
    chance = 1;
    firstTimeChance = 1;
    onSpawn.clear();
}

void OnBeamSpawner::constructor() {
    Spawner::constructor();
    classState.all.push_back(this);
}

void OnBeamSpawner::destructor() {
    Spawner::destructor();
    std::erase(classState.all, this);
}

void OnBeamSpawner::onBeam() {
    static std::vector<OnBeamSpawner*> copy;
    copy = classState.all;
    for (OnBeamSpawner* s : copy)
        // One that an earlier spawner's action removed has gone back to its pool.
        if (std::find(classState.all.begin(), classState.all.end(), s) != classState.all.end()) s->tryToSpawn();
}

void OnBeamSpawner::tryToSpawn() {
    double c = chance;
    // The key is put together in one string that keeps its room, so a hit builds no new one.
    static std::string actedKey;
    if (!name.empty() && !Settings::read(actedKey.assign(ACTED_PREFIX).append(name)).truthy()) c = firstTimeChance;
    if (engine::system::Random::next() * 100 > c) return;
    if (!PlayField::around(*this)) {
        remove();
        return;
    }
    if (!onSpawn.empty()) engine::system::call(onSpawn, this);
    spawn();
    if (!name.empty()) {
        Settings::write(actedKey.assign(ACTED_PREFIX).append(name), Value(true));
        name.clear();
    }
}

void OnBeamSpawner::describe(engine::system::ClassBuilder<OnBeamSpawner>& b) {
    using T = OnBeamSpawner;
    b.field("chance", &T::chance).field("firstTimeChance", &T::firstTimeChance).field("onSpawn", &T::onSpawn);
}

}  // namespace gameObjects
