#include "engine/triggers/TriggerIfMobile.h"

namespace engine::triggers {

void TriggerIfMobile::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    onMobile.clear();
    onNotMobile.clear();
}

void TriggerIfMobile::describe(system::ClassBuilder<TriggerIfMobile>& b) {
    b.field("onMobile", &TriggerIfMobile::onMobile).field("onNotMobile", &TriggerIfMobile::onNotMobile);
}

}  // namespace engine::triggers
