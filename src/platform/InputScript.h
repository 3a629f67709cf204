#pragma once
// The input script of headless runs.
//
// One event per line: `FRAME EVENT ARGS...`, fields separated by spaces or tabs.
// FRAME is the display frame the event is delivered in, counted from 1; lines need not be
// in frame order, and events of one frame are delivered in the order of their lines.
// Everything after `#` is a comment; blank lines are ignored.
//
//   down X Y             pointer (mouse) pressed at X, Y
//   move X Y             pointer moved to X, Y
//   up X Y               pointer released at X, Y
//   touch-begin ID X Y   touch point ID put down at X, Y
//   touch-move ID X Y    touch point ID moved to X, Y
//   touch-end ID         touch point ID lifted, where it last was
//   key-down CODE        key pressed (system key codes: 13 Enter, 27 Escape, 37-40 arrows,
//   key-up CODE          key released   65-90 letters, 16777238 the device back key, ...)
//   key CODE             key pressed in this frame and released in the next
//   wheel DX DY          mouse wheel turned DX notches to the right, DY away from the player
//   deactivate           the application goes to the background
//   activate             the application comes back
//   resize W H           the screen becomes W x H pixels
//   close                the window is closed
//   lose-context         the GPU context is lost
//
// X and Y are device pixels of the `--size` screen (fractions allowed); ID and CODE are integers.
//
//   # tap the middle of a 1280x720 screen, then press Escape
//   10 down 640 360
//   12 up 640 360
//   30 key 27

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

struct ScriptAction {
    enum class Kind { Input, Deactivate, Activate, Resize, Close, LoseContext };
    long frame = 1;
    Kind kind = Kind::Input;
    InputEvent input;  // Kind::Input; a touch end carries no position, the host fills it in
    int width = 0;     // Kind::Resize
    int height = 0;
};

class InputScript {
public:
    // Throws std::invalid_argument naming the line of the first error.
    static InputScript parse(const std::string& text);
    // Throws std::invalid_argument when the file cannot be read or parsed.
    static InputScript load(const std::string& path);
    // The script line that parses back to the action (a touch end without its position).
    static std::string format(const ScriptAction& action);

    // Ordered by frame, then by line.
    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;
};

}  // namespace platform
