#pragma once
// An SDL window with an OpenGL ES 2.0 context: no depth, no stencil, no multisampling.

#include <SDL.h>

#include <string>

namespace platform {

class SdlGlWindow {
public:
    struct Settings {
        int x = SDL_WINDOWPOS_CENTERED;
        int y = SDL_WINDOWPOS_CENTERED;
        int width = 1230;
        int height = 720;
        bool hidden = false;
        bool fullscreen = false;
        bool vsync = true;
    };

    // SDL video must be initialised. On failure window() or hasContext() tell what is missing
    // and error() says why.
    explicit SdlGlWindow(const Settings& settings);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    bool hasContext() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

    // Moves the context onto a new window of that size; surfaces without a resize of their own
    // (offscreen pbuffers) change size this way.
    bool recreateWindow(int width, int height);

private:
    SDL_Window* createWindow(int width, int height);

    Settings settings_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

}  // namespace platform
