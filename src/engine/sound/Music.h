#pragma once
// Scene music: one piece at a time, an optional intro played once and an optional loop repeated,
// with fades between pieces and volumes and ducking under dialogs.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace engine::sound {

class Music {
public:
    // One intro|loop pair, kept for the whole run so that it resumes where it stopped.
    struct Record {
        int32_t introId = 0;
        int32_t loopId = 0;
        std::optional<platform::SoundId> intro;
        std::optional<platform::SoundId> loop;
        double position = 0;
        bool positionInLoop = false;
        bool positionInFinish = false;
        platform::SoundChannel channel = 0;
        double volume = 1;
        double targetVolume = 1;
        bool playing = false;
        bool stoper = false;
    };

    static constexpr double FADE_STEP = 0.1;
    static constexpr double FADE_SNAP = 0.06;
    static constexpr double RELEASE_BELOW = 0.03;
    static constexpr double DIALOG_FACTOR = 0.33;
    static constexpr double FADE_IN_START = 0.01;

    static void playMusic(int32_t intro, int32_t loop);
    // Stops the current music with a fade-out.
    static void stop();
    static void setSceneMusVol(double v);
    static void volSettingsChanged();
    static void resetPosition(int32_t intro, int32_t loop);
    static void deactivate();
    static void activate();
    // Left plus right peak of the playing music, 0 to 2.
    static double getWaveLevel();
    static double currentPos();
    // How far currentPos runs ahead of what is heard right after the mixer moved it, as the platform tells it;
    // 0 when it does not.
    static double outputLatencyMs();
    // While music plays: how long ago the mixer moved currentPos, never more than the latency (a late mix
    // leaves the position standing). 0 otherwise.
    static double positionAgeMs();
    static int32_t getCurMusickId();

    // The fade clock, once per display frame: fade steps fall on 2 of every 5 frames.
    static void fadeClock();
    // The platform's end of a channel.
    static void onChannelEnd(platform::SoundChannel channel);
    // Releases every channel and forgets all records.
    static void forgetAll();

    static double sceneMusVol() { return sceneMusVol_; }
    static const Record* current() { return current_; }
    static const Record* record(int32_t intro, int32_t loop);

private:
    static std::string key(int32_t intro, int32_t loop);
    static void playStep(Record& record);
    static void fadeStep(Record& record);
    static void joinFade(Record& record);
    static void leaveFade(Record& record);
    // Stops the channel without an end; the record is not playing afterwards.
    static void release(Record& record);
    static double target();

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::map<std::string, std::unique_ptr<Record>> records_;
        Record* current_ = nullptr;
        std::vector<Record*> fading_;
        double sceneMusVol_ = 1;
        double fadePhase_ = 0;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline std::map<std::string, std::unique_ptr<Record>>& records_ = classState.records_;
    static inline Record*& current_ = classState.current_;
    static inline std::vector<Record*>& fading_ = classState.fading_;
    static inline double& sceneMusVol_ = classState.sceneMusVol_;
    static inline double& fadePhase_ = classState.fadePhase_;
};

inline Music::State Music::classState;

}  // namespace engine::sound
