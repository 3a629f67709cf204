#pragma once
// Where a window of the asked size goes on a display: inside the display's usable area (without panels
// and docks) together with its frame, shrunk with its proportions kept when it does not fit, centred.

namespace platform {

struct WindowPlacement {
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The window manager's frame around the window's own area.
    struct Frame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };

    // The window's own area, frame not included.
    Area window;
    bool shrunk = false;

    static WindowPlacement place(int width, int height, const Area& usable, const Frame& frame);
};

}  // namespace platform
