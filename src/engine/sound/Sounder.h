#pragma once
// Short effects by sound ID, the sound cache, and the per-display-frame sound step.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Platform.h"

namespace engine::sound {

class Sounder {
public:
    // Effect IDs lie between 1 and this.
    static constexpr int MAX_EFFECT_ID = 99;

    // Once per display frame: the music's fade clock, then the frame counter.
    static void onFrame();
    // First call: sizes the cache to the sound registry and loads the volume settings.
    // A later call empties the cache, stops the music and forgets all music records.
    static void initAllSounds();
    // The sound of that ID, loaded on first use; none beyond the registry or when it cannot be loaded.
    static std::optional<platform::SoundId> getSound(int32_t id);
    // Plays the effect from its beginning at fxVol × vol: one voice per ID, one start per ID every second frame.
    static void snd(int32_t id, double vol = 1);
    // Stops the last start of that ID, under the same conditions as snd.
    static void stop(int32_t id);

    static bool initialised() { return initialised_; }
    static long frame() { return frame_; }

private:
    static bool mayPlay(int32_t id);

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        bool initialised_ = false;
        long frame_ = 0;
        std::vector<std::optional<std::optional<platform::SoundId>>> cache_;
        size_t preloaded_ = 0;
        std::array<long, MAX_EFFECT_ID + 1> nextStartFrame_{};
        std::array<platform::SoundChannel, MAX_EFFECT_ID + 1> lastChannel_{};
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline bool& initialised_ = classState.initialised_;
    static inline long& frame_ = classState.frame_;
    // Per registry ID: not tried yet (outer none), or the load's outcome.
    static inline std::vector<std::optional<std::optional<platform::SoundId>>>& cache_ = classState.cache_;
    // The highest registry ID onFrame has made ready so far.
    static inline size_t& preloaded_ = classState.preloaded_;
    static inline std::array<long, MAX_EFFECT_ID + 1>& nextStartFrame_ = classState.nextStartFrame_;
    static inline std::array<platform::SoundChannel, MAX_EFFECT_ID + 1>& lastChannel_ = classState.lastChannel_;
};

inline Sounder::State Sounder::classState;

}  // namespace engine::sound
