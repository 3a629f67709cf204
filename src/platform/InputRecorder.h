#pragma once
// Writes what a host hands the game as an input script (--record FILE), so that a session in a window or a
// headless run replays headless with --input. It stands between the host and the game: every display frame,
// pointer, touch, key and wheel event, activation, resize and close passes through it on the way in.
//
// Frames are counted as the headless host counts them: the events before the k-th display frame are written
// with frame k. Positions are surface pixels again (the host's letterbox offset added back), so the script
// reads like one written by hand for the same --size. Each line is flushed as it is written; the script's
// first lines, comments, name the seed, the size and the frame length to replay it with.

#include <cstdio>
#include <string>

#include "platform/LetterboxInput.h"
#include "platform/Options.h"
#include "platform/Platform.h"

namespace platform {

struct ScriptAction;

class InputRecorder : public HostListener {
public:
    // Throws std::runtime_error when the file cannot be opened for writing.
    InputRecorder(HostListener& game, const LetterboxInput& input, const Options& options);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void onStart() override { game_.onStart(); }
    void onDisplayFrame() override;
    void onActivate() override;
    void onDeactivate() override;
    void onInput(const InputEvent& event) override;
    void onContextCreated() override { game_.onContextCreated(); }
    void onContextError(const std::string& text) override { game_.onContextError(text); }
    void onResize(int width, int height) override;
    void onCloseRequest() override;
    void onExpose() override { game_.onExpose(); }

private:
    void write(const ScriptAction& action);
    void writeHeader();

    HostListener& game_;
    const LetterboxInput& input_;
    Options options_;
    std::FILE* file_ = nullptr;
    long frame_ = 1;
    bool headerWritten_ = false;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
};

}  // namespace platform
