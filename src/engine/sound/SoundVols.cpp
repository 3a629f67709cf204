#include "engine/sound/SoundVols.h"

#include "engine/sound/Music.h"

namespace engine::sound {

void SoundVols::setMusicVol(double v, bool save) {
    musVol = v;
    if (save) saveSettings();
    Music::volSettingsChanged();
}

void SoundVols::setFXVol(double v, bool save) {
    fxVol = v;
    if (save) saveSettings();
}

void SoundVols::enableMusic(bool on, bool save) {
    musON = on;
    if (save) saveSettings();
    Music::volSettingsChanged();
}

void SoundVols::enableFX(bool on, bool save) {
    fxON = on;
    if (save) saveSettings();
}

// Volumes are saved with the sound service, which arrives with the audio device.
void SoundVols::saveSettings() {}

}  // namespace engine::sound
