/*
 * Turns the text notation of a piece into a Piece in two passes. parseText first sorts the lines
 * into header values, patterns and tracks, and keeps the bodies as raw tokens with their line
 * numbers, so a track may name a pattern that is defined further down. parse then expands one
 * track after another: expand walks the tokens, expandReference recurses into patterns and
 * expandNote appends notes. A Cursor passed by reference through these calls carries the current
 * tick and the last duration. Bad input ends the parse with a NotesError.
 */
#include "musicgen/NotesParser.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace musicgen {

namespace {

// References at depths 0 to 7 are followed and the next one fails, so a pattern that names itself
// ends in an error instead of endless recursion.
constexpr int maxPatternDepth = 8;
// Velocity steps for the marks "!" and "?". Repeated marks add up: "!!" lifts 80 to 124.
constexpr int accent = 22;
constexpr int soften = 28;

// Names for the General MIDI percussion keys used on channel 10.
const std::map<std::string, int>& drumKeys() {
    static const std::map<std::string, int> keys = {
        {"kick", 36},     {"kick2", 35},    {"rim", 37},        {"snare", 38},    {"clap", 39},
        {"snare2", 40},   {"tom_lf", 41},   {"hat", 42},        {"tom_l", 45},    {"phat", 44},
        {"ohat", 46},     {"tom_m", 47},    {"tom_hm", 48},     {"crash", 49},    {"tom_h", 50},
        {"ride", 51},     {"china", 52},    {"bell", 53},       {"tamb", 54},     {"splash", 55},
        {"cowbell", 56},  {"crash2", 57},   {"vibraslap", 58},  {"ride2", 59},    {"bongo_h", 60},
        {"bongo_l", 61},  {"conga_m", 62},  {"conga_h", 63},    {"conga_l", 64},  {"timbale_h", 65},
        {"timbale_l", 66}, {"agogo_h", 67}, {"agogo_l", 68},    {"cabasa", 69},   {"shaker", 70},
        {"whistle", 71},  {"whistle_l", 72}, {"guiro_s", 73},   {"guiro", 74},    {"claves", 75},
        {"block_h", 76},  {"block_l", 77},  {"triangle_m", 80}, {"triangle", 81},
    };
    return keys;
}

std::string at(int line) { return "line " + std::to_string(line) + ": "; }

// Splitting on whitespace yields no empty word, so expand can look at a token's first character
// without a length check.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    std::string word;
    while (in >> word) result.push_back(word);
    return result;
}

// Accepts the text only when all of it is a number: stoi stops at the first foreign character, so
// "12x" is caught by comparing the used count with the size. Missing digits and overflow make stoi
// throw, which ends in the same error. Both limits are inclusive.
int toInt(const std::string& text, int line, int low, int high) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw NotesError(at(line) + "not a whole number: " + text);
    if (value < low || value > high)
        throw NotesError(at(line) + text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

double toDouble(const std::string& text, int line) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod also accepts "inf" and "nan", which the range checks of callers would not reliably
    // catch, since comparisons with nan are false.
    if (used == 0 || used != text.size() || !std::isfinite(value)) throw NotesError(at(line) + "not a number: " + text);
    return value;
}

// A duration in beats: "2", "1/2", "3/4", "1.5" or "1/3" (triplets), a whole number of ticks.
int64_t toTicks(const std::string& text, int line) {
    double beats = 0;
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        beats = toDouble(text, line);
    } else {
        const int top = toInt(text.substr(0, slash), line, 0, 1000);
        const int bottom = toInt(text.substr(slash + 1), line, 1, 1000);
        beats = static_cast<double>(top) / bottom;
    }
    const double ticks = beats * ticksPerBeat;
    const double whole = std::round(ticks);
    // The tolerance absorbs the rounding error of fractions such as 1/3, while a duration that
    // falls between two ticks is refused. A zero duration such as "0/4" passes toInt and is
    // stopped here.
    if (std::abs(ticks - whole) > 1e-6 || whole <= 0 || whole > 1e7)
        throw NotesError(at(line) + "bad duration: " + text);
    return static_cast<int64_t>(whole);
}

