/*
 * Supplies the game with its platform services and keeps the splash state a host paints from. The
 * constructor settles the services from the options and the environment, while storage and the
 * input recorder are created only when asked for. Setters merely store the background, progress
 * and failure, and displayRects turns them into rectangles; painting is left to the derived
 * class's drawSplash. Lookups for folders and data files fall back step by step and report each
 * fallback through writeDebug.
 */
#include "platform/HostBase.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/AssetFolder.h"
#include "platform/EmbeddedData.h"
#include "platform/FileIo.h"
#include "platform/LocalGameServices.h"
#include "platform/UnsupportedGameServices.h"
#include "platform/UrlOpener.h"

namespace platform {

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// The link exists on Linux; where it cannot be read the error code is set, nothing is thrown, and
// callers get an empty path.
std::filesystem::path executablePath() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe;
}

}  // namespace

// Members are initialised in the order the header declares them, so debug_ is set before web_
// receives a callback that reads it through writeDebug. A bad address in the environment throws
// from here, and no host is created.
HostBase::HostBase(const Options& options)
    : options_(options),
      debug_(options.debug || kDebugBuild),
      web_(recordsEndpoint(options), [this](const std::string& line) { writeDebug(line); }),
      rewardedVideo_(*this, rewardedVideoWanted(options)),
      pictures_((std::filesystem::path(assetFolder()) / "pictures").string()) {
    if (options.localServices.empty()) gameServices_ = std::make_unique<UnsupportedGameServices>();
    else gameServices_ = std::make_unique<LocalGameServices>(options.localServices, *this);
}

std::string HostBase::recordsEndpoint(const Options& options) {
    if (!options.recordsUrl.empty()) return options.recordsUrl;
    const char* variable = std::getenv("PINATA_RECORDS_URL");
    // A variable that is set but empty counts as unset.
    if (!variable || !*variable) return {};
    if (!UrlOpener::isWebUrl(variable))
        throw std::invalid_argument(std::string("PINATA_RECORDS_URL: expected an http:// or https:// address, got \"") +
                                    variable + "\"");
    return variable;
}

bool HostBase::rewardedVideoWanted(const Options& options) {
    const char* variable = std::getenv("PINATA_REWARDED_VIDEO");
    // Only the exact text "1" switches it on; "true" or "0" leaves the decision to the option.
    return options.rewardedVideo || (variable && std::string(variable) == "1");
}

std::string HostBase::appVersion() const { return PP_VERSION; }

// Keeps the low 24 bits, so 0xff336699 is stored as 0x336699.
void HostBase::setBackgroundColor(uint32_t rgb) { background_ = rgb & 0xffffff; }

void HostBase::showSplash(bool shown) { splashShown_ = shown; }

void HostBase::setLoadingProgress(double fraction) {
    rememberProgress(fraction);
    // Loading runs in one go inside a callback, so the bar is drawn now rather than next frame.
    if (splashShown_) drawSplash();
}

int HostBase::startTimer(double intervalMs, bool repeat, std::function<void()> callback) {
    return timers_.start(nowMs(), intervalMs, repeat, std::move(callback));
}

void HostBase::stopTimer(int id) { timers_.stop(id); }

void HostBase::deliverPlatformEvents() {
    // Timer callbacks run before the answers' callbacks within one call.
    timers_.fireDue(nowMs());
    web_.deliverAnswers(options_.headless);
}

std::string HostBase::storageFolder() const {
    if (!options_.saveDir.empty()) return options_.saveDir;
    // SDL_GetPrefPath needs no initialised subsystem.
    if (char* pref = SDL_GetPrefPath("zandrel", "pinata-pummel")) {
        // SDL allocated the string, so it is copied before being freed.
        std::string folder = pref;
        SDL_free(pref);
        return folder;
    }
    writeDebug(std::string("storage: no preferences folder (") + SDL_GetError() + "), using ./saves");
    // Relative, so it depends on the directory the program was started in.
    return "saves";
}

// The folder is chosen at the first call, and later calls return the same object.
Storage& HostBase::storage() {
    if (!storage_) {
        storage_ =
            std::make_unique<JsonFileStorage>(storageFolder(), [this](const std::string& line) { writeDebug(line); });
    }
    return *storage_;
}

std::string HostBase::readDataFile(const std::string& name) const {
    std::string text;
    if (!options_.dataDir.empty()) {
        std::string path = (std::filesystem::path(options_.dataDir) / name).string();
        // A file that is readable but empty is returned as it is; only a failed read goes on to
        // the built-in copy.
        if (readWholeFile(path, text)) return text;
        // Files made at build time (the fonts file) are not in the source data folder.
        writeDebug("data file missing: " + path + ", using the built-in copy");
    }
    text = embeddedDataFile(name);
    if (text.empty()) writeDebug("data file not built in: " + name);
    return text;
}

void HostBase::writeDebug(const std::string& line) const {
    if (!debug_) return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Prints even when debug output is off. It neither throws nor exits: the failed card appears when
// the host next paints displayRects.
void HostBase::fatalError(const std::string& line) {
    std::fprintf(stderr, "pinata-pummel: fatal: %s\n", line.c_str());
    failed_ = true;
    // The error may come after the game took the card away to show its first scene.
    splashShown_ = true;
}

std::vector<ColorRect> HostBase::displayRects(int width, int height) const {
    if (splashShown_) return TitleCard::layout(width, height, background_, progress_, failed_);
    return {ColorRect{0, 0, width, height, background_}};
}

void HostBase::deliverInput(HostListener& listener, const InputEvent& event) {
    // The engine sees the event first, because suppressDefault is read only after onInput returns.
    listener.onInput(event);
    if (event.type == InputEvent::Type::KeyDown && event.key == keycode::DeviceBack && !event.suppressDefault) {
        listener.onCloseRequest();
    }
}

HostListener& HostBase::recorded(HostListener& game, const LetterboxInput& input) {
    if (options_.recordPath.empty()) return game;
    // The recorder holds references to the game and the letterbox input, so both must outlive it.
    // This object owns the recorder, and a second call would replace it and leave the earlier
    // reference dangling.
    recorder_ = std::make_unique<InputRecorder>(game, input, options_);
    return *recorder_;
}

std::string HostBase::soundFolder() { return (std::filesystem::path(assetFolder()) / "sounds").string(); }

std::string HostBase::applicationPath() const { return executablePath().string(); }

}  // namespace platform
