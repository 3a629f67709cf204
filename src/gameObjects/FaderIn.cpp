/*
 * Makes the parent transparent on construction, steps its alpha toward 1 each tick, and removes
 * itself once nearly opaque.
 */
#include "gameObjects/FaderIn.h"

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/Helpers.h"

namespace gameObjects {

void FaderIn::constructor() {
    if (parent) parent->alpha = 0;
}

void FaderIn::update() {
    if (!parent) return;
    parent->alpha = engine::system::stepTo(parent->alpha, 1, 0.1);
    if (parent->alpha > 0.999) remove();
}

}  // namespace gameObjects
