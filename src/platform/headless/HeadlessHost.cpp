/*
 * Runs the game without a visible window, frame by frame on a simulated clock. The constructor
 * chooses a recording device or an offscreen GL one, and run then repeats a fixed sequence per
 * frame: sound, scripted input, fed input, context and platform events, the display frame,
 * screenshots. A callback may end the run at any step, so quitting_ is tested between them. Each
 * present leads to capturePicture, which keeps the pixels that writeScreenshots saves at the end
 * of the frame. listener_ is set only while run is active, and the delivery methods depend on it.
 */
#include "platform/headless/HeadlessHost.h"

#include <SDL.h>

#include <cstdio>

#include "platform/PngWriter.h"
#include "platform/UrlOpener.h"
#include "platform/headless/ExitSignals.h"
#include "platform/sdl/GlesDevice.h"
#include "platform/sdl/LetterboxDevice.h"
#include "platform/sdl/SdlGlWindow.h"

namespace platform {

// Ends in one of three states: a recording device, a GL device with a window, or a bare GlesDevice
// with contextError_ set. The last keeps gpu() valid, and deliverContext reports the error once a
// context is requested.
HeadlessHost::HeadlessHost(const Options& options)
    : HostBase(options),
      audio_(soundFolder(), [this](const std::string& line) { writeDebug(line); }),
      width_(options.width),
      height_(options.height) {
    if (!options.inputScript.empty()) script_ = InputScript::load(options.inputScript);
    input_.setLetterbox(Letterbox::fit(width_, height_, options.stretch));

    if (options.noGpu) {
        recording_ = std::make_unique<RecordingDevice>(width_, height_);
        recording_->setPresentListener([this] { capturePicture(); });
        return;
    }
    // Without a display the GL context comes from EGL pbuffers.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The run handles its signals itself; SDL's would only queue a quit event that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        contextError_ = std::string("cannot start SDL video: ") + SDL_GetError();
        gles_ = std::make_unique<GlesDevice>();
        return;
    }
    // Set only after SDL video has started, so the destructor shuts down just what was begun here.
    sdlVideo_ = true;
    SdlGlWindow::Settings settings;
    settings.width = width_;
    settings.height = height_;
    settings.hidden = true;
    settings.vsync = false;
    window_ = std::make_unique<SdlGlWindow>(settings);
    if (!window_->hasContext()) {
        contextError_ = window_->error();
        gles_ = std::make_unique<GlesDevice>();
        return;
    }
    gles_ = std::make_unique<GlesDevice>(window_->window(), false);
    gles_->setPresentListener([this] { capturePicture(); });
    letterboxed_ = std::make_unique<LetterboxDevice>(*gles_, width_, height_);
}

