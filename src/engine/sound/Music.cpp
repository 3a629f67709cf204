#include "engine/sound/Music.h"

namespace engine::sound {

// Playback arrives with the audio device; until then the calls keep only the scene factor.
void Music::playMusic(int32_t, int32_t) {}
void Music::setSceneMusVol(double v) {
    sceneMusVol_ = v;
    volSettingsChanged();
}
void Music::volSettingsChanged() {}
void Music::resetPosition(int32_t, int32_t) {}
void Music::deactivate() {}
void Music::activate() {}

}  // namespace engine::sound
