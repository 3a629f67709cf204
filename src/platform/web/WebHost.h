#pragma once
// The browser host: SDL on the page's canvas with a WebGL 1 context, the frame loop on the browser's
// animation frames, the saves in the page's localStorage and web requests through fetch.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlWindowHost.h"
#include "platform/web/FetchWebClient.h"
#include "platform/web/LocalStorage.h"

namespace platform {

class WebHost : public SdlWindowHost {
public:
    // Throws std::runtime_error when SDL video or the canvas's context cannot be started.
    explicit WebHost(const Options& options);

    // Hands the loop to the browser and never returns: main's frame stays where it is, as the game lives in it.
    int run(HostListener& listener) override;
    void quit() override;
    // One animation frame: events, audio ends and decoding, a pending context, timers and answers, the engine's
    // frame or the splash.
    void runFrame();

    double nowMs() const override;
    // The measured time between animation frames.
    double frameIntervalMs() const override { return frameMs_; }
    void setIdleMode(IdleMode) override {}
    std::string languageCode() const override { return language_; }
    bool openUrl(const std::string& url) override;
    Storage& storage() override { return storage_; }
    WebClient& web() override { return fetch_; }

protected:
    void handleWindowEvent(const SDL_WindowEvent& event) override;
    void updateActive() override;

private:
    void checkDrawableSize();

    LocalStorage storage_;
    FetchWebClient fetch_;
    double clockStart_ = 0;
    double lastFrameAt_ = 0;
    double frameMs_ = 1000.0 / 60.0;
    std::string language_ = "en";
    bool hidden_ = false;
};

}  // namespace platform
