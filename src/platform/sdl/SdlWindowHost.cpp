/*
 * Brings up an SDL window host in stages and then carries events and the GL context to the
 * listener. The calls must come in order: startVideo, openWindow, then openDevices once the
 * drawable size is stored, because each stage uses what the one before it made. Input the
 * translator recognises goes to the listener, while window events go to the derived host. New
 * sizes come back through resize, which keeps the drawing and the pointer input on the same
 * letterbox.
 */
#include "platform/sdl/SdlWindowHost.h"

#include <stdexcept>
#include <string>

#include "platform/sdl/GlesDevice.h"
#include "platform/sdl/LetterboxDevice.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace platform {

// The lambda reads listener_ when an event arrives, not here, so the listener may be set after
// construction but must be set before events are polled.
SdlWindowHost::SdlWindowHost(const Options& options, std::function<void()> toggleFullscreen)
    : HostBase(options),
      events_(
          input_, [this](const InputEvent& event) { deliverInput(*listener_, event); }, std::move(toggleFullscreen)) {}

SdlWindowHost::~SdlWindowHost() {
    // Reverse of the creation order, since the letterboxed device is built on gles_ and gles_ on
    // the window. Left to the members' own destructors, they would go only after SDL video had
    // stopped.
    audio_.reset();
    letterboxed_.reset();
    gles_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowHost::startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    videoStarted_ = true;
}

void SdlWindowHost::openWindow(const SdlGlWindow::Settings& settings) {
    window_ = std::make_unique<SdlGlWindow>(settings);
    if (!window_->window()) throw std::runtime_error(window_->error());
    if (window_->hasContext()) {
        gles_ = std::make_unique<GlesDevice>(window_->window(), true);
        writeDebug("GL: " + gles_->driverInfo());
    } else {
        // No context is not fatal here: the reason stays in window_ and deliverContext passes it
        // to the listener.
        gles_ = std::make_unique<GlesDevice>();
        writeDebug(window_->error());
    }
}

void SdlWindowHost::openDevices(int windowW, int windowH) {
    events_.setSizes(windowW, windowH, drawableWidth_, drawableHeight_);
    letterboxed_ = std::make_unique<LetterboxDevice>(*gles_, drawableWidth_, drawableHeight_);
    input_.setLetterbox(Letterbox::fit(drawableWidth_, drawableHeight_, options().stretch));
    audio_ = std::make_unique<SdlAudioDevice>(soundFolder(), [this](const std::string& line) { writeDebug(line); });
}

void SdlWindowHost::screenSize(int& width, int& height) const {
    width = input_.letterbox().width;
    height = input_.letterbox().height;
}

GpuDevice& SdlWindowHost::gpu() { return *letterboxed_; }

AudioDevice& SdlWindowHost::audio() { return *audio_; }

void SdlWindowHost::setHandCursor(bool hand) { events_.setHandCursor(hand); }

void SdlWindowHost::setPointerOverButton(bool over) { events_.setPointerOverButton(over); }

void SdlWindowHost::deliverContext() {
    if (!contextRequested_) return;
    // Cleared before the callbacks, so a request made inside one of them survives for the next
    // call.
    contextRequested_ = false;
    if (!window_->hasContext()) {
        listener_->onContextError(window_->error());
        return;
    }
    gles_->restoreContext();
    contextDelivered_ = true;
    listener_->onContextCreated();
}

void SdlWindowHost::drawSplash() {
    if (!gles_->usable()) return;
    gles_->paintRects(displayRects(drawableWidth_, drawableHeight_), drawableHeight_);
    gles_->present();
}

void SdlWindowHost::pollEvents() {
    // quitting_ is tested before each poll, so once a handler sets it the remaining events stay in
    // SDL's queue.
    SDL_Event event;
    while (!quitting_ && SDL_PollEvent(&event)) handleEvent(event);
}

void SdlWindowHost::handleEvent(const SDL_Event& event) {
    switch (events_.handle(event)) {
    case SdlEventTranslator::Outcome::Handled: return;
    case SdlEventTranslator::Outcome::FocusChanged: updateActive(); return;
    case SdlEventTranslator::Outcome::Other: break;
    }
    switch (event.type) {
    case SDL_QUIT: listener_->onCloseRequest(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    default: handleOtherEvent(event); break;
    }
}

void SdlWindowHost::resize(int windowW, int windowH, int drawableW, int drawableH) {
    // Done before the early return, because the window's size can change while the drawable's does
    // not.
    events_.setSizes(windowW, windowH, drawableW, drawableH);
    if (drawableW == drawableWidth_ && drawableH == drawableHeight_) return;
    drawableWidth_ = drawableW;
    drawableHeight_ = drawableH;
    letterboxed_->setSurfaceSize(drawableW, drawableH);
    input_.setLetterbox(Letterbox::fit(drawableW, drawableH, options().stretch));
    // The listener gets the size of the fitted picture, not of the whole drawable.
    listener_->onResize(input_.letterbox().width, input_.letterbox().height);
}

void SdlWindowHost::setActive(bool active) {
    // active_ starts true, so a first call with true tells the listener nothing.
    if (active == active_) return;
    active_ = active;
    if (active)
        listener_->onActivate();
    else
        listener_->onDeactivate();
}

}  // namespace platform
