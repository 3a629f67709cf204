#pragma once
// A button that follows the finger that touched it, as a stick or as four direction keys.

#include "engine/MButton.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MJoystick : public MButton {
public:
    // ---- data fields

    // Drives the four direction keys instead of acting as a stick.
    bool isKeysController = false;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<MJoystick>& b);
};

}  // namespace engine
