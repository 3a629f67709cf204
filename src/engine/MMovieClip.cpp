/*
 * Turns keyframe text into tracks, writes tracks back as text, and plays them on a clip. The text
 * nests three separators: '|' between tracks, '{' between a track's header items and its
 * keyframes, '}' between the items of one keyframe. lineFromXML works down through readTrack and
 * readKeyframe, and a malformed item throws after the objects already built are disposed.
 * updateInner steps the tracks each tick, and timelineChanges_ tells it when an action has
 * replaced the list it is walking.
 */
#include "engine/MMovieClip.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/system/Helpers.h"
#include "engine/system/Random.h"

namespace engine {

using tween::TimeLineField;
using tween::TimelineKeyframe;

namespace {

// ---- reading `tl`

constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

// A multi-line `tl` puts line breaks before and after the items.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(WHITE_SPACE) - first + 1);
}

// The result has at least one piece: empty text gives one empty piece, and "a}b}" gives "a", "b"
// and "". The pieces are views into the argument, so its characters must outlive them.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t at = s.find(separator); at != std::string_view::npos; at = s.find(separator, from)) {
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(s.substr(from));
    return parts;
}

[[noreturn]] void malformed(const std::string& what, std::string_view where) {
    throw std::runtime_error("timeline: " + what + " in \"" + std::string(where) + "\"");
}

// The whole trimmed item must be a number: "12px" fails because reading stops before the end, as
// does "1.5" for an integer. A number too large for T fails through the error code.
template <class T>
T readDecimal(std::string_view item, const char* what) {
    const std::string_view text = trim(item);
    T value{};
    if (text.empty()) malformed(std::string("no ") + what, item);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) malformed(std::string("bad ") + what, item);
    return value;
}

double readValue(std::string_view item, int32_t type) {
    switch (type) {
    case TimeLineField::INTERPOLATED:
    case TimeLineField::STEPPED_INT: {
        const double v = readDecimal<double>(item, "value");
        // from_chars also accepts "inf" and "nan" for a double, so those are turned away here.
        if (!std::isfinite(v)) malformed("bad value", item);
        // Truncation is toward zero, so -2.7 becomes -2.
        return type == TimeLineField::STEPPED_INT ? std::trunc(v) : v;
    }
    // Other types are flags: exactly "true" gives 1, while any other text, even "1" or nothing,
    // gives 0 without an error.
    default: return trim(item) == "true" ? 1 : 0;
    }
}

// The call path, the value, the time and the smooth kind.
TimelineKeyframe* readKeyframe(std::string_view piece, int32_t type) {
    const std::vector<std::string_view> items = split(piece, '}');
    // Three '}' make four items, and the call may be empty: "}5}10}0" has no call, value 5, time
    // 10 and smooth kind 0.
    if (items.size() != 4) malformed("a keyframe needs four items", piece);
    const double value = readValue(items[1], type);
    const int32_t time = readDecimal<int32_t>(items[2], "time");
    if (time < 0) malformed("negative time", piece);
    const int32_t smooth = readDecimal<int32_t>(items[3], "smooth kind");

    // Created only after the numbers have been read, so a malformed item throws before there is a
    // keyframe to give back.
    TimelineKeyframe* k = TimelineKeyframe::create();
    k->init(time, value);
    k->smooth = smooth;
    k->call = trim(items[0]);
    return k;
}

// The field name, the loop index, the type, then one piece per keyframe.
TimeLineField* readTrack(std::string_view text) {
    const std::vector<std::string_view> pieces = split(text, '{');
    if (pieces.size() < 4) malformed("a track needs a field, a loop index, a type and keyframes", text);
    const std::string_view fieldName = trim(pieces[0]);
    if (fieldName.empty()) malformed("no field name", text);
    const int32_t loop = readDecimal<int32_t>(pieces[1], "loop index");
    // The three header pieces are not keyframes: with five pieces there are two keyframes, so the
    // loop index may be 0 or 1. The size check above keeps this subtraction from wrapping below
    // zero.
    if (loop < 0 || static_cast<size_t>(loop) >= pieces.size() - 3) malformed("loop index out of range", text);

    const int32_t type = readDecimal<int32_t>(pieces[2], "type");
    std::vector<TimelineKeyframe*> keyframes;
    try {
        for (size_t i = 3; i < pieces.size(); ++i) keyframes.push_back(readKeyframe(pieces[i], type));
    } catch (...) {
        // No track holds these keyframes yet, so they are disposed here before the error goes on
        // to lineFromXML.
        for (TimelineKeyframe* k : keyframes) k->dispose();
        throw;
    }
    TimeLineField* track = TimeLineField::create();
    track->fieldName = fieldName;
    track->loopFrameNum = loop;
    track->type = type;
    track->frames = tween::KeyframeList(std::move(keyframes));
    return track;
}

