// Writes a Piece as a Standard MIDI File for FluidSynth to render.
#pragma once

#include <cstdint>
#include <vector>

#include "musicgen/Piece.h"

namespace musicgen {

class MidiWriter {
public:
    // A loop is written three times in a row so that the cut can take one repetition preceded and followed by
    // another; other pieces once, followed by their release tail.
    static int repetitions(const Piece& piece) { return piece.loops ? 3 : 1; }
    static std::vector<uint8_t> write(const Piece& piece);
};

}  // namespace musicgen
