/*
 * Registers the placeholder's two fields and clears both at each preparation, so no earlier
 * library name stays behind.
 */
#include "engine/MReference.h"

namespace engine {

void MReference::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    libReference.clear();
    noContainer = false;
}

void MReference::describe(system::ClassBuilder<MReference>& b) {
    b.field("libReference", &MReference::libReference).field("noContainer", &MReference::noContainer);
}

}  // namespace engine