// A pitch: note name with octave (C4 = 60, F#3, Bb2), a MIDI key number or a drum name.
int toKey(const std::string& text, bool drums, int transpose, int line) {
    // Drum names are looked up first and return at once, so no transposition reaches them.
    const auto drum = drumKeys().find(text);
    if (drum != drumKeys().end()) {
        if (!drums) throw NotesError(at(line) + "drum name on a melodic track: " + text);
        return drum->second;
    }
    int key = 0;
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
        key = toInt(text, line, 0, 127);
    } else {
        // Semitones above C, indexed by letter from A; the octave number changes at C.
        static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') throw NotesError(at(line) + "bad pitch: " + text);
        int semitone = steps[text[0] - 'A'];
        size_t i = 1;
        if (text[i] == '#') {
            ++semitone;
            ++i;
        } else if (text[i] == 'b') {
            --semitone;
            ++i;
        }
        // The octave belongs to the letter, not to the sounding pitch: F#3 is 4 * 12 + 6 = 54, and
        // Cb4 is 60 - 1 = 59. A missing octave leaves an empty string, which toInt refuses.
        const int octave = toInt(text.substr(i), line, -1, 9);
        key = (octave + 1) * 12 + semitone;
    }
    // On the drum channel a key selects an instrument, so shifting it would swap the drum.
    if (!drums) key += transpose;
    // Checked after transposing, so A9, which is 129, is valid on a track transposed by -12 and an
    // error on one that is not.
    if (key < 0 || key > 127) throw NotesError(at(line) + "pitch out of range: " + text);
    return key;
}

// Keeps empty parts, so "C4:" gives "C4" and an empty string, and callers can report the gap. An
// empty text gives one empty part, so the result has at least one element.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

Piece NotesParser::parse(const std::string& text) {
    NotesParser parser;
    parser.parseText(text);
    if (!parser.sawLength_) throw NotesError("the header has no beats line");
    if (parser.tracks_.empty()) throw NotesError("the piece has no track");
    const int64_t length = parser.piece_.lengthTicks();
    for (const TrackSource& source : parser.tracks_) {
        Track track = source.track;
        // A fresh cursor per track starts it at tick 0 and keeps the last duration of one track
        // from leaking into the next.
        Cursor cursor;
        parser.expand(source.items, source, source.transpose, 0, 0, cursor, track.notes);
        // Only an overlong track is an error; a shorter one is simply silent to the end.
        if (cursor.tick > length)
            throw NotesError(at(source.line) + "track " + track.name + " lasts " +
                             std::to_string(static_cast<double>(cursor.tick) / ticksPerBeat) + " beats, more than " +
                             std::to_string(parser.piece_.lengthBeats));
        parser.piece_.tracks.push_back(std::move(track));
    }
    // Finisher takes the first sounding frame as beat 0, so a piece that opened with a rest would
    // be cut in the wrong place. Notes are appended in time order, so the front one is a track's
    // earliest.
    const bool startsAtZero = std::any_of(parser.piece_.tracks.begin(), parser.piece_.tracks.end(), [](const Track& t) {
        return !t.notes.empty() && t.notes.front().tick == 0;
    });
    if (!startsAtZero) throw NotesError("no note starts on beat 0");
    return std::move(parser.piece_);
}

void NotesParser::parseText(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    std::vector<Item>* body = nullptr;
    while (std::getline(in, raw)) {
        ++line;
        const size_t hash = raw.find('#');
        const bool comment = hash != std::string::npos && (hash == 0 || std::isspace(static_cast<unsigned char>(raw[hash - 1])));
        const std::vector<std::string> w = words(comment ? raw.substr(0, hash) : raw);
        if (w.empty()) continue;
        // Inside a body each line is taken as tokens until a lone "end", so "track" or "pattern"
        // does not open a new one there.
        if (body != nullptr) {
            if (w[0] == "end" && w.size() == 1) {
                body = nullptr;
                continue;
            }
            for (const std::string& token : w) body->push_back({token, line});
        } else if (w[0] == "pattern") {
            if (w.size() != 2) throw NotesError(at(line) + "usage: pattern NAME");
            if (patterns_.count(w[1]) != 0) throw NotesError(at(line) + "pattern defined twice: " + w[1]);
            // The pointer stays valid because neither patterns_ nor tracks_ gains an entry while a
            // body is open.
            body = &patterns_[w[1]];
        } else if (w[0] == "track") {
            parseTrackHeader(w, line);
            body = &tracks_.back().items;
        } else {
            if (!tracks_.empty() || !patterns_.empty()) throw NotesError(at(line) + "header line after the first track or pattern");
            parseHeader(w, line);
        }
    }
    // Reached with an open body when the text runs out before its "end".
    if (body != nullptr) throw NotesError("the last track or pattern has no end line");
}

