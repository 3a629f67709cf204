#pragma once
// A bar whose width shows a value read through a call path.

#include <cstdint>
#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Value.h"

namespace gameObjects {

class LevelBar : public engine::MSprite {
public:
    // ---- data fields

    // Path to the function that supplies the bar's value.
    std::string getterCallback;

    // The values shown as an empty and a full bar.
    double min = 0;
    double max = 0;

    // Blinks while below a tenth.
    bool flashIfLow = false;

    // ---- state

    // The function resolved from getterCallback.
    engine::system::Value getter;
    double fullScaleX = 1;
    int32_t blinkCounter = 0;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<LevelBar>& b);

private:
    bool placed_ = false;
};

}  // namespace gameObjects
