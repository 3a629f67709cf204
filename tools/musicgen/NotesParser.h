// Reads the .notes text format (see assets/sounds/src/music/README.md) into a Piece.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "musicgen/Piece.h"

namespace musicgen {

// Inherits only the message constructor, so the line number has to be part of the text; there is
// no separate field for it.
class NotesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotesParser {
public:
    // Throws NotesError with "line N: ..." on any malformed or inconsistent input.
    static Piece parse(const std::string& text);

private:
    // Pairs a token with its source line, so a fault that shows up only during expansion can still
    // be reported as "line N: ...".
    struct Item {
        std::string token;
        int line = 0;
    };
    struct TrackSource {
        Track track;
        int velocity = 90;
        double gate = 0.9;
        int transpose = 0;
        std::vector<Item> items;
        int line = 0;
    };
    // Passed by reference through the expand methods, so a position changed inside a nested call
    // is seen by its caller. The remembered length starts at one beat, 480 ticks.
    struct Cursor {
        int64_t tick = 0;
        int64_t lastLength = ticksPerBeat;
    };

    void parseText(const std::string& text);
    void parseHeader(const std::vector<std::string>& words, int line);
    void parseTrackHeader(const std::vector<std::string>& words, int line);
    // The three expand methods are const and cannot alter the parsed patterns or tracks; their
    // results leave only through cursor and out.
    void expand(const std::vector<Item>& items, const TrackSource& source, int transpose, int depth,
                int64_t sequenceStart, Cursor& cursor, std::vector<Note>& out) const;
    void expandReference(const Item& item, const TrackSource& source, int transpose, int depth, Cursor& cursor,
                         std::vector<Note>& out) const;
    void expandNote(const Item& item, const TrackSource& source, int transpose, Cursor& cursor,
                    std::vector<Note>& out) const;

    Piece piece_;
    bool sawLength_ = false;
    // Patterns are kept as unexpanded items, so the same one can be expanded with a different
    // transpose, source and cursor.
    std::map<std::string, std::vector<Item>> patterns_;
    std::vector<TrackSource> tracks_;
};

}  // namespace musicgen