// A repeated key overwrites the earlier value.
void NotesParser::parseHeader(const std::vector<std::string>& w, int line) {
    if (w.size() != 2) throw NotesError(at(line) + "a header line is a key and one value");
    const std::string& key = w[0];
    const std::string& value = w[1];
    if (key == "tempo") {
        piece_.tempo = toDouble(value, line);
        if (piece_.tempo < 30 || piece_.tempo > 300) throw NotesError(at(line) + "tempo outside 30..300");
    } else if (key == "time") {
        const std::vector<std::string> parts = split(value, '/');
        // The beat is a quarter note throughout, and MidiWriter writes that denominator as a
        // constant, so no other is accepted.
        if (parts.size() != 2 || parts[1] != "4") throw NotesError(at(line) + "time is N/4");
        piece_.beatsPerBar = toInt(parts[0], line, 1, 16);
    } else if (key == "beats") {
        piece_.lengthBeats = toInt(value, line, 1, 10000);
        sawLength_ = true;
    } else if (key == "loop") {
        if (value != "yes" && value != "no") throw NotesError(at(line) + "loop is yes or no");
        piece_.loops = value == "yes";
    } else if (key == "leads-into") {
        piece_.leadsInto = value;
    } else if (key == "tail") {
        piece_.tailSeconds = toDouble(value, line);
        if (piece_.tailSeconds < 0 || piece_.tailSeconds > 20) throw NotesError(at(line) + "tail outside 0..20 seconds");
    } else {
        throw NotesError(at(line) + "unknown header key: " + key);
    }
}

void NotesParser::parseTrackHeader(const std::vector<std::string>& w, int line) {
    if (w.size() < 2) throw NotesError(at(line) + "usage: track NAME key=value...");
    TrackSource source;
    source.line = line;
    source.track.name = w[1];
    for (size_t i = 2; i < w.size(); ++i) {
        const size_t equals = w[i].find('=');
        if (equals == std::string::npos) throw NotesError(at(line) + "expected key=value: " + w[i]);
        const std::string key = w[i].substr(0, equals);
        const std::string value = w[i].substr(equals + 1);
        if (key == "program") {
            // Programs are written from 1 in the text and stored from 0 as MIDI sends them; the
            // channel stays counted from 1 until MidiWriter converts it.
            source.track.program = toInt(value, line, 1, 128) - 1;
        } else if (key == "bank") {
            source.track.bank = toInt(value, line, 0, 128);
        } else if (key == "channel") {
            source.track.channel = toInt(value, line, 1, 16);
        } else if (key == "volume") {
            source.track.volume = toInt(value, line, 0, 127);
        } else if (key == "pan") {
            source.track.pan = toInt(value, line, 0, 127);
        } else if (key == "velocity") {
            source.velocity = toInt(value, line, 1, 127);
        } else if (key == "gate") {
            source.gate = toDouble(value, line);
            // The gate is the share of a note's duration that sounds; at 1 the note lasts until
            // the next one starts.
            if (source.gate <= 0 || source.gate > 1) throw NotesError(at(line) + "gate is in (0, 1]");
        } else if (key == "transpose") {
            source.transpose = toInt(value, line, -48, 48);
        } else {
            throw NotesError(at(line) + "unknown track key: " + key);
        }
    }
    // Several drum tracks may share channel 10 when they agree on its settings; melodic channels are one track each.
    for (const TrackSource& other : tracks_) {
        const Track& a = other.track;
        const Track& b = source.track;
        if (a.channel != b.channel) continue;
        // Program, volume and pan belong to the channel, so differing tracks would override each
        // other's. The bank is not compared because MidiWriter sends none on channel 10.
        if (b.channel != 10 || a.program != b.program || a.volume != b.volume || a.pan != b.pan)
            throw NotesError(at(line) + "channel " + std::to_string(b.channel) + " is already used by track " + a.name);
    }
    tracks_.push_back(std::move(source));
}

void NotesParser::expand(const std::vector<Item>& items, const TrackSource& source, int transpose, int depth,
                         int64_t sequenceStart, Cursor& cursor, std::vector<Note>& out) const {
    // Bars are counted from sequenceStart, not from the start of the piece, so a pattern may begin
    // in the middle of a bar. In 4/4, one entered on beat 2 has its first bar line at beat 6, as 6
    // - 2 = 4.
    const int64_t bar = static_cast<int64_t>(piece_.beatsPerBar) * ticksPerBeat;
    for (const Item& item : items) {
        if (item.token == "|") {
            // A bar line asserts that the notes so far fill whole bars.
            if ((cursor.tick - sequenceStart) % bar != 0)
                throw NotesError(at(item.line) + "bar line " +
                                 std::to_string(static_cast<double>((cursor.tick - sequenceStart) % bar) / ticksPerBeat) +
                                 " beats into a bar");
        } else if (item.token[0] == '@') {
            expandReference(item, source, transpose, depth, cursor, out);
        } else {
            expandNote(item, source, transpose, cursor, out);
        }
    }
}

