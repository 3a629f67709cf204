#pragma once
// The player's music and effects volumes and switches, kept in the saved settings.

#include <optional>

namespace engine::sound {

class SoundVols {
public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        double musVol = 1;
        bool musON = true;
        double fxVol = 1;
        bool fxON = true;
        std::optional<double> writtenMusVol_;
        std::optional<bool> writtenMusON_;
        std::optional<double> writtenFxVol_;
        std::optional<bool> writtenFxON_;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline double& musVol = classState.musVol;
    static inline bool& musON = classState.musON;
    static inline double& fxVol = classState.fxVol;
    static inline bool& fxON = classState.fxON;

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
    static inline std::optional<double>& writtenMusVol_ = classState.writtenMusVol_;
    static inline std::optional<bool>& writtenMusON_ = classState.writtenMusON_;
    static inline std::optional<double>& writtenFxVol_ = classState.writtenFxVol_;
    static inline std::optional<bool>& writtenFxON_ = classState.writtenFxON_;
};

inline SoundVols::State SoundVols::classState;

}  // namespace engine::sound
