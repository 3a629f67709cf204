#pragma once
// The combo meter fed by combo weapons; class-wide only.

#include <cstdint>

#include "engine/MSprite.h"

namespace gameObjects {

class ComboBar : public engine::MSprite {
public:
    static constexpr double TOP = 92;
    static constexpr double COMBO_Y = -103;

    static inline int32_t comboDelay = 0;

    // A combo weapon's hit lifts the bar.
    static void onBeam();
    // Every gameplay tick (a class-wide update; the name of the per-node hook is taken).
    static void updateCombo();
    static void onHide();

    // The loaded `comboBar` object and its parts, or null.
    static engine::MSprite* container() { return container_; }
    static engine::MSprite* bar() { return bar_; }

private:
    static inline engine::MSprite* container_ = nullptr;
    static inline engine::MSprite* bar_ = nullptr;
    static inline engine::MDisplayObject* glow_ = nullptr;
};

}  // namespace gameObjects
