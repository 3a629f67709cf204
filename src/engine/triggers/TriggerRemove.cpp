#include "engine/triggers/TriggerRemove.h"

namespace engine::triggers {

void TriggerRemove::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    onDestroy.clear();
}

void TriggerRemove::describe(system::ClassBuilder<TriggerRemove>& b) {
    b.field("onDestroy", &TriggerRemove::onDestroy);
}

}  // namespace engine::triggers
