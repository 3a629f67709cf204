#pragma once
// A gun's muzzle: while the player holds the pointer in play it fires its object every few ticks.

#include <cstdint>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Spawner.h"

namespace gameObjects {

class Shooter : public Spawner {
public:
    // ---- data fields

    // Ticks between two shots.
    int32_t reload = 0;
    // Sound ID of a shot; 0 fires silently.
    int32_t shotSound = 0;

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Shooter>& b);

private:
    int32_t wait_ = 0;
};

}  // namespace gameObjects
