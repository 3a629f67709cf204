#pragma once
// The player's music and effects volumes and switches.

namespace engine::sound {

class SoundVols {
public:
    static inline double musVol = 1;
    static inline bool musON = true;
    static inline double fxVol = 1;
    static inline bool fxON = true;

    static void setMusicVol(double v, bool save = true);
    static void setFXVol(double v, bool save = true);
    static void enableMusic(bool on, bool save = true);
    static void enableFX(bool on, bool save = true);
    static void saveSettings();
};

}  // namespace engine::sound
