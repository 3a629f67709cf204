/*
 * Replaces the platform layer with in-memory doubles, so engine code can run without a window,
 * sound output or a network. Calls going out are counted or stored in public fields, and answers
 * are read from fields the test can change between calls. What a platform would report later, such
 * as a finished sound, a web reply or a due timer, happens only when the test calls the matching
 * method. FakeHost holds the doubles by value and hands out references, so these are valid only as
 * long as the host. Changing its clock by itself fires no timer and ends no sound.
 */
#pragma once
// A host whose clock, context and screen the test sets by hand.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "StaticPictureSource.h"

namespace testing_support {

// Accepts all drawing work and keeps only the buffer size and the number of clears and presents.
// Programs, buffers and textures all get the id 1, so a test cannot tell two resources apart by
// their ids.
class FakeGpu : public platform::GpuDevice {
public:
    // Set by the test to simulate a lost context; both isLost and driverInfo follow it, so the two
    // ways of asking agree.
    bool lost = false;
    int clears = 0;
    int presents = 0;
    std::string driverInfo() const override { return lost ? "Disposed" : "fake"; }
    bool isLost() const override { return lost; }
    void configureBackBuffer(int w, int h) override {
        width = w;
        height = h;
    }
    void clear(float, float, float, float) override { ++clears; }
    void present() override { ++presents; }
    platform::ProgramId createProgram(const std::string&, const std::string&) override { return 1; }
    void deleteProgram(platform::ProgramId) override {}
    void useProgram(platform::ProgramId) override {}
    void setUniform4fv(platform::ProgramId, const std::string&, const float*, int) override {}
    void setUniform1i(platform::ProgramId, const std::string&, int) override {}
    platform::BufferId createVertexBuffer(int, bool) override { return 1; }
    void uploadVertices(platform::BufferId, const float*, int, int) override {}
    platform::BufferId createIndexBuffer(int) override { return 1; }
    void uploadIndices(platform::BufferId, const uint16_t*, int) override {}
    void deleteBuffer(platform::BufferId) override {}
    void bindVertexBuffer(platform::BufferId, int, const std::vector<platform::VertexAttribute>&) override {}
    platform::TextureId createTexture(int, int) override { return 1; }
    void uploadTexture(platform::TextureId, const uint8_t*) override {}
    void deleteTexture(platform::TextureId) override {}
    void bindTexture(int, platform::TextureId, bool, bool) override {}
    void setBlend(platform::BlendFactor, platform::BlendFactor) override {}
    void drawTriangles(platform::BufferId, int, int) override {}
    // Reports failure and leaves the size and pixel arguments untouched, so callers get no picture
    // from this device.
    bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
    int width = 0, height = 0;
};

class FakeStorage : public platform::Storage {
public:
    // Throws instead of returning an empty store, so a test that reaches storage by accident fails
    // visibly.
    platform::KeyValueStore& open(const std::string&) override { throw std::logic_error("no storage"); }
};

// Sounds named in `available` load; channels are driven by hand (`end`), so tests decide when a sound is over.
// With nothing available it is silent: no sound loads, so no channel ever plays.
class FakeAudio : public platform::AudioDevice {
public:
    // One successful start of a sound, kept after the channel has ended so that tests can look at
    // the whole history.
    struct Play {
        std::string name;
        double startMs;
        double volume;
        platform::SoundChannel channel;
        std::string loop;  // empty when the channel ends with its sound
    };

    std::set<std::string> available;
    // Makes play return 0 even for a loaded sound, as when no channel is free.
    bool refuseChannels = false;
    double peak = 0.25;
    std::vector<Play> plays;
    // Being a key in this map is what makes a channel live; stop and end remove it.
    std::map<platform::SoundChannel, double> live;  // channel -> volume
    // Entries stay after a channel stops. Each live channel has one, because play writes both
    // maps, so positionMs can use at without a further check.
    std::map<platform::SoundChannel, double> positions;
    double latencyMs = 0;
    double positionAge = 0;