// Releases in reverse order of creation. The resets are explicit because members are otherwise
// destroyed after this body, when SDL video would already be shut down.
HeadlessHost::~HeadlessHost() {
    letterboxed_.reset();
    gles_.reset();
    window_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double HeadlessHost::nowMs() const {
    const double frameMs = options().frameMs;
    // Time depends on the frame count alone, so runs do not vary with the machine's speed. With 16
    // ms frames, input in frame 3 arrives at 48 and the display frame sees 56.
    return insideFrame_ ? (static_cast<double>(frame_) + 0.5) * frameMs : static_cast<double>(frame_) * frameMs;
}

void HeadlessHost::screenSize(int& width, int& height) const {
    // The listener is told the letterbox's size, which can differ from the surface size in width_
    // and height_.
    width = input_.letterbox().width;
    height = input_.letterbox().height;
}

GpuDevice& HeadlessHost::gpu() {
    if (recording_) return *recording_;
    if (letterboxed_) return *letterboxed_;
    return *gles_;
}

// Nothing is opened: an accepted address is only noted in openedUrls_, and the caller sees
// success.
bool HeadlessHost::openUrl(const std::string& url) {
    if (!UrlOpener::isWebUrl(url)) return false;
    openedUrls_.push_back(url);
    return true;
}

int HeadlessHost::run(HostListener& listener) {
    listener_ = &recorded(listener, input_);
    ExitSignals signals;
    listener.onStart();
    while (!quitting_ && frame_ < options().ticks && !signals.received()) {
        // Counted up first, so the first frame is number 1, and with ticks = 3 frames 1 to 3 run.
        ++frame_;
        runFrame();
    }
    // However the run ends, the exit sequence runs (and flushes the stores), as when the window closes.
    if (!quitting_) listener.onCloseRequest();
    for (const Screenshot& shot : options().screenshots) {
        // Such a shot is only logged; it does not set screenshotFailed_.
        if (shot.frame > frame_)
            writeDebug("screenshot " + shot.path + " not taken: the run ended at frame " + std::to_string(frame_));
    }
    listener_ = nullptr;
    // The shell's convention for a run ended by a signal: 130 for SIGINT (2), 143 for SIGTERM
    // (15). It takes precedence over the failure code 1.
    if (signals.received()) return 128 + signals.received();
    return (screenshotFailed_ || failed()) ? 1 : 0;
}

void HeadlessHost::runFrame() {
    audio_.advance(options().frameMs);
    deliverScript();
    if (!quitting_) deliverFeed();
    if (!quitting_) deliverContext();
    if (!quitting_) deliverPlatformEvents();
    if (!quitting_) {
        const long presentsBefore = presents_;
        insideFrame_ = true;
        listener_->onDisplayFrame();
        insideFrame_ = false;
        // The splash fills in only when the listener presented nothing in this frame. Without the
        // count it would paint over the game's own picture.
        if (!quitting_ && presents_ == presentsBefore && (!contextDelivered_ || splashShown())) drawSplash();
    }
    // Runs even when the game has just quit, so a shot due in the last frame is still attempted.
    writeScreenshots();
}

void HeadlessHost::deliverScript() {
    const auto& actions = script_.actions();
    // Several actions may share a frame, and one whose frame has passed is still delivered. The
    // list has to be in frame order, as a later action holds back those behind it.
    while (!quitting_ && nextAction_ < actions.size() && actions[nextAction_].frame <= frame_) {
        deliverAction(actions[nextAction_++]);
    }
}

void HeadlessHost::deliverFeed() {
    if (!feed_) return;
    // fed_ is reused, so it has to be emptied before the feed fills it again. A close request in
    // the same batch waits until its events are delivered.
    fed_.events.clear();
    fed_.close = false;
    feed_(fed_);
    for (InputEvent& event : fed_.events) {
        if (quitting_) return;
        if (input_.map(event)) deliverInput(*listener_, event);
    }
    if (fed_.close && !quitting_) listener_->onCloseRequest();
}

void HeadlessHost::deliverAction(const ScriptAction& action) {
    switch (action.kind) {
        case ScriptAction::Kind::Input: {
            // A copy, because the script is const and the event's position may be replaced below.
            InputEvent event = action.input;
            using T = InputEvent::Type;
            if (event.type == T::TouchBegin || event.type == T::TouchMove) {
                touches_[event.touchId] = {event.x, event.y};
            } else if (event.type == T::TouchEnd) {
                // A touch ends where it was last seen: begun at (100, 200) and moved to (140,
                // 220), it is released at (140, 220). Positions are remembered before mapping, so
                // the end goes through input_.map once like other events. Without a remembered
                // touch the event keeps its own position.
                auto it = touches_.find(event.touchId);
                if (it != touches_.end()) {
                    event.x = it->second.first;
                    event.y = it->second.second;
                    touches_.erase(it);
                }
            }
            if (input_.map(event)) deliverInput(*listener_, event);
            break;
        }
        case ScriptAction::Kind::Deactivate: setActive(false); break;
        case ScriptAction::Kind::Activate: setActive(true); break;
        case ScriptAction::Kind::Resize: resize(action.width, action.height); break;
        case ScriptAction::Kind::Close: listener_->onCloseRequest(); break;
        case ScriptAction::Kind::LoseContext:
            if (recording_) recording_->loseContext();
            else gles_->loseContext();
            break;
    }
}

void HeadlessHost::setActive(bool active) {
    // Repeated requests are dropped, so the listener sees activation and deactivation strictly in
    // turn.
    if (active == active_) return;
    active_ = active;
    if (active) listener_->onActivate();
    else listener_->onDeactivate();
}

void HeadlessHost::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (window_ && window_->hasContext()) {
        if (window_->recreateWindow(width, height)) gles_->setWindow(window_->window());
        else writeDebug(std::string("headless: cannot resize the GL surface: ") + SDL_GetError());
    }
    if (letterboxed_) letterboxed_->setSurfaceSize(width, height);
    input_.setLetterbox(Letterbox::fit(width, height, options().stretch));
    // Told last, when the surface and the input mapping already have the new size.
    listener_->onResize(input_.letterbox().width, input_.letterbox().height);
}

void HeadlessHost::deliverContext() {
    if (!contextRequested_) return;
    // Cleared before the callbacks, so a request made from within one is kept for the next frame.
    contextRequested_ = false;
    if (!recording_ && !(window_ && window_->hasContext())) {
        listener_->onContextError(contextError_);
        return;
    }
    if (recording_) recording_->restoreContext();
    else gles_->restoreContext();
    contextDelivered_ = true;
    listener_->onContextCreated();
}

void HeadlessHost::drawSplash() {
    if (recording_) {
        // One colour is all the recording device's picture holds.
        recording_->presentSplash(backgroundColor());
        return;
    }
    if (!gles_->usable()) return;
    // Painted on gles_ directly and not through letterboxed_, using the size of the whole surface.
    gles_->paintRects(displayRects(width_, height_), height_);
    gles_->present();
}

void HeadlessHost::capturePicture() {
    ++presents_;
    bool due = false;
    // Pixels are read back only in frames with a shot due. If such a frame presents more than
    // once, the last successful read wins.
    for (const Screenshot& shot : options().screenshots) due = due || shot.frame == frame_;
    if (!due) return;
    if (gpu().readPixels(capturedWidth_, capturedHeight_, captured_)) capturedFrame_ = frame_;
}

void HeadlessHost::writeScreenshots() {
    for (const Screenshot& shot : options().screenshots) {
        if (shot.frame != frame_) continue;
        // Nothing presented in this frame: the back buffer still holds the last picture, as present() does not swap
        // here.
        if (capturedFrame_ != frame_ && gpu().readPixels(capturedWidth_, capturedHeight_, captured_)) {
            capturedFrame_ = frame_;
        }
        // One captured picture serves all shots of the frame. A failed shot makes the run return 1
        // unless a signal ended it, and the remaining shots are still tried.
        if (capturedFrame_ != frame_ || !PngWriter::write(shot.path, capturedWidth_, capturedHeight_, captured_)) {
            std::fprintf(stderr, "screenshot %s could not be written\n", shot.path.c_str());
            screenshotFailed_ = true;
        }
    }
}

}  // namespace platform
