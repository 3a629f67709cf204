#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/DesignSize.h"
#include "platform/sdl/GlesDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlGlWindow.h"
#include "platform/web/WebPage.h"

// Brings in the runtime's helpers that SDL's audio and event code call (web/library.js).
extern "C" void ppKeepSdlHelpers();

namespace platform {

namespace {

void frame(void* host) { static_cast<WebHost*>(host)->runFrame(); }

// A frame that took longer than this was a stall (a hidden tab, a long load), not the display's pace.
constexpr double kLongestFrameMs = 100;

}  // namespace

// The page toggles full screen on F11 and Alt+Enter in the key's own handler (web/index.html).
WebHost::WebHost(const Options& options)
    : SdlWindowHost(options, nullptr),
      storage_([this](const std::string& line) { writeDebug(line); }),
      fetch_(options.recordsUrl, [this](const std::string& line) { writeDebug(line); }) {
    // The page's keys reach the game only while the canvas has the focus, so the page stays usable around it.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    ppKeepSdlHelpers();
    startVideo();
    SdlGlWindow::Settings settings;
    WebPage::innerSize(settings.width, settings.height);
    settings.width = std::max(settings.width, DESIGN_WIDTH / 4);
    settings.height = std::max(settings.height, DESIGN_HEIGHT / 4);
    settings.vsync = true;
    openWindow(settings);
    SDL_GL_GetDrawableSize(window_->window(), &drawableWidth_, &drawableHeight_);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_->window(), &windowW, &windowH);
    // SDL gives CSS pixels; the picture is laid out in device pixels.
    openDevices(windowW, windowH);
    language_ = WebPage::languageCode();
    clockStart_ = emscripten_get_now();
}

double WebHost::nowMs() const { return emscripten_get_now() - clockStart_; }

bool WebHost::openUrl(const std::string& url) {
    const bool opened = WebPage::openUrl(url);
    if (!opened) writeDebug("cannot open " + url);
    return opened;
}

// ---- frame loop ----------------------------------------------------------------

int WebHost::run(HostListener& listener) {
    listener_ = &recorded(listener, input_);
    listener.onStart();
    WebPage::onPageEvents(
        [this](bool hidden) {
            if (hidden == hidden_ || quitting_) return;
            hidden_ = hidden;
            updateActive();
        },
        // A page that goes away is a window that closes: the game saves what is in play.
        [this] {
            if (!quitting_) listener_->onCloseRequest();
        });
    lastFrameAt_ = nowMs();
    // 0: the browser's animation frames pace the loop; 1: main's frame is kept and never returned to.
    emscripten_set_main_loop_arg(frame, this, 0, 1);
    return 0;
}

void WebHost::quit() {
    if (quitting_) return;
    quitting_ = true;
    emscripten_cancel_main_loop();
    WebPage::gameEnded();
}

void WebHost::runFrame() {
    const double now = nowMs();
    const double interval = now - lastFrameAt_;
    lastFrameAt_ = now;
    if (interval > 0 && interval < kLongestFrameMs) frameMs_ += (interval - frameMs_) * 0.1;
    const long presentsBefore = gles_->presentCount();
    pollEvents();
    if (!quitting_) audio_->deliverEnds();
    if (!quitting_) deliverContext();
    if (!quitting_) deliverPlatformEvents();
    if (!quitting_) fetch_.deliverAnswers();
    if (!quitting_) listener_->onDisplayFrame();
    if (!quitting_ && gles_->presentCount() == presentsBefore && (!contextDelivered_ || splashShown())) drawSplash();
    if (gles_->presentCount() != presentsBefore) WebPage::framePresented(nowMs() - now);
}

// ---- events ----------------------------------------------------------------------

void WebHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    // The tab was hidden or shown again.
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: checkDrawableSize(); return;
    default: return;
    }
    updateActive();
}

// A hidden tab pauses the game and mutes it; a page that only lost the focus pauses too, as a window does.
void WebHost::updateActive() {
    WebPage::setAudioRunning(!hidden_);
    setActive(events_.focused() && !hidden_);
}

void WebHost::checkDrawableSize() {
    int windowW = 0, windowH = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_->window(), &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_->window(), &width, &height);
    resize(windowW, windowH, width, height);
}

}  // namespace platform
