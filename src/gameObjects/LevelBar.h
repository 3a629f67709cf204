#pragma once
// A bar whose width shows a value read through a call path.

#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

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

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<LevelBar>& b);
};

}  // namespace gameObjects
