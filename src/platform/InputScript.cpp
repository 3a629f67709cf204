/*
 * Turns script text into a list of actions ordered by frame, and single actions back into script
 * lines. parse cuts each line into words, parseLine checks them against the event table and
 * appends the actions, and a stable sort then orders the whole list. Any bad line rejects the
 * entire script with its line number. format is the counterpart the recorder uses, so a change to
 * an event's syntax has to be made in the table, in parseLine and in format together.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/FileIo.h"
#include "platform/Options.h"

namespace platform {

namespace {

// A type of its own lets parse catch just the errors of a line and add the line number; other
// exceptions pass through untouched.
class LineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

long long parseInteger(const std::string& text, long long min, long long max, const char* what) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test, since strtoll then stops at the end as if all had been read.
    // The end test rejects trailing characters, as in "12x".
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || value < min || value > max) {
        throw LineError(std::string("bad ") + what + " \"" + text + "\"");
    }
    return value;
}

double parseCoordinate(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod accepts "nan" and "inf" and turns "1e999" into infinity; the finite test rejects all
    // three. Negative coordinates are allowed.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        throw LineError("bad coordinate \"" + text + "\"");
    }
    return value;
}

int32_t parseInt32(const std::string& text, const char* what) {
    return static_cast<int32_t>(
        parseInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), what));
}

struct EventSyntax {
    const char* name;
    size_t argumentCount;
};

// The counts must match the argument indexes used in parseLine, which reads args without further
// checks.
constexpr EventSyntax kEvents[] = {
    {"down", 2},     {"move", 2},     {"up", 2},         {"touch-begin", 3}, {"touch-move", 3},
    {"touch-end", 1}, {"key-down", 1}, {"key-up", 1},     {"key", 1},         {"deactivate", 0},
    {"activate", 0}, {"resize", 2},   {"close", 0},      {"lose-context", 0}, {"wheel", 2},
};

// Leaves the kind at its default, as the recorder does for input events.
ScriptAction inputAction(long frame, InputEvent::Type type) {
    ScriptAction action;
    action.frame = frame;
    action.input.type = type;
    return action;
}

// Appends the actions of one line (two for `key`).
void parseLine(const std::vector<std::string>& fields, std::vector<ScriptAction>& out) {
    // Frames start at 1. The upper limit stays one below the largest long because `key` also uses
    // frame + 1. fields[0] exists because parse skips lines without words.
    long frame = static_cast<long>(parseInteger(fields[0], 1, std::numeric_limits<long>::max() - 1, "frame"));
    if (fields.size() < 2) throw LineError("missing event after the frame");
    const std::string& name = fields[1];
    auto syntax =
        std::find_if(std::begin(kEvents), std::end(kEvents), [&](const EventSyntax& e) { return name == e.name; });
    if (syntax == std::end(kEvents)) throw LineError("unknown event \"" + name + "\"");
    std::vector<std::string> args(fields.begin() + 2, fields.end());
    // "5 down 10" stops here: down takes 2 arguments, got 1.
    if (args.size() != syntax->argumentCount) {
        throw LineError("\"" + name + "\" takes " + std::to_string(syntax->argumentCount) + " argument(s), got " +
                        std::to_string(args.size()));
    }

    using T = InputEvent::Type;
    auto pointer = [&](T type) {
        ScriptAction a = inputAction(frame, type);
        a.input.x = parseCoordinate(args[0]);
        a.input.y = parseCoordinate(args[1]);
        out.push_back(a);
    };
    // An ending touch has only its id, so its position keeps the default values.
    auto touch = [&](T type, bool positioned) {
        ScriptAction a = inputAction(frame, type);
        a.input.touchId = parseInt32(args[0], "touch id");
        if (positioned) {
            a.input.x = parseCoordinate(args[1]);
            a.input.y = parseCoordinate(args[2]);
        }
        out.push_back(a);
    };
    // Takes the frame as a parameter because `key` releases one frame later than it presses.
    auto key = [&](T type, long atFrame) {
        ScriptAction a = inputAction(atFrame, type);
        a.input.key = parseInt32(args[0], "key code");
        out.push_back(a);
    };
    auto plain = [&](ScriptAction::Kind kind) {
        ScriptAction a;
        a.frame = frame;
        a.kind = kind;
        out.push_back(a);
    };

    if (name == "down") pointer(T::PointerDown);
    else if (name == "move") pointer(T::PointerMove);
    else if (name == "up") pointer(T::PointerUp);
    else if (name == "touch-begin") touch(T::TouchBegin, true);
    else if (name == "touch-move") touch(T::TouchMove, true);
    else if (name == "touch-end") touch(T::TouchEnd, false);
    else if (name == "key-down") key(T::KeyDown, frame);
    else if (name == "key-up") key(T::KeyUp, frame);
    else if (name == "key") {
        key(T::KeyDown, frame);
        // "5 key 13" presses key 13 in frame 5 and releases it in frame 6.
        key(T::KeyUp, frame + 1);
    }
    else if (name == "wheel") {
        ScriptAction a = inputAction(frame, T::Wheel);
        a.input.wheelX = parseCoordinate(args[0]);
        a.input.wheelY = parseCoordinate(args[1]);
        out.push_back(a);
    }
    else if (name == "deactivate") plain(ScriptAction::Kind::Deactivate);
    else if (name == "activate") plain(ScriptAction::Kind::Activate);
    else if (name == "close") plain(ScriptAction::Kind::Close);
    else if (name == "lose-context") plain(ScriptAction::Kind::LoseContext);
    else if (name == "resize") {
        ScriptAction a;
        a.frame = frame;
        a.kind = ScriptAction::Kind::Resize;
        a.width = static_cast<int>(parseInteger(args[0], 1, MAX_SCREEN_SIDE, "width"));
        a.height = static_cast<int>(parseInteger(args[1], 1, MAX_SCREEN_SIDE, "height"));
        // Each side has passed its own limits by now; this checks the two together, before the
        // action is added.
        if (std::string problem = screenSizeProblem(a.width, a.height); !problem.empty()) throw LineError(problem);
        out.push_back(a);
    }
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the one in an
    // editor.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A comment may also follow an event: "3 close # done" is read as "3 close".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.empty()) continue;
        try {
            parseLine(fields, script.actions_);
        } catch (const LineError& e) {
            throw std::invalid_argument("input script line " + std::to_string(number) + ": " + e.what());
        }
    }
    // Lines may stand in any order, and `key` appends a later frame ahead of the lines after it.
    // "5 key 13" followed by "5 down 1 2" gives the press, the pointer and then the release in
    // frame 6. Stability keeps actions of the same frame in the order they were written.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return script;
}

// Returns the line without a line break. `key` is never produced; a press and its release come out
// as separate key-down and key-up lines.
std::string InputScript::format(const ScriptAction& action) {
    // Shortest decimal forms that read back as the same numbers.
    auto number = [](double value) {
        char text[32];
        // to_chars ignores the locale and writes no terminating zero, hence the string built from
        // both ends. 12.5 gives "12.5" and 3.0 gives "3"; the shortest form of any double fits in
        // 32 characters.
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    };
    std::string line = std::to_string(action.frame) + ' ';
    const InputEvent& e = action.input;
    auto at = [&](const char* name) { return line + name + ' ' + number(e.x) + ' ' + number(e.y); };
    using T = InputEvent::Type;
    // Every kind but Input is complete after this switch; Input goes on to the switch over the
    // event type.
    switch (action.kind) {
    case ScriptAction::Kind::Deactivate: return line + "deactivate";
    case ScriptAction::Kind::Activate: return line + "activate";
    case ScriptAction::Kind::Close: return line + "close";
    case ScriptAction::Kind::LoseContext: return line + "lose-context";
    case ScriptAction::Kind::Resize: return line + "resize " + std::to_string(action.width) + ' ' + std::to_string(action.height);
    case ScriptAction::Kind::Input: break;
    }
    switch (e.type) {
    case T::PointerDown: return at("down");
    case T::PointerMove: return at("move");
    case T::PointerUp: return at("up");
    case T::TouchBegin: return line + "touch-begin " + std::to_string(e.touchId) + ' ' + number(e.x) + ' ' + number(e.y);
    case T::TouchMove: return line + "touch-move " + std::to_string(e.touchId) + ' ' + number(e.x) + ' ' + number(e.y);
    case T::TouchEnd: return line + "touch-end " + std::to_string(e.touchId);
    case T::KeyDown: return line + "key-down " + std::to_string(e.key);
    case T::KeyUp: return line + "key-up " + std::to_string(e.key);
    case T::Wheel: return line + "wheel " + number(e.wheelX) + ' ' + number(e.wheelY);
    }
    return line;
}

// An unreadable file and a bad line both throw std::invalid_argument, while an empty file gives a
// script without actions.
InputScript InputScript::load(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text)) throw std::invalid_argument("cannot read input script " + path);
    return parse(text);
}

}  // namespace platform
