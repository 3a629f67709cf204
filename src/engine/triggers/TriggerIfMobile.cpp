/*
 * Runs the onMobile path on the first update after newPreConstruction, and nothing on later ones.
 */
#include "engine/triggers/TriggerIfMobile.h"

#include "engine/system/CallPath.h"

namespace engine::triggers {

void TriggerIfMobile::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    onMobile.clear();
    onNotMobile.clear();
    fired_ = false;
}

void TriggerIfMobile::update() {
    if (fired_) return;
    // Set before the call, so an update triggered from within the path cannot run it again.
    fired_ = true;
    if (!onMobile.empty()) system::call(onMobile, this);
}

void TriggerIfMobile::describe(system::ClassBuilder<TriggerIfMobile>& b) {
    b.field("onMobile", &TriggerIfMobile::onMobile).field("onNotMobile", &TriggerIfMobile::onNotMobile);
}

}  // namespace engine::triggers
