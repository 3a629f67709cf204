#include "platform/sdl/SdlHost.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/UrlOpener.h"
#include "platform/sdl/GlesDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlGlWindow.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/X11WindowSize.h"

namespace platform {

namespace {

// The name of the desktop entry, so that docks and task bars show the entry's icon and name for the window.
constexpr const char* kAppId = "com.zandrel.PinataPummel";

// The last part of a wait for the next frame is spent awake: the thread's sleep ends up to a few tenths of a
// millisecond late.
constexpr double kAwakeWaitMs = 0.5;

// The clock the frames are paced by.
double steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void waitUntil(double dueMs) {
    const double sleepUntil = dueMs - kAwakeWaitMs;
    if (steadyMs() < sleepUntil) {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double, std::milli>(sleepUntil))));
    }
    while (steadyMs() < dueMs) std::this_thread::yield();
}

// The window never gets smaller than the design halved.
constexpr int kMinWindowWidth = DESIGN_WIDTH / 2;
constexpr int kMinWindowHeight = DESIGN_HEIGHT / 2;

// The usable area of the window's display (the first one before the window exists); none when SDL cannot tell.
bool usableArea(SDL_Window* window, WindowPlacement::Area& area) {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        return false;
    }
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
    return true;
}

std::string preferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code = "en";
    if (locales && locales[0].language) {
        std::string language = locales[0].language;
        if (language.size() >= 2 && std::isalpha(static_cast<unsigned char>(language[0])) &&
            std::isalpha(static_cast<unsigned char>(language[1]))) {
            code = {static_cast<char>(std::tolower(static_cast<unsigned char>(language[0]))),
                    static_cast<char>(std::tolower(static_cast<unsigned char>(language[1])))};
        }
    }
    SDL_free(locales);
    return code;
}

}  // namespace

SdlHost::SdlHost(const Options& options) : SdlWindowHost(options, [this] { toggleFullscreen(); }) {
    // The click that focuses the window reaches the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    startVideo();
    SdlGlWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    WindowPlacement::Area usable;
    if (usableArea(nullptr, usable)) {
        const WindowPlacement placement = WindowPlacement::place(options.width, options.height, usable, {});
        settings.x = placement.window.x;
        settings.y = placement.window.y;
        settings.width = placement.window.width;
        settings.height = placement.window.height;
    }
    settings.fullscreen = options.fullscreen;
    settings.vsync = true;
    openWindow(settings);
    SDL_SetWindowMinimumSize(window_->window(), std::min(kMinWindowWidth, settings.width),
                             std::min(kMinWindowHeight, settings.height));
    fitWindowToDisplay();
    std::string iconError;
    if (!WindowIcon::apply(window_->window(), WindowIcon::path(), iconError)) writeDebug(iconError);
    int windowW = 0, windowH = 0;
    measureWindow(windowW, windowH, drawableWidth_, drawableHeight_);
    openDevices(windowW, windowH);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_->window(), &mode) == 0 && mode.refresh_rate > 0) {
        refreshMs_ = 1000.0 / mode.refresh_rate;
    }
    deadline_ = FrameDeadline(refreshMs_);
    // Pictures of the offscreen driver go to no display, so their swap waits for nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    swapPaces_ =
        window_->hasContext() && SDL_GL_GetSwapInterval() != 0 && !(driver && std::strcmp(driver, "offscreen") == 0);
    language_ = preferredLanguage();
    // SDL keeps the screen awake by default; the game asks for that per scene.
    SDL_EnableScreenSaver();
    clockStart_ = SDL_GetPerformanceCounter();
}

double SdlHost::nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - clockStart_) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

SDL_Window* SdlHost::window() const { return window_->window(); }

long SdlHost::presentCount() const { return gles_->presentCount(); }

