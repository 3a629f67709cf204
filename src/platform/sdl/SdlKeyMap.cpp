/*
 * Turns an SDL key into a system key code: digits, letters and keypad 1 to 9 are mapped by offset,
 * single keys by the switch, and a key in neither gives 0.
 */
#include "platform/sdl/SdlKeyMap.h"

#include "platform/Platform.h"

namespace platform {

int SdlKeyMap::toKeyCode(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) return keycode::Digit0 + (key - SDLK_0);
    // The offset works only while the codes after LetterA run in alphabet order: SDLK_c gives
    // LetterA + 2.
    if (key >= SDLK_a && key <= SDLK_z) return keycode::LetterA + (key - SDLK_a);
    // SDL puts keypad 0 after keypad 9.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return keycode::Keypad0 + 1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_KP_0: return keycode::Keypad0;
        case SDLK_BACKSPACE: return keycode::Backspace;
        // Both Enter keys give one code, so callers cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return keycode::Enter;
        case SDLK_ESCAPE: return keycode::Escape;
        case SDLK_SPACE: return keycode::Space;
        case SDLK_LEFT: return keycode::Left;
        case SDLK_UP: return keycode::Up;
        case SDLK_RIGHT: return keycode::Right;
        case SDLK_DOWN: return keycode::Down;
        case SDLK_DELETE: return keycode::Delete;
        case SDLK_AC_BACK: return keycode::DeviceBack;
        default: return 0;
    }
}

}  // namespace platform
