#pragma once
// The player's music and effects volumes and switches, kept in the saved settings.

#include <optional>

namespace engine::sound {

class SoundVols {
public:
    static inline double musVol = 1;
    static inline bool musON = true;
    static inline double fxVol = 1;
    static inline bool fxON = true;

    // Finite and between 0 and 1; NaN gives 0.
    static double clampVolume(double v);

    // Reads the four settings without saving them back; a stored volume that is not finite reads as the default.
    static void loadSettings();
    // Writes each of the four keys whose value differs from the one last written; does not flush.
    static void saveSettings();
    static void setMusicVol(double v, bool save = true);
    static void setFXVol(double v, bool save = true);
    static void enableMusic(bool on, bool save = true);
    static void enableFX(bool on, bool save = true);

private:
    static inline std::optional<double> writtenMusVol_;
    static inline std::optional<bool> writtenMusON_;
    static inline std::optional<double> writtenFxVol_;
    static inline std::optional<bool> writtenFxON_;
};

}  // namespace engine::sound
