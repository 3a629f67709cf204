#pragma once
// A clickable node. The scene stage drives the class-wide button list through these hooks.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"

namespace engine {

namespace system {
class TouchPoint;
}

class MButton : public MSprite {
public:
    static constexpr system::Rect DEFAULT_RECT{-70, -26, 140, 52};

    // ---- data fields
    //
    // Only rect and onClick go back to their defaults on reuse; the others come from the template or
    // keep the values they had.

    // Call path run on a click, with the button as "this".
    std::string onClick;
    // Hit area in the parent's units, relative to the button's position.
    system::Rect rect = DEFAULT_RECT;
    // Free for the game: levels, page numbers.
    int32_t tag = 0;
    bool enabled = true;
    // Key code that clicks the button; 0 for none.
    int32_t hotKey = 0;
    // Sound IDs; 0 plays nothing.
    int32_t clickSound = 0;
    int32_t overSound = 0;

    system::TouchPoint* ownedTouch = nullptr;
    // Runs on a click, before the button's call path.
    std::function<void()> clickCallback;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<MButton>& b);

    static void clearAllButtonsList();
    static void onMouseDown();
    static void onMouseMove();
    static void onMouseUp();
    static void onKeyDown(int32_t code);
    // Every button loses its hover and press state.
    static void onSceneHide();
    static MButton* buttonUnderMouse();
};

}  // namespace engine