// "@name", "@name+5", "@name-2*4": a pattern, transposed by semitones, played N times.
void NotesParser::expandReference(const Item& item, const TrackSource& source, int transpose, int depth, Cursor& cursor,
                                  std::vector<Note>& out) const {
    if (depth >= maxPatternDepth) throw NotesError(at(item.line) + "patterns nest too deep");
    std::string rest = item.token.substr(1);
    int times = 1;
    // The repeat count is cut off first, then the shift: "@riff-2*4" gives 4 times, then -2, and
    // leaves "riff". Pattern names therefore cannot contain "*", "+" or "-" and still be
    // referenced.
    const size_t star = rest.find('*');
    if (star != std::string::npos) {
        times = toInt(rest.substr(star + 1), item.line, 1, 256);
        rest = rest.substr(0, star);
    }
    int shift = 0;
    const size_t sign = rest.find_first_of("+-");
    if (sign != std::string::npos) {
        // A plus sign is skipped, while a minus sign stays as part of the number.
        shift = toInt(rest.substr(sign + (rest[sign] == '+' ? 1 : 0)), item.line, -48, 48);
        rest = rest.substr(0, sign);
    }
    const auto pattern = patterns_.find(rest);
    if (pattern == patterns_.end()) throw NotesError(at(item.line) + "unknown pattern: " + rest);
    // Shifts add up over nested patterns. The last duration also carries from one round to the
    // next: after a one-beat note, "C4 D4:2" played twice gives C4 one beat at first and two beats
    // the second time.
    for (int i = 0; i < times; ++i)
        expand(pattern->second, source, transpose + shift, depth + 1, cursor.tick, cursor, out);
}

// "PITCH[+PITCH...][:DURATION[:VELOCITY]][!?~]"; "r" is a rest; a missing duration repeats the last one.
void NotesParser::expandNote(const Item& item, const TrackSource& source, int transpose, Cursor& cursor,
                             std::vector<Note>& out) const {
    std::string token = item.token;
    int velocity = source.velocity;
    double gate = source.gate;
    // Marks are stripped from the end in any order, before the colons are split, so they may
    // follow a duration or velocity too.
    while (!token.empty() && (token.back() == '!' || token.back() == '?' || token.back() == '~')) {
        if (token.back() == '!') velocity += accent;
        if (token.back() == '?') velocity -= soften;
        if (token.back() == '~') gate = 1.0;
        token.pop_back();
    }
    const std::vector<std::string> parts = split(token, ':');
    if (parts.size() > 3 || parts[0].empty()) throw NotesError(at(item.line) + "bad note: " + item.token);
    // Stored in the cursor even for a rest, so the note after "r:2" also lasts two beats unless it
    // says otherwise.
    if (parts.size() >= 2) cursor.lastLength = toTicks(parts[1], item.line);
    if (parts.size() == 3) {
        const int given = toInt(parts[2], item.line, 1, 127);
        // The difference is what the marks contributed, moved onto the given velocity: with a
        // track velocity of 90, "C4:1:60!" gives 60 + (112 - 90) = 82.
        velocity = given + (velocity - source.velocity);
    }
    // The lower limit is 1 because MIDI reads a note-on with velocity 0 as a note-off.
    velocity = std::clamp(velocity, 1, 127);
    const int64_t length = cursor.lastLength;
    if (parts[0] != "r") {
        const bool drums = source.track.channel == 10;
        // At least one tick must sound: with none, the note-off would share the note-on's tick,
        // sort ahead of it and leave the note hanging.
        const int64_t sounding = std::max<int64_t>(1, static_cast<int64_t>(std::llround(length * gate)));
        for (const std::string& pitch : split(parts[0], '+'))
            out.push_back({cursor.tick, sounding, toKey(pitch, drums, transpose, item.line), velocity});
    }
    // Advances by the full duration, not the gated one, so a short gate leaves a gap without
    // shifting later notes. The pitches of a chord share one start, and a rest does nothing but
    // this step.
    cursor.tick += length;
}

}  // namespace musicgen
