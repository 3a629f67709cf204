#pragma once
// The gorilla's own attack between hits: every few seconds it thumps its chest, which shakes the screen, and
// throws coins at the glove.

#include <cstdint>
#include <string>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Pinata;

class GorillaAttack : public engine::MDisplayObject {
public:
    // The pinata layer has brought the pinata to its place when its x is at most this.
    static constexpr double ARRIVED_X = 412;

    // ---- data fields

    // Ticks between attacks.
    int32_t delay = 0;
    // Library name of what is thrown, and how many at a time.
    std::string object;
    int32_t count = 1;
    // How far apart the throws of one attack land, as a share of a 60-unit spread around the glove.
    double spread = 0;
    // Ticks a throw takes to reach the glove.
    int32_t flight = 30;
    // Screen shake of the chest thump.
    double shake = 0;

    // ---- state

    // Ticks left until the next attack.
    int32_t counter = 0;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<GorillaAttack>& b);

private:
    // True while the owning pinata is the one being fought and the hand can be attacked.
    bool canAttack(const Pinata* owner) const;
    void attack();
    void throwAt(double targetX, double targetY, int32_t ticks);
};

}  // namespace gameObjects
