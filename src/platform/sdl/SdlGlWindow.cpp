/*
 * Opens a window with a GL context current on it, and can later carry that context over to a new
 * window. The constructor stops at the first step that fails, leaving the later handles null and
 * SDL's message in error_. Both paths build windows through createWindow from the stored settings.
 */
#include "platform/sdl/SdlGlWindow.h"

namespace platform {

SdlGlWindow::SdlGlWindow(const Settings& settings) : settings_(settings) {
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    window_ = createWindow(settings.width, settings.height);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
}

SdlGlWindow::~SdlGlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

SDL_Window* SdlGlWindow::createWindow(int width, int height) {
    // With high DPI allowed, 1230x720 at a scale of 2 gives a drawable of 2460x1440 pixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow("Piñata Pummel", settings_.x, settings_.y, width, height, flags);
}

bool SdlGlWindow::recreateWindow(int width, int height) {
    if (!context_) return false;
    SDL_Window* replacement = createWindow(width, height);
    if (!replacement) return false;
    // The old window stays until the switch succeeds, so a failure can return the context to it.
    if (SDL_GL_MakeCurrent(replacement, context_) != 0) {
        SDL_DestroyWindow(replacement);
        SDL_GL_MakeCurrent(window_, context_);
        return false;
    }
    // Pointers obtained earlier from window() dangle from here on.
    SDL_DestroyWindow(window_);
    window_ = replacement;
    return true;
}

}  // namespace platform
