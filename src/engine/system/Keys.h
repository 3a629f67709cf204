#pragma once
// One flag per logical key and a click flag, kept current from the platform's input events.

#include <cstdint>

namespace engine::system {

class Keys {
public:
    static inline bool is_space = false;
    static inline bool is_esc = false;
    static inline bool is_left = false;
    static inline bool is_up = false;
    static inline bool is_right = false;
    static inline bool is_down = false;
    static inline bool is_1 = false;
    static inline bool is_2 = false;
    static inline bool is_3 = false;
    // Down while the mouse button or any touch is down; shared by all pointers.
    static inline bool is_click = false;

    static constexpr int32_t BACK_KEY = 16777238;
    static constexpr int32_t ESCAPE = 27;

    static void resetAll();

    // These run before the scene stage's own routing, so the flags are current when it sees the event.
    // The device's back key sets no flag and is rewritten to Escape for the handlers after this one.
    static void onKeyDown(int32_t& code);
    static void onKeyUp(int32_t code);
    static void onMouseDown() { is_click = true; }
    static void onMouseUp() { is_click = false; }
    static void onTouchBegin() { is_click = true; }
    static void onTouchEnd() { is_click = false; }
};

}  // namespace engine::system
