#pragma once
// The combo meter fed by combo weapons; class-wide only.

#include <cstdint>

#include "engine/MSprite.h"

namespace gameObjects {

class ComboBar : public engine::MSprite {
public:
    static constexpr double TOP = 92;
    static constexpr double COMBO_Y = -103;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        int32_t comboDelay = 0;
        engine::MSprite* container = nullptr;
        engine::MSprite* bar = nullptr;
        engine::MDisplayObject* glow = nullptr;
    };
    static State classState;

    // A combo weapon's hit lifts the bar.
    static void onBeam();
    // Every gameplay tick (a class-wide update; the name of the per-node hook is taken).
    static void updateCombo();
    static void onHide();

    // The loaded `comboBar` object and its parts, or null.
    static engine::MSprite* container() { return classState.container; }
    static engine::MSprite* bar() { return classState.bar; }
};

inline ComboBar::State ComboBar::classState;

}  // namespace gameObjects
