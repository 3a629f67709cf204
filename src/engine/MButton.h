#pragma once
// A clickable node. The scene stage drives the class-wide button list through these hooks.

#include <cstdint>
#include <functional>

#include "engine/MSprite.h"

namespace engine {

namespace system {
class TouchPoint;
}

class MButton : public MSprite {
public:
    system::TouchPoint* ownedTouch = nullptr;
    int32_t frame = 0;
    // Runs on a click, before the button's call path.
    std::function<void()> clickCallback;

    virtual int32_t totalFrames() const { return 1; }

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
