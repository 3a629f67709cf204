#pragma once

#include <SDL.h>

namespace platform {

// SDL keys to the system key codes of platform::keycode.
class SdlKeyMap {
public:
    // 0 for a key the game has no code for.
    static int toKeyCode(SDL_Keycode key);
};

}  // namespace platform
