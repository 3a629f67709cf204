#pragma once
// One large bouncing letter of a level title.

#include <cstdint>
#include <string>

#include "engine/MTextField.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class VipLetter : public engine::MTextField {
public:
    // ---- data fields

    // Sound ID played when the letter appears.
    int32_t spawnSound = 0;

    // ---- state
    double phase = 0;
    double restScaleX = 0;
    double restScaleY = 0;
    double vSpeed = 0;
    int32_t delay = 0;
    int32_t width = 0;

    // Spells the text across the screen in bouncing letters.
    static void showText(const std::string& text);

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<VipLetter>& b);

private:
    bool appeared_ = false;
};

}  // namespace gameObjects
