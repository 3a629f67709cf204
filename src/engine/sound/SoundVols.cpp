/*
 * Holds the music and effects volumes and switches and mirrors them to the settings. Each setter
 * stores its value first, then saves if asked, and the two music setters finally call
 * Music::volSettingsChanged, which reads the new values back from here. loadSettings goes through
 * the same setters with saving turned off.
 */
#include "engine/sound/SoundVols.h"

#include <cmath>

#include "engine/sound/Music.h"
#include "engine/system/Settings.h"

namespace engine::sound {

namespace {

constexpr const char* MUSVOL = "MUSVOL";
constexpr const char* MUSENABLED = "MUSENABLED";
constexpr const char* FXVOL = "FXVOL";
constexpr const char* FXENABLED = "FXENABLED";

template <typename T>
void writeIfChanged(const char* key, T value, std::optional<T>& written) {
    // written is empty until the first save, and loading does not fill it, so that save writes all
    // four keys.
    if (written && *written == value) return;
    system::Settings::write(key, system::Value(value));
    written = value;
}

double readVolume(const char* key) {
    const double v = system::Settings::read(key, system::Value(1.0)).toNumber();
    // Checked here because clampVolume would turn a stored NaN into 0, which is silence, instead
    // of the default 1.
    return std::isfinite(v) ? v : 1.0;
}

}  // namespace

double SoundVols::clampVolume(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

void SoundVols::loadSettings() {
    using system::Settings;
    using system::Value;
    setFXVol(readVolume(FXVOL), false);
    setMusicVol(readVolume(MUSVOL), false);
    enableFX(Settings::read(FXENABLED, Value(true)).toBool(), false);
    enableMusic(Settings::read(MUSENABLED, Value(true)).toBool(), false);
}

void SoundVols::saveSettings() {
    writeIfChanged(FXVOL, fxVol, writtenFxVol_);
    writeIfChanged(MUSVOL, musVol, writtenMusVol_);
    writeIfChanged(FXENABLED, fxON, writtenFxON_);
    writeIfChanged(MUSENABLED, musON, writtenMusON_);
}

void SoundVols::setMusicVol(double v, bool save) {
    musVol = clampVolume(v);
    if (save) saveSettings();
    Music::volSettingsChanged();
}

void SoundVols::setFXVol(double v, bool save) {
    fxVol = clampVolume(v);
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

}  // namespace engine::sound
