#pragma once
// The desktop host: an SDL window with a GL ES 2.0 context, real time and real input.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/FrameDeadline.h"
#include "platform/sdl/SdlWindowHost.h"

namespace platform {

class SdlHost : public SdlWindowHost {
public:
    // Throws std::runtime_error when SDL video or the window cannot be started.
    explicit SdlHost(const Options& options);

    int run(HostListener& listener) override;
    void quit() override { quitting_ = true; }
    // One display frame: events, audio ends, a pending context, timers, the engine's frame or the splash.
    // Kept apart from run() so a browser main loop can call it.
    void runFrame();

    double nowMs() const override;
    // The display's refresh interval, which the frames are paced at.
    double frameIntervalMs() const override { return refreshMs_; }
    void setIdleMode(IdleMode mode) override;
    std::string languageCode() const override { return language_; }
    void setLoadingProgress(double fraction) override;
    bool openUrl(const std::string& url) override;

    SDL_Window* window() const;
    // The presents of the GL device so far.
    long presentCount() const;

protected:
    void drawSplash() override;
    void handleWindowEvent(const SDL_WindowEvent& event) override;
    void handleOtherEvent(const SDL_Event& event) override;
    void updateActive() override;

private:
    void checkDrawableSize();
    // SDL's sizes, or the X server's where they differ: without a window manager a fullscreen request changes
    // only what SDL reports.
    void measureWindow(int& windowW, int& windowH, int& drawableW, int& drawableH) const;
    void toggleFullscreen();
    void fitWindowToDisplay();
    void pace(long presentsBefore);

    Uint64 clockStart_ = 0;
    double refreshMs_ = 1000.0 / 60.0;
    FrameDeadline deadline_{refreshMs_};
    // The window's swap waits for the display.
    bool swapPaces_ = false;
    double lastLoadingDrawMs_ = -1e9;
    std::string language_ = "en";
    bool minimised_ = false;
    bool exposed_ = false;
    // The window's size before fullscreen, given back on leaving it.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace platform
