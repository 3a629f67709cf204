#pragma once
// The browser host: SDL on the page's canvas with a WebGL 1 context, the frame loop on the browser's
// animation frames, the saves in the page's localStorage and web requests through fetch.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/HostBase.h"
#include "platform/LetterboxInput.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/web/FetchWebClient.h"
#include "platform/web/LocalStorage.h"

namespace platform {

class GlesDevice;
class LetterboxDevice;
class SdlAudioDevice;
class SdlGlWindow;

class WebHost : public HostBase {
public:
    // Throws std::runtime_error when SDL video or the canvas's context cannot be started.
    explicit WebHost(const Options& options);
    ~WebHost() override;

    // Hands the loop to the browser and never returns: main's frame stays where it is, as the game lives in it.
    int run(HostListener& listener) override;
    void quit() override;
    // One animation frame: events, audio ends and decoding, a pending context, timers and answers, the engine's
    // frame or the splash.
    void runFrame();

    double nowMs() const override;
    // The measured time between animation frames.
    double frameIntervalMs() const override { return frameMs_; }
    void screenSize(int& width, int& height) const override;
    void setIdleMode(IdleMode) override {}
    std::string languageCode() const override { return language_; }
    void setHandCursor(bool hand) override;
    void setPointerOverButton(bool over) override;
    void requestContext() override { contextRequested_ = true; }
    GpuDevice& gpu() override;
    AudioDevice& audio() override;
    bool openUrl(const std::string& url) override;
    Storage& storage() override { return storage_; }
    WebClient& web() override { return fetch_; }

protected:
    void drawSplash() override;

private:
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void updateActive();
    void checkDrawableSize();
    void deliverContext();

    std::unique_ptr<SdlAudioDevice> audio_;
    LocalStorage storage_;
    FetchWebClient fetch_;

    HostListener* listener_ = nullptr;
    std::unique_ptr<SdlGlWindow> window_;
    std::unique_ptr<GlesDevice> gles_;
    std::unique_ptr<LetterboxDevice> letterboxed_;
    LetterboxInput input_;
    SdlEventTranslator events_;
    double clockStart_ = 0;
    double lastFrameAt_ = 0;
    double frameMs_ = 1000.0 / 60.0;
    std::string language_ = "en";
    bool quitting_ = false;
    bool contextRequested_ = false;
    bool contextDelivered_ = false;
    bool hidden_ = false;
    bool active_ = true;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace platform
