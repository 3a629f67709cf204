/*
 * Asks the X server itself for a window's size, calling an XGetGeometry found at run time, so
 * nothing here links to libX11. Each step that fails makes the query return false.
 */
#include "platform/sdl/X11WindowSize.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace platform {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

// SDL has loaded libX11 for its X11 driver; this only finds the one call in it.
GetGeometry getGeometry() {
    static GetGeometry function = [] {
        // RTLD_NOLOAD yields a handle only if the library is already in the process. The static
        // runs this lookup once, so a null result is kept as well.
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetGeometry>(dlsym(library, "XGetGeometry")) : nullptr;
    }();
    return function;
}
#endif

}  // namespace

bool X11WindowSize::query(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    GetGeometry geometry = getGeometry();
    if (!geometry) return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return width > 0 && height > 0;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace platform
