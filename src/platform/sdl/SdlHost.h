#pragma once
// The desktop host: an SDL window with a GL ES 2.0 context, real time and real input.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/HostBase.h"
#include "platform/LetterboxInput.h"
#include "platform/sdl/FrameDeadline.h"
#include "platform/sdl/SdlEventTranslator.h"

namespace platform {

class GlesDevice;
class LetterboxDevice;
class SdlAudioDevice;
class SdlGlWindow;

class SdlHost : public HostBase {
public:
    // Throws std::runtime_error when SDL video or the window cannot be started.
    explicit SdlHost(const Options& options);
    ~SdlHost() override;

    int run(HostListener& listener) override;
    void quit() override { quitting_ = true; }
    // One display frame: events, audio ends, a pending context, timers, the engine's frame or the splash.
    // Kept apart from run() so a browser main loop can call it.
    void runFrame();

    double nowMs() const override;
    // The display's refresh interval, which the frames are paced at.
    double frameIntervalMs() const override { return refreshMs_; }
    // The picture of the design's proportions inside the window (the whole window with --stretch).
    void screenSize(int& width, int& height) const override;
    void setIdleMode(IdleMode mode) override;
    std::string languageCode() const override { return language_; }
    // The paused game shows the hand everywhere.
    void setHandCursor(bool hand) override;
    void setPointerOverButton(bool over) override;
    void setLoadingProgress(double fraction) override;
    void requestContext() override { contextRequested_ = true; }
    GpuDevice& gpu() override;
    AudioDevice& audio() override;
    bool openUrl(const std::string& url) override;

    SDL_Window* window() const;
    // The presents of the GL device so far.
    long presentCount() const;

protected:
    void drawSplash() override;

private:
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void updateActive();
    void checkDrawableSize();
    // SDL's sizes, or the X server's where they differ: without a window manager a fullscreen request changes
    // only what SDL reports.
    void measureWindow(int& windowW, int& windowH, int& drawableW, int& drawableH) const;
    void toggleFullscreen();
    void fitWindowToDisplay();
    void deliverContext();
    void pace(long presentsBefore);

    std::unique_ptr<SdlAudioDevice> audio_;

    HostListener* listener_ = nullptr;
    std::unique_ptr<SdlGlWindow> window_;
    std::unique_ptr<GlesDevice> gles_;
    std::unique_ptr<LetterboxDevice> letterboxed_;
    LetterboxInput input_;
    SdlEventTranslator events_;
    Uint64 clockStart_ = 0;
    double refreshMs_ = 1000.0 / 60.0;
    FrameDeadline deadline_{refreshMs_};
    // The window's swap waits for the display.
    bool swapPaces_ = false;
    double lastLoadingDrawMs_ = -1e9;
    std::string language_ = "en";
    bool quitting_ = false;
    bool contextRequested_ = false;
    bool contextDelivered_ = false;
    bool minimised_ = false;
    bool active_ = true;
    bool exposed_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    // The window's size before fullscreen, given back on leaving it.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace platform