void SdlHost::setIdleMode(IdleMode mode) {
    if (mode == IdleMode::KeepAwake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

// The window's frame is known once the window manager has framed it; with it the window and its title bar
// must fit the usable area.
void SdlHost::fitWindowToDisplay() {
    SDL_Window* window = window_->window();
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    WindowPlacement::Area usable;
    if (!usableArea(window, usable)) return;
    SDL_PumpEvents();
    WindowPlacement::Frame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
    const WindowPlacement placement =
        WindowPlacement::place(options().width, options().height, usable, frame);
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowPosition(window, &x, &y);
    const WindowPlacement::Area& to = placement.window;
    if (to.width != width || to.height != height) SDL_SetWindowSize(window, to.width, to.height);
    if (to.x != x || to.y != y) SDL_SetWindowPosition(window, to.x, to.y);
    if (placement.shrunk) {
        writeDebug("window: " + std::to_string(options().width) + "x" + std::to_string(options().height) +
                   " does not fit the display's usable area of " + std::to_string(usable.width) + "x" +
                   std::to_string(usable.height) + ", opening " + std::to_string(to.width) + "x" +
                   std::to_string(to.height));
    }
}

void SdlHost::setLoadingProgress(double fraction) {
    // Each redraw swaps, and a swap waits for the display: more than one per display frame would slow loading down.
    const double now = nowMs();
    if (fraction < 1 && now - lastLoadingDrawMs_ < refreshMs_) {
        rememberProgress(fraction);
        return;
    }
    lastLoadingDrawMs_ = now;
    HostBase::setLoadingProgress(fraction);
}

bool SdlHost::openUrl(const std::string& url) {
    bool opened = UrlOpener::open(url);
    if (!opened) writeDebug("cannot open " + url);
    return opened;
}

// ---- frame loop ----------------------------------------------------------------

int SdlHost::run(HostListener& listener) {
    listener_ = &recorded(listener, input_);
    listener.onStart();
    while (!quitting_) runFrame();
    listener_ = nullptr;
    return 0;
}

void SdlHost::runFrame() {
    const long presentsBefore = gles_->presentCount();
    pollEvents();
    if (!quitting_) audio_->deliverEnds();
    if (!quitting_) deliverContext();
    if (!quitting_) deliverPlatformEvents();
    if (!quitting_) listener_->onDisplayFrame();
    // The host display stands in while the engine has no picture: before its context, and when
    // loading failed and left the splash up.
    if (!quitting_ && gles_->presentCount() == presentsBefore && (!contextDelivered_ || splashShown())) drawSplash();
    // Without a compositor a window that was covered keeps the other window's picture until it is drawn again.
    if (!quitting_ && exposed_ && gles_->presentCount() == presentsBefore) listener_->onExpose();
    exposed_ = false;
    pace(presentsBefore);
}

// A frame that swapped on a window whose swap waits for the display is paced by it; every other frame waits
// for its place in a steady schedule of display frames.
void SdlHost::pace(long presentsBefore) {
    if (quitting_) return;
    const double due = deadline_.next(steadyMs());
    if (swapPaces_ && gles_->presentCount() != presentsBefore && !minimised_) return;
    waitUntil(due);
}

void SdlHost::drawSplash() {
    SdlWindowHost::drawSplash();
    // Keeps the window responsive while loading holds the loop; the events wait in the queue.
    SDL_PumpEvents();
}

// ---- events ----------------------------------------------------------------------

void SdlHost::handleOtherEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
        minimised_ = true;
        updateActive();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        updateActive();
        break;
    default: break;
    }
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: checkDrawableSize(); return;
        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; return;
        default: return;
    }
    updateActive();
}

void SdlHost::updateActive() { setActive(events_.focused() && !minimised_); }

void SdlHost::measureWindow(int& windowW, int& windowH, int& drawableW, int& drawableH) const {
    SDL_Window* window = window_->window();
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    int serverW = 0, serverH = 0;
    if (!X11WindowSize::query(window, serverW, serverH) || (serverW == windowW && serverH == windowH)) return;
    writeDebug("window: SDL reports " + std::to_string(windowW) + "x" + std::to_string(windowH) +
               ", the X server " + std::to_string(serverW) + "x" + std::to_string(serverH) +
               " (no window manager took the request); drawing for the server's size");
    // X11 windows have no pixel density of their own: the drawable is the window.
    windowW = drawableW = serverW;
    windowH = drawableH = serverH;
}

void SdlHost::checkDrawableSize() {
    int windowW = 0, windowH = 0, width = 0, height = 0;
    measureWindow(windowW, windowH, width, height);
    resize(windowW, windowH, width, height);
}

void SdlHost::toggleFullscreen() {
    SDL_Window* window = window_->window();
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // Without a window manager SDL keeps the display's size after leaving; setting the size puts its
        // account right again.
        if (windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
    }
    checkDrawableSize();
}

}  // namespace platform
