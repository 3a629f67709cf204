// The note data of one piece of music, as read from its .notes file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace musicgen {

constexpr int64_t ticksPerBeat = 480;

struct Note {
    int64_t tick = 0;
    int64_t length = 0;
    int key = 60;
    int velocity = 90;
};

struct Track {
    std::string name;
    int channel = 1;  // 1..16, 10 is the drum channel
    int bank = 0;  // bank select on melodic channels
    int program = 0;  // 0-based General MIDI program (the .notes file counts from 1)
    int volume = 100;
    int pan = 64;
    std::vector<Note> notes;
};

struct Piece {
    double tempo = 120.0;
    int beatsPerBar = 4;
    int lengthBeats = 0;
    bool loops = false;
    std::string leadsInto;  // for an intro: the loop that follows it
    double tailSeconds = 3.0;  // longest release kept after a piece that does not loop
    std::vector<Track> tracks;

    int64_t lengthTicks() const { return lengthBeats * ticksPerBeat; }
    double samplesPerBeat(int sampleRate) const { return sampleRate * 60.0 / tempo; }
};

}  // namespace musicgen
