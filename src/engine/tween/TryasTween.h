#pragma once
// Shakes another object sideways with a swing that dies away.

#include <cstdint>
#include <map>

#include "engine/MDisplayObject.h"

namespace engine::tween {

class TryasTween : public MDisplayObject {
public:
    // Shakes object with strength pow after delay ticks. An object already shaking restarts at full
    // strength and keeps the resting x it had when its shake began.
    static void tryasIt(MDisplayObject* object, double pow = 3, int32_t delay = 0);

    void newPreConstruction() override;
    void update() override;
    void destructor() override;

private:
    double strength_ = 0;
    int32_t delay_ = 0;
    MDisplayObject* target_ = nullptr;
    double restingX_ = 0;

    // One running shake per object.
public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::map<MDisplayObject*, TryasTween*> running_;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline std::map<MDisplayObject*, TryasTween*>& running_ = classState.running_;
};

inline TryasTween::State TryasTween::classState;

}  // namespace engine::tween
