// Turns FluidSynth's render of a piece into the final sound: the exact cut, the loop seam, the level.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "musicgen/Piece.h"
#include "musicgen/WavFile.h"

namespace musicgen {

class FinishError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FinishReport {
    size_t frames = 0;
    double seconds = 0;
    double beats = 0;
    double peak = 0;   // linear
    double rmsDb = 0;  // dBFS over both channels
    double boostDb = 0;  // gain beyond peak normalisation, taken up by the soft limiter
};

class Finisher {
public:
    static constexpr double peakTarget = 0.89;
    static constexpr double rmsTargetDb = -17.5;
    static constexpr double maxBoostDb = 6.0;

    // The sound at the render's sample rate. Throws FinishError when the render is silent or too short.
    static Audio finish(const Piece& piece, const Audio& raw, FinishReport& report);

    // Frames in `beats` beats at the piece's tempo, rounded to the nearest frame.
    static size_t framesFor(const Piece& piece, double beats, int sampleRate);
};

}  // namespace musicgen
