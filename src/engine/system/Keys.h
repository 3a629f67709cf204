#pragma once
// One flag per logical key and a click flag, kept current from the platform's input events.

#include <cstdint>
#include <functional>
#include <map>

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

    enum class PointerKind { Mouse, Touch };
    // What made the last press. The platform also sends a mouse copy of the first finger, before or after
    // the finger's own begin: a mouse press while a touch is recorded is that copy. Kept through resetAll:
    // it tells the device, not a key.
    static inline PointerKind pointerKind = PointerKind::Mouse;

    static constexpr int32_t BACK_KEY = 16777238;
    static constexpr int32_t ESCAPE = 27;

    static void resetAll();

    // These run before the scene stage's own routing, so the flags are current when it sees the event.
    // The device's back key sets no flag and is rewritten to Escape for the handlers after this one.
    static void onKeyDown(int32_t& code);
    static void onKeyUp(int32_t code);
    static void onMouseDown();
    static void onMouseUp() { is_click = false; }
    static void onTouchBegin() {
        is_click = true;
        pointerKind = PointerKind::Touch;
    }
    static void onTouchEnd() { is_click = false; }

    // Code that takes every key press of the window, whatever scene or dialog is shown (a name being typed);
    // it gets the code after the back key became Escape. The id is never 0.
    static int addKeyListener(std::function<void(int32_t)> listener);
    static void removeKeyListener(int id);

private:
    static inline std::map<int, std::function<void(int32_t)>> keyListeners_;
    static inline int nextListener_ = 1;
};

}  // namespace engine::system