    bool silent() const override { return available.empty(); }
    bool hasSound(const std::string& name) const override { return available.count(name) > 0; }
    std::optional<platform::SoundId> loadSound(const std::string& name) override {
        if (!hasSound(name)) return std::nullopt;
        names_.push_back(name);
        // An id is the sound's place in names_ counted from 1: the first load gives 1, the second
        // 2. Loading the same name again gives a new id.
        return static_cast<platform::SoundId>(names_.size());
    }
    double soundLengthMs(platform::SoundId) const override { return 1000; }
    platform::SoundChannel play(platform::SoundId sound, double startMs, double volume) override {
        // The range check comes before names_[sound - 1] is read. A refused call returns 0,
        // records no play and uses up no channel number.
        if (refuseChannels || sound < 1 || sound > names_.size()) return 0;
        // Numbers start at 1 and are not reused, so 0 can mean no channel and an old number never
        // refers to a newer sound.
        platform::SoundChannel channel = ++lastChannel_;
        plays.push_back({names_[sound - 1], startMs, volume, channel, {}});
        live[channel] = volume;
        positions[channel] = startMs;
        return channel;
    }
    platform::SoundChannel playThenLoop(platform::SoundId sound, double startMs, double volume,
                                        platform::SoundId loop) override {
        // The loop is checked before anything starts, so a bad loop id leaves no half-recorded
        // play behind.
        if (loop < 1 || loop > names_.size()) return 0;
        platform::SoundChannel channel = play(sound, startMs, volume);
        // Only a successful play has just added the last entry; after a refusal, back would be an
        // older play or the list would be empty. With "a" and "b" loaded as 1 and 2,
        // playThenLoop(1, 0, 0.5, 2) records name "a" and loop "b".
        if (channel != 0) plays.back().loop = names_[loop - 1];
        return channel;
    }
    void setVolume(platform::SoundChannel channel, double volume) override {
        // The check matters because indexing the map would insert a missing channel and so make a
        // stopped one live again.
        if (live.count(channel)) live[channel] = volume;
    }
    // Unlike end, this does not call the end listener.
    void stop(platform::SoundChannel channel) override { live.erase(channel); }
    double positionMs(platform::SoundChannel channel) const override {
        return live.count(channel) ? positions.at(channel) : 0;
    }
    double outputLatencyMs() const override { return latencyMs; }
    double positionAgeMs() const override { return positionAge; }
    double leftPeak(platform::SoundChannel channel) const override { return live.count(channel) ? peak : 0; }
    double rightPeak(platform::SoundChannel channel) const override { return live.count(channel) ? peak : 0; }
    void setEndListener(std::function<void(platform::SoundChannel)> listener) override {
        endListener_ = std::move(listener);
    }

    // The channel plays to the end of its sound: it is over, or goes on from the start of its loop.
    void end(platform::SoundChannel channel) {
        // Looks through the whole history, which is unambiguous because each channel number
        // belongs to a single play.
        const bool loops = std::any_of(plays.begin(), plays.end(), [&](const Play& p) {
            return p.channel == channel && !p.loop.empty();
        });
        // A looping channel stays live and starts again at 0. One that was stopped before is not
        // revived, even if it had a loop.
        if (loops && live.count(channel)) positions[channel] = 0;
        else live.erase(channel);
        // Called last, so the listener already sees the new state, and called for looping channels
        // as well as for finished ones.
        if (endListener_) endListener_(channel);
    }
    bool isLive(platform::SoundChannel channel) const { return live.count(channel) > 0; }
    // Needs at least one recorded play, since back on an empty vector is undefined.
    const Play& lastPlay() const { return plays.back(); }

private:
    std::vector<std::string> names_;
    platform::SoundChannel lastChannel_ = 0;
    std::function<void(platform::SoundChannel)> endListener_;
};

// Requests wait until the test answers them.
class FakeWeb : public platform::WebClient {
public:
    struct Request {
        std::string url;
        std::function<void(const std::string&)> answered;
    };
    std::string endpoint;
    // While set, get returns false and drops the callback without recording the request.
    bool refuse = false;
    std::vector<Request> requests;

    std::string recordsEndpoint() const override { return endpoint; }
    bool get(const std::string& url, std::function<void(const std::string&)> answered) override {
        if (refuse) return false;
        requests.push_back({url, std::move(answered)});
        return true;
    }
    // An index beyond the list throws. The answered request stays in the list, so the indexes of
    // the others do not shift.
    void answer(size_t request, const std::string& body) { requests.at(request).answered(body); }
};

// Unsupported until the test says otherwise; sign-in completes when the test calls completeSignIn.
class FakeGameServices : public platform::GameServices {
public:
    bool supported = false;
    bool signedIn = false;
    bool failSignIn = false;
    bool hasScreen = true;
    std::string name = "Ann";
    Events events;
    int setUps = 0, signIns = 0;
    std::vector<std::pair<std::string, int32_t>> scores;
    std::vector<std::string> shown, unlocked;

    bool isSupported() const override { return supported; }
    void setUp(Events e) override {
        ++setUps;
        events = std::move(e);
    }
    void signIn() override {
        // Counted before the possible throw, so failed attempts are included. A normal return only
        // means that sign-in has begun; signedIn changes in completeSignIn.
        ++signIns;
        if (failSignIn) throw std::runtime_error("no account");
    }
    bool isSignedIn() const override { return signedIn; }
    std::string playerName() const override { return name; }
    void submitScore(const std::string& id, int32_t score) override { scores.emplace_back(id, score); }
    bool showLeaderboard(const std::string& id) override {
        // The id is recorded even when hasScreen is false and the call reports that nothing was
        // shown.
        shown.push_back(id);
        return hasScreen;
    }
    void unlockAchievement(const std::string& id) override { unlocked.push_back(id); }
    void completeSignIn() {
        // Set before the event goes out, so a handler that asks isSignedIn gets true. Without a
        // prior setUp the event is empty and is skipped.
        signedIn = true;
        if (events.signedIn) events.signedIn();
    }
};

// Plays nothing by itself: the test ends each video with the outcome it wants.
class FakeRewardedVideo : public platform::RewardedVideo {
public:
    bool ready = false;
    int cancels = 0;
    std::vector<Outcome> plays;
    std::optional<double> remaining;

