/*
 * Runs the onDestroy path, if there is one, from destructor(), which is an ordinary virtual method
 * and not the C++ destructor.
 */
#include "engine/triggers/TriggerRemove.h"

#include "engine/system/CallPath.h"

namespace engine::triggers {

void TriggerRemove::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    onDestroy.clear();
}

void TriggerRemove::destructor() {
    if (!onDestroy.empty()) system::call(onDestroy, this);
}

void TriggerRemove::describe(system::ClassBuilder<TriggerRemove>& b) {
    b.field("onDestroy", &TriggerRemove::onDestroy);
}

}  // namespace engine::triggers
