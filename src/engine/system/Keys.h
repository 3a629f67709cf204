#pragma once
// One flag per logical key and a click flag, kept current from the platform's input events.

#include <cstdint>
#include <functional>
#include <map>

namespace engine::system {

class Keys {
public:
    enum class PointerKind { Mouse, Touch };

    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        bool is_space = false;
        bool is_esc = false;
        bool is_left = false;
        bool is_up = false;
        bool is_right = false;
        bool is_down = false;
        bool is_1 = false;
        bool is_2 = false;
        bool is_3 = false;
        bool is_click = false;
        PointerKind pointerKind = PointerKind::Mouse;
        std::map<int, std::function<void(int32_t)>> keyListeners_;
        int nextListener_ = 1;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline bool& is_space = classState.is_space;
    static inline bool& is_esc = classState.is_esc;
    static inline bool& is_left = classState.is_left;
    static inline bool& is_up = classState.is_up;
    static inline bool& is_right = classState.is_right;
    static inline bool& is_down = classState.is_down;
    static inline bool& is_1 = classState.is_1;
    static inline bool& is_2 = classState.is_2;
    static inline bool& is_3 = classState.is_3;
    // Down while the mouse button or any touch is down; shared by all pointers.
    static inline bool& is_click = classState.is_click;

    // What made the last press. The platform also sends a mouse copy of the first finger, before or after
    // the finger's own begin: a mouse press while a touch is recorded is that copy. Kept through resetAll:
    // it tells the device, not a key.
    static inline PointerKind& pointerKind = classState.pointerKind;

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
    static inline std::map<int, std::function<void(int32_t)>>& keyListeners_ = classState.keyListeners_;
    static inline int& nextListener_ = classState.nextListener_;
};

inline Keys::State Keys::classState;

}  // namespace engine::system
