#pragma once
// What the desktop and the browser hosts share: an SDL window with a GL ES 2.0 context drawn letterboxed, SDL
// audio, the events SDL translates, the context handed to the engine and the splash drawn in its place.

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/HostBase.h"
#include "platform/LetterboxInput.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlGlWindow.h"

namespace platform {

class GlesDevice;
class LetterboxDevice;
class SdlAudioDevice;

class SdlWindowHost : public HostBase {
public:
    ~SdlWindowHost() override;

    // The picture of the design's proportions inside the window (the whole window with --stretch).
    void screenSize(int& width, int& height) const override;
    void setHandCursor(bool hand) override;
    void setPointerOverButton(bool over) override;
    void requestContext() override { contextRequested_ = true; }
    GpuDevice& gpu() override;
    AudioDevice& audio() override;

protected:
    // toggleFullscreen: what F11 and Alt+Enter do; none where the page handles them.
    SdlWindowHost(const Options& options, std::function<void()> toggleFullscreen);

    // Throws std::runtime_error when SDL video cannot be started; the host stops it when it goes.
    void startVideo();
    // The window with its GL device; throws std::runtime_error when there is no window.
    void openWindow(const SdlGlWindow::Settings& settings);
    // The letterboxed device, the input's letterbox and the audio, once drawableWidth_/drawableHeight_ are known.
    void openDevices(int windowW, int windowH);

    void drawSplash() override;
    // Hands a requested context to the engine, or its error.
    void deliverContext();
    void pollEvents();
    // New window and drawable sizes: the letterbox follows and the engine hears of a changed picture.
    void resize(int windowW, int windowH, int drawableW, int drawableH);
    // Tells the engine when the game goes from running to paused or back.
    void setActive(bool active);

    // The host's own part of the events: the window's, and any the translator leaves.
    virtual void handleWindowEvent(const SDL_WindowEvent& event) = 0;
    virtual void handleOtherEvent(const SDL_Event&) {}
    virtual void updateActive() = 0;

    std::unique_ptr<SdlAudioDevice> audio_;
    HostListener* listener_ = nullptr;
    std::unique_ptr<SdlGlWindow> window_;
    std::unique_ptr<GlesDevice> gles_;
    std::unique_ptr<LetterboxDevice> letterboxed_;
    LetterboxInput input_;
    SdlEventTranslator events_;
    bool quitting_ = false;
    bool contextRequested_ = false;
    bool contextDelivered_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;

private:
    void handleEvent(const SDL_Event& event);

    bool videoStarted_ = false;
    bool active_ = true;
};

}  // namespace platform
