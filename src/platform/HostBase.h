#pragma once
// What the desktop and the headless host share: options, timers, storage, data files,
// debug output and the splash state.

#include <memory>
#include <string>
#include <vector>

#include "platform/CurlWebClient.h"
#include "platform/InputRecorder.h"
#include "platform/JsonFileStorage.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/BakedPictureSource.h"
#include "platform/StandInRewardedVideo.h"
#include "platform/TimerQueue.h"
#include "platform/TitleCard.h"
#include "platform/UnsupportedRatePrompt.h"

namespace platform {

class HostBase : public Host {
public:
    explicit HostBase(const Options& options);

    std::string appVersion() const override;
    void setBackgroundColor(uint32_t rgb) override;
    void showSplash(bool shown) override;
    void setLoadingProgress(double fraction) override;
    int startTimer(double intervalMs, bool repeat, std::function<void()> callback) override;
    void stopTimer(int id) override;
    Storage& storage() override;
    PictureSource& pictures() override { return pictures_; }
    std::string applicationPath() const override;
    std::string readDataFile(const std::string& name) const override;
    bool debugEnabled() const override { return debug_; }
    void debugOut(const std::string& line) override { writeDebug(line); }
    void fatalError(const std::string& line) override;
    WebClient& web() override { return web_; }
    GameServices& gameServices() override { return *gameServices_; }
    RewardedVideo& rewardedVideo() override { return rewardedVideo_; }
    RatePrompt& ratePrompt() override { return ratePrompt_; }

    bool splashShown() const { return splashShown_; }
    bool failed() const { return failed_; }
    uint32_t backgroundColor() const { return background_; }

protected:
    const Options& options() const { return options_; }
    // Where the sounds are installed: assets/sounds in the asset folder.
    static std::string soundFolder();
    void rememberProgress(double fraction) { progress_ = fraction; }
    void writeDebug(const std::string& line) const;
    // Due timers, then the web answers that arrived; a headless run waits for the answers still under way, so
    // that each arrives in the frame after its request whatever the network's speed.
    void deliverPlatformEvents();

    // The host display while the engine has no picture of its own: the title card when the
    // splash is shown, else the bare background.
    std::vector<ColorRect> displayRects(int width, int height) const;
    // Paints displayRects and presents them at once.
    virtual void drawSplash() = 0;

    // Hands the event to the engine; a back key that the engine left alone closes the application.
    static void deliverInput(HostListener& listener, const InputEvent& event);
    // The listener the host is to call: the game itself, or with --record the recorder in front of it.
    HostListener& recorded(HostListener& game, const LetterboxInput& input);

private:
    std::string storageFolder() const;
    // --records-url, else PINATA_RECORDS_URL; throws std::invalid_argument for an address that is not http(s).
    static std::string recordsEndpoint(const Options& options);
    static bool rewardedVideoWanted(const Options& options);

    Options options_;
    bool debug_;
    TimerQueue timers_;
    CurlWebClient web_;
    std::unique_ptr<GameServices> gameServices_;
    StandInRewardedVideo rewardedVideo_;
    UnsupportedRatePrompt ratePrompt_;
    std::unique_ptr<JsonFileStorage> storage_;
    std::unique_ptr<InputRecorder> recorder_;
    BakedPictureSource pictures_;
    uint32_t background_ = 0x000000;
    bool splashShown_ = false;
    double progress_ = 0;
    bool failed_ = false;
};

}  // namespace platform