void appendValue(std::string& out, double value, int32_t type) {
    // The same split of types as in readValue, so a written value reads back by the same rule.
    if (type == TimeLineField::INTERPOLATED || type == TimeLineField::STEPPED_INT)
        out += system::formatNumber(value);
    else
        out += value != 0 ? "true" : "false";
}

}  // namespace

// ---- timeline

void MMovieClip::playRecursive() {
    // Only the flag changes; a delay that is left still counts down before the tracks move.
    play();
    for (MDisplayObject* child : childrens)
        if (auto* clip = dynamic_cast<MMovieClip*>(child)) clip->playRecursive();
}

void MMovieClip::stopRecursive() {
    stop();
    for (MDisplayObject* child : childrens)
        if (auto* clip = dynamic_cast<MMovieClip*>(child)) clip->stopRecursive();
}

void MMovieClip::resetTimeLine() {
    for (TimeLineField* track : timeline) track->reset(*this);
}

void MMovieClip::setTimeLine(const std::vector<TimeLineField*>& tracks) {
    // Copied before the old tracks go, so a clip may be given its own list.
    const size_t count = tracks.size();
    // The list may be growing its own source here, so the loop uses an index and the count taken
    // beforehand. A clip with two tracks given its own list grows to four, then loses the first
    // two.
    for (size_t i = 0; i < count; ++i) timeline.push_back(tracks[i]->clone());
    const size_t old = timeline.size() - count;
    for (size_t i = 0; i < old; ++i) timeline[i]->dispose();
    timeline.erase(timeline.begin(), timeline.begin() + static_cast<std::ptrdiff_t>(old));
    // Makes a walk running in updateInner stop before it touches another track.
    ++timelineChanges_;
}

std::vector<TimeLineField*> MMovieClip::cloneTimeLine() const {
    std::vector<TimeLineField*> copies;
    copies.reserve(timeline.size());
    for (const TimeLineField* track : timeline) copies.push_back(track->clone());
    return copies;
}

void MMovieClip::disposeTimeLine() {
    for (TimeLineField* track : timeline) track->dispose();
    // clear keeps the capacity reserved by the constructor, so the next tracks can reuse it.
    timeline.clear();
    ++timelineChanges_;
}

// The cast drops the fraction: a draw of 0.5 gives 30 + 60 = 90 ticks.
void MMovieClip::randomDelay1to2sec() { delay = static_cast<int32_t>(30 + system::Random::next() * 120); }

// Field names and calls are written unescaped, so they must not contain '|', '{' or '}'.
std::string MMovieClip::timelineToXML(const std::vector<TimeLineField*>& tracks) {
    std::string out;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimeLineField& t = *tracks[i];
        if (i > 0) out += '|';
        out += t.fieldName;
        out += '{';
        out += std::to_string(t.loopFrameNum);
        out += '{';
        out += std::to_string(t.type);
        for (const TimelineKeyframe* k : t.frames) {
            out += '{';
            out += k->call;
            out += '}';
            appendValue(out, k->value, t.type);
            out += '}';
            out += std::to_string(k->time);
            out += '}';
            out += std::to_string(k->smooth);
        }
    }
    return out;
}

// The caller owns the returned tracks. setTimeLine clones what it is given, so passing them there
// does not hand them over.
std::vector<TimeLineField*> MMovieClip::lineFromXML(std::string_view text) {
    std::vector<TimeLineField*> tracks;
    // Blank text means no tracks; split would give one empty piece, which readTrack rejects.
    if (trim(text).empty()) return tracks;
    try {
        for (std::string_view piece : split(text, '|')) tracks.push_back(readTrack(piece));
    } catch (...) {
        for (TimeLineField* t : tracks) t->dispose();
        throw;
    }
    return tracks;
}

// ---- lifecycle

void MMovieClip::newPreConstruction() {
    disposeTimeLine();
    isPlaying = true;
    delay = 0;
    MSprite::newPreConstruction();
}

void MMovieClip::updateInner() {
    if (isPlaying) {
        if (delay > 0) {
            --delay;
        } else {
            // A track's update can run an action that replaces the timeline and disposes its
            // tracks, so the counter is compared before each step.
            const uint32_t changes = timelineChanges_;
            for (size_t i = 0; i < timeline.size() && timelineChanges_ == changes; ++i) timeline[i]->update();
        }
    }
    // Runs even when stopped or delayed, and after the tracks, so a speed set by a track counts in
    // the same tick.
    MSprite::updateInner();
}

void MMovieClip::describe(system::ClassBuilder<MMovieClip>& b) {
    using T = MMovieClip;
    b.field("isPlaying", &T::isPlaying)
        .field("delay", &T::delay)
        .method("play", &T::play)
        .method("stop", &T::stop)
        .method("playRecursive", &T::playRecursive)
        .method("stopRecursive", &T::stopRecursive)
        .method("resetTimeLine", &T::resetTimeLine)
        .method("randomDelay1to2sec", &T::randomDelay1to2sec);
}

}  // namespace engine
