/*
 * Passes host events on to the game and writes the replayable ones to a file as script lines. Each
 * handler stamps its action with the current frame, writes it and only then calls the game, so the
 * line that led to a crash is already in the file. The header must come first and is written once,
 * by whichever recorded event or display frame arrives first.
 */
#include "platform/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/InputScript.h"

namespace platform {

InputRecorder::InputRecorder(HostListener& game, const LetterboxInput& input, const Options& options)
    : game_(game), input_(input), options_(options) {
    // Mode "w" empties an existing file.
    file_ = std::fopen(options.recordPath.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot write " + options.recordPath + ": " + std::strerror(errno));
}

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

// The size is the surface's once the host knows it; a window may have come out smaller than asked for.
void InputRecorder::writeHeader() {
    if (headerWritten_) return;
    headerWritten_ = true;
    const Letterbox& box = input_.letterbox();
    surfaceWidth_ = box.surfaceWidth > 0 ? box.surfaceWidth : options_.width;
    surfaceHeight_ = box.surfaceHeight > 0 ? box.surfaceHeight : options_.height;
    char frameMs[32];
    // Seventeen significant digits are enough for a double to read back unchanged; 0.1 becomes
    // 0.10000000000000001.
    std::snprintf(frameMs, sizeof frameMs, "%.17g", options_.frameMs);
    std::fprintf(file_, "# recorded input; replay with:\n# pinata-pummel --headless --seed %llu --size %dx%d%s%s%s --input FILE\n",
                 options_.seed, surfaceWidth_, surfaceHeight_, options_.headless ? " --frame-ms " : "",
                 options_.headless ? frameMs : "", options_.stretch ? " --stretch" : "");
    std::fflush(file_);
}

void InputRecorder::write(const ScriptAction& action) {
    writeHeader();
    std::fprintf(file_, "%s\n", InputScript::format(action).c_str());
    std::fflush(file_);
}

void InputRecorder::onDisplayFrame() {
    // Called here as well, so a session without input still leaves a script with its replay line.
    writeHeader();
    game_.onDisplayFrame();
    ++frame_;
}

void InputRecorder::onActivate() {
    ScriptAction action;
    action.frame = frame_;
    action.kind = ScriptAction::Kind::Activate;
    write(action);
    game_.onActivate();
}

void InputRecorder::onDeactivate() {
    ScriptAction action;
    action.frame = frame_;
    action.kind = ScriptAction::Kind::Deactivate;
    write(action);
    game_.onDeactivate();
}

void InputRecorder::onInput(const InputEvent& event) {
    ScriptAction action;
    action.frame = frame_;
    action.input = event;
    using T = InputEvent::Type;
    // Keys and the wheel carry no position to shift. With a letterbox offset of 50, a pointer at x
    // 100 is written as 150, while the game still gets 100.
    if (event.type != T::KeyDown && event.type != T::KeyUp && event.type != T::Wheel) {
        action.input.x += input_.letterbox().x;
        action.input.y += input_.letterbox().y;
    }
    write(action);
    game_.onInput(event);
}

// A resize to the size the script starts at (the host's first report) is no change.
void InputRecorder::onResize(int width, int height) {
    const Letterbox& box = input_.letterbox();
    // Must be read before writeHeader, which sets the flag and takes the current surface size as
    // the script's starting size.
    const bool first = !headerWritten_;
    writeHeader();
    // Compares surface sizes, not the width and height passed on to the game. After a start at
    // 820x480, a change to 1640x960 is written once, and a repeated report of the same size adds
    // nothing.
    if (!first && (box.surfaceWidth != surfaceWidth_ || box.surfaceHeight != surfaceHeight_)) {
        surfaceWidth_ = box.surfaceWidth;
        surfaceHeight_ = box.surfaceHeight;
        ScriptAction action;
        action.frame = frame_;
        action.kind = ScriptAction::Kind::Resize;
        action.width = surfaceWidth_;
        action.height = surfaceHeight_;
        write(action);
    }
    game_.onResize(width, height);
}

void InputRecorder::onCloseRequest() {
    ScriptAction action;
    action.frame = frame_;
    action.kind = ScriptAction::Kind::Close;
    write(action);
    game_.onCloseRequest();
}

}  // namespace platform
