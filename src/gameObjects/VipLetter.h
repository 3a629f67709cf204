#pragma once
// One large bouncing letter of a level title.

#include <cstdint>

#include "engine/MTextField.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class VipLetter : public engine::MTextField {
public:
    // ---- data fields

    // Sound ID played when the letter appears.
    int32_t spawnSound = 0;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<VipLetter>& b);
};

}  // namespace gameObjects
