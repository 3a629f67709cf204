#pragma once
// The host of headless runs: a virtual clock, scripted input, screenshots, and either a hidden
// GL ES context (SDL's offscreen driver) or, with --no-gpu, the recording device.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/HostBase.h"
#include "platform/InputScript.h"
#include "platform/LetterboxInput.h"
#include "platform/headless/RecordingDevice.h"
#include "platform/headless/VirtualAudioDevice.h"

namespace platform {

class GlesDevice;
class LetterboxDevice;
class SdlGlWindow;

class HeadlessHost : public HostBase {
public:
    // Input made by a program instead of a script: called in every frame right after the script's events,
    // it appends events in device pixels of the --size screen (bars included), delivered as the script's
    // are, and sets close to close the window after them.
    struct FedInput {
        std::vector<InputEvent> events;
        bool close = false;
    };
    using InputFeed = std::function<void(FedInput& input)>;

    // Throws std::invalid_argument when the input script cannot be read or parsed.
    explicit HeadlessHost(const Options& options);
    ~HeadlessHost() override;

    // Frames run from 1 to --ticks; in frame k the host advances the audio by one frame length
    // (delivering its ends), then (a) delivers the script's events of frame k and then the feed's,
    // (b) answers a pending context request, (c) fires due timers, (d) calls onDisplayFrame, then
    // draws the splash when the frame presented nothing and the engine has no context yet or still
    // shows the splash, and (e) writes the screenshots of frame k. quit() ends the run after the
    // step that called it (the frame's screenshots are still written). After the last frame, or
    // between frames on SIGINT or SIGTERM, the listener gets a close request unless it has quit.
    // Returns 128 + the signal after a signal, 1 after a fatal error or when a screenshot could not be
    // written, else 0.
    int run(HostListener& listener) override;
    void quit() override { quitting_ = true; }

    // k x frameMs between the frames, (k + 0.5) x frameMs inside onDisplayFrame of frame k.
    double nowMs() const override;
    double frameIntervalMs() const override { return options().frameMs; }
    // The letterboxed picture inside the --size screen, as on the desktop; script positions are screen
    // pixels and screenshots show the whole screen.
    void screenSize(int& width, int& height) const override;
    void setIdleMode(IdleMode mode) override { idleMode_ = mode; }
    std::string languageCode() const override { return "en"; }
    void setHandCursor(bool hand) override { handCursor_ = hand; }
    void setPointerOverButton(bool over) override { pointerOverButton_ = over; }
    void requestContext() override { contextRequested_ = true; }
    GpuDevice& gpu() override;
    // Its time runs one frame length at the start of each frame, before the script's events.
    AudioDevice& audio() override { return audio_; }
    // Records a web address instead of opening it.
    bool openUrl(const std::string& url) override;

    void setInputFeed(InputFeed feed) { feed_ = std::move(feed); }
    // The letterboxed picture inside the --size screen, in device pixels.
    int pictureX() const { return input_.letterbox().x; }
    int pictureY() const { return input_.letterbox().y; }

    long frame() const { return frame_; }
    IdleMode idleMode() const { return idleMode_; }
    bool handCursor() const { return handCursor_; }
    bool pointerOverButton() const { return pointerOverButton_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // The recording device of a --no-gpu run, else nullptr.
    RecordingDevice* recordingDevice() { return recording_.get(); }

protected:
    void drawSplash() override;

private:
    void runFrame();
    void deliverScript();
    void deliverAction(const ScriptAction& action);
    void deliverFeed();
    void deliverContext();
    void resize(int width, int height);
    void setActive(bool active);
    // Counts the present and keeps the picture when a screenshot is due in this frame.
    void capturePicture();
    void writeScreenshots();

    VirtualAudioDevice audio_;
    InputScript script_;
    InputFeed feed_;
    FedInput fed_;
    size_t nextAction_ = 0;
    HostListener* listener_ = nullptr;
    long frame_ = 0;
    bool insideFrame_ = false;
    bool quitting_ = false;
    bool screenshotFailed_ = false;
    bool active_ = true;
    bool contextRequested_ = false;
    bool contextDelivered_ = false;
    int width_;
    int height_;
    IdleMode idleMode_ = IdleMode::Normal;
    bool handCursor_ = false;
    bool pointerOverButton_ = false;
    LetterboxInput input_;
    std::vector<std::string> openedUrls_;
    std::map<int32_t, std::pair<double, double>> touches_;

    bool sdlVideo_ = false;
    std::unique_ptr<SdlGlWindow> window_;
    std::unique_ptr<GlesDevice> gles_;
    std::unique_ptr<LetterboxDevice> letterboxed_;
    std::unique_ptr<RecordingDevice> recording_;
    std::string contextError_;

    long presents_ = 0;
    long capturedFrame_ = -1;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;
    std::vector<uint8_t> captured_;
};

}  // namespace platform
