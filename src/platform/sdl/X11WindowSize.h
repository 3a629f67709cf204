#pragma once

#include <SDL.h>

namespace platform {

// The size an X server gives a window. Without a window manager SDL takes a fullscreen request as done and
// reports the display's size, while the window keeps its own; the server's answer is the one the picture
// must fit.
class X11WindowSize {
public:
    // False when the window is not on X11 or the server does not answer.
    static bool query(SDL_Window* window, int& width, int& height);
};

}  // namespace platform
