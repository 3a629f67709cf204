/*
 * Serialises a Piece into the bytes of a multi-track MIDI file: a header, a conductor track with
 * tempo and time signature, then one chunk per track. Events are gathered with absolute ticks in
 * whatever order is handy; putChunk then sorts them, turns the ticks into deltas and prefixes the
 * finished body with its size. All chunks share one end tick, which leaves the renderer time for
 * the tail that Finisher cuts from.
 */
#include "musicgen/MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace musicgen {

namespace {

// The tick is absolute, counted from the start of the file; putChunk derives the deltas.
struct Event {
    int64_t tick;
    int order;  // at one tick: setup first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

// Seven bits per byte, most significant group first, with the high bit set on all but the last.
// The groups come out lowest first, so they are buffered and reversed: 200 becomes 0x81 0x48.
void putVariable(std::vector<uint8_t>& out, uint64_t value) {
    uint8_t buffer[10];
    int count = 0;
    buffer[count++] = value & 0x7f;
    while ((value >>= 7) != 0) buffer[count++] = static_cast<uint8_t>(0x80 | (value & 0x7f));
    while (count > 0) out.push_back(buffer[--count]);
}

void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putChunk(std::vector<uint8_t>& file, std::vector<Event> events, int64_t endTick) {
    // Note-offs go before note-ons at the same tick, or a repeated key would be cut off as it
    // starts. The stable sort keeps setup events as inserted, with the bank select ahead of the
    // program change it affects.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });
    std::vector<uint8_t> body;
    int64_t now = 0;
    for (const Event& event : events) {
        putVariable(body, static_cast<uint64_t>(event.tick - now));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    putVariable(body, static_cast<uint64_t>(std::max<int64_t>(0, endTick - now)));
    body.insert(body.end(), {0xff, 0x2f, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBig(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> MidiWriter::write(const Piece& piece) {
    const int copies = repetitions(piece);
    const int64_t length = piece.lengthTicks();
    // Past the last repetition: one beat for a loop (the cut blends a little of it), the release tail otherwise.
    const int64_t tail = piece.loops ? ticksPerBeat
                                     : static_cast<int64_t>(std::ceil(piece.tailSeconds * piece.tempo / 60.0 * ticksPerBeat));
    const int64_t endTick = copies * length + tail;

    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    putBig(file, static_cast<uint32_t>(piece.tracks.size() + 1), 2);
    putBig(file, static_cast<uint32_t>(ticksPerBeat), 2);

    // The tempo event has three bytes for this: 120 beats a minute give 500000, or 07 A1 20. The
    // parser's minimum of 30 gives 2000000, which still fits.
    const uint32_t microsPerBeat = static_cast<uint32_t>(std::llround(60e6 / piece.tempo));
    std::vector<Event> conductor = {
        {0, 0, {0xff, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16), static_cast<uint8_t>(microsPerBeat >> 8),
                static_cast<uint8_t>(microsPerBeat)}},
        {0, 0, {0xff, 0x58, 0x04, static_cast<uint8_t>(piece.beatsPerBar), 2, 24, 8}},
    };
    putChunk(file, conductor, endTick);

    for (const Track& track : piece.tracks) {
        // A Track counts channels from 1, while the low four bits of a status byte count from 0.
        const uint8_t ch = static_cast<uint8_t>(track.channel - 1);
        std::vector<Event> events;
        // The drum channel takes no bank select: its program alone picks the kit.
        if (track.channel != 10)
            events.push_back({0, 0, {static_cast<uint8_t>(0xb0 | ch), 0, static_cast<uint8_t>(std::min(track.bank, 127))}});
        events.insert(events.end(), {
            {0, 0, {static_cast<uint8_t>(0xc0 | ch), static_cast<uint8_t>(track.program)}},
            {0, 0, {static_cast<uint8_t>(0xb0 | ch), 7, static_cast<uint8_t>(track.volume)}},
            {0, 0, {static_cast<uint8_t>(0xb0 | ch), 10, static_cast<uint8_t>(track.pan)}},
        });
        for (int copy = 0; copy < copies; ++copy) {
            for (const Note& note : track.notes) {
                // Each copy is shifted by whole piece lengths: with a length of 100, a note at
                // tick 10 starts at 10, 110 and 210.
                const int64_t start = copy * length + note.tick;
                const uint8_t key = static_cast<uint8_t>(note.key);
                events.push_back({start, 2, {static_cast<uint8_t>(0x90 | ch), key, static_cast<uint8_t>(note.velocity)}});
                events.push_back({start + note.length, 1, {static_cast<uint8_t>(0x80 | ch), key, 64}});
            }
        }
        putChunk(file, std::move(events), endTick);
    }
    return file;
}

}  // namespace musicgen