    bool isReady(const std::string&) const override { return ready; }
    // Stores the outcome whether or not ready is set; the test calls it later to end the video.
    void play(const std::string&, Outcome outcome) override { plays.push_back(std::move(outcome)); }
    // Only counts. Stored outcomes are neither called nor removed, so a test can still deliver one
    // after a cancel.
    void cancel() override { ++cancels; }
    std::optional<double> remainingMs() const override { return remaining; }
};

// Records each prompt that is created and counts events; it never decides by itself that a prompt
// is due.
class FakeRatePrompt : public platform::RatePrompt {
public:
    bool supported = false;
    std::vector<Setup> setups;
    int events = 0;

    bool isSupported() const override { return supported; }
    void create(const Setup& setup) override { setups.push_back(setup); }
    void incrementEvent() override { ++events; }
};

// The test plays the platform's part: it sets the fields, then calls the engine's own handlers,
// such as onDisplayFrame or onContextCreated, directly.
class FakeHost : public platform::Host {
public:
    double now = 0;
    // No frame interval told, unless the test sets one.
    double frameMs = 0;
    int width = 1280, height = 720;
    int contextRequests = 0;
    bool quitCalled = false;
    platform::IdleMode idle = platform::IdleMode::Normal;
    FakeGpu gpuDevice;
    FakeStorage storageDevice;
    FakeAudio audioDevice;
    platform::StaticPictureSource pictureSource;
    FakeWeb webClient;
    FakeGameServices services;
    FakeRewardedVideo video;
    // Another video service in place of the fake one (the desktop's stand-in).
    platform::RewardedVideo* videoOverride = nullptr;
    FakeRatePrompt prompt;
    std::string path = "/opt/game/pinata-pummel";
    std::string language = "en";
    bool debug = false;
    bool pointerOverButton = false;
    std::vector<std::string> debugLines;
    std::vector<std::string> fatalLines;

    // Returns at once without calling the listener, so no frames come from here.
    int run(platform::HostListener&) override { return 0; }
    void quit() override { quitCalled = true; }
    double nowMs() const override { return now; }
    double frameIntervalMs() const override { return frameMs; }
    void screenSize(int& w, int& h) const override {
        w = width;
        h = height;
    }
    void setIdleMode(platform::IdleMode mode) override { idle = mode; }
    std::string languageCode() const override { return language; }
    std::string appVersion() const override { return ""; }
    void setHandCursor(bool) override {}
    void setPointerOverButton(bool over) override { pointerOverButton = over; }
    void setBackgroundColor(uint32_t) override {}
    void showSplash(bool) override {}
    void setLoadingProgress(double) override {}
    // Only counts the request. No context follows until the test calls onContextCreated on the
    // engine.
    void requestContext() override { ++contextRequests; }
    platform::GpuDevice& gpu() override { return gpuDevice; }
    // Timers wait until the test fires them.
    struct Timer {
        double ms;
        bool repeat;
        std::function<void()> callback;
    };
    std::map<int, Timer> timers;
    int startTimer(double ms, bool repeat, std::function<void()> callback) override {
        timers[nextTimer_] = Timer{ms, repeat, std::move(callback)};
        // Returns the id just stored and moves on to the next. Ids begin at 1 and are not reused,
        // so stopping a timer that has already gone cannot hit a newer one.
        return nextTimer_++;
    }
    void stopTimer(int id) override { timers.erase(id); }
    // Runs the timer's callback as the platform would when it is due; a one-shot timer is gone afterwards.
    void fireTimer(int id) {
        auto it = timers.find(id);
        if (it == timers.end()) return;
        // Copied first because the entry may vanish before or during the call: a one-shot timer is
        // erased below, and a repeating one may stop itself from its own callback.
        std::function<void()> callback = it->second.callback;
        // Removed before the callback runs, so the callback already finds its one-shot timer gone.
        // The interval is not compared with the clock; firing is up to the test.
        if (!it->second.repeat) timers.erase(it);
        callback();
    }
    platform::Storage& storage() override { return storageDevice; }
    platform::PictureSource& pictures() override { return pictureSource; }
    platform::AudioDevice& audio() override { return audioDevice; }
    std::string applicationPath() const override { return path; }
    std::string readDataFile(const std::string&) const override { return {}; }
    bool openUrl(const std::string&) override { return true; }
    bool debugEnabled() const override { return debug; }
    void debugOut(const std::string& line) override { debugLines.push_back(line); }
    void fatalError(const std::string& line) override { fatalLines.push_back(line); }
    platform::WebClient& web() override { return webClient; }
    platform::GameServices& gameServices() override { return services; }
    platform::RewardedVideo& rewardedVideo() override { return videoOverride ? *videoOverride : video; }
    platform::RatePrompt& ratePrompt() override { return prompt; }

private:
    int nextTimer_ = 1;
};

}  // namespace testing_support
