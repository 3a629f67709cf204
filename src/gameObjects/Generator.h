#pragma once
// Emits library objects at intervals inside an area.

#include <cstdint>
#include <string>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"

namespace gameObjects {

class Generator : public engine::MDisplayObject {
public:
    // ---- data fields

    // Ticks between emissions, and how many remain (-1: unlimited).
    int32_t delay = 0;
    int32_t count = -1;

    // Library name of the object emitted.
    std::string libReference;

    // Speed of an emitted object: a base plus a random share of the extra.
    double xSpeed = 0;
    double randomXSpeed = 0;
    double ySpeed = 0;
    double randomYSpeed = 0;

    // Where objects appear, relative to the generator.
    engine::system::Rect area;
    // Emission is switched on.
    bool enabled = true;

    // ---- state

    // Ticks left until the next emission.
    int32_t counter = 0;

    void enable() { enabled = true; }
    void disable() { enabled = false; }

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Generator>& b);

private:
    void emit();
};

}  // namespace gameObjects
