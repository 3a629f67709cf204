#include "engine/MJoystick.h"

namespace engine {

void MJoystick::newPreConstruction() {
    MButton::newPreConstruction();
    isKeysController = false;
}

void MJoystick::describe(system::ClassBuilder<MJoystick>& b) {
    b.field("isKeysController", &MJoystick::isKeysController);
}

}  // namespace engine
