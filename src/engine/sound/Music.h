#pragma once
// Scene music: intro and loop pairs, fades and ducking under dialogs.

#include <cstdint>

namespace engine::sound {

class Music {
public:
    static void playMusic(int32_t intro, int32_t loop);
    static void setSceneMusVol(double v);
    static void volSettingsChanged();
    static void resetPosition(int32_t intro, int32_t loop);
    static void deactivate();
    static void activate();
    static double sceneMusVol() { return sceneMusVol_; }

private:
    static inline double sceneMusVol_ = 1;
};

}  // namespace engine::sound
