#pragma once
// The game's icon on its window, from the icon baked at build time.

#include <SDL.h>

#include <string>

namespace platform {

class WindowIcon {
public:
    // The baked icon the window shows, in the asset folder.
    static std::string path();
    // Sets the PNG file as the window's icon; false with `error` set when it cannot be read.
    static bool apply(SDL_Window* window, const std::string& pngPath, std::string& error);
};

}  // namespace platform
