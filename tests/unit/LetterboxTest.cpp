#include "platform/Letterbox.h"
#include "platform/LetterboxInput.h"
#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::InputEvent;
using platform::Letterbox;
using platform::LetterboxInput;
using platform::WindowPlacement;

TEST(LetterboxTest, ThePictureKeepsTheDesignsProportionsCentredOrFillsWhenStretched) {
    struct Case {
        int w, h;
        bool stretch;
        int x, y, width, height;
    };
    const Case cases[] = {
        {1230, 720, false, 0, 0, 1230, 720},   // the default window: no bars
        {1280, 720, false, 25, 0, 1230, 720},  // wider: bars left and right
        {1280, 800, false, 0, 25, 1280, 749},  // taller: bars above and below
        {1024, 768, false, 0, 84, 1024, 599},
        {820, 480, false, 0, 0, 820, 480},
        {1024, 768, true, 0, 0, 1024, 768},
        {1, 1000, false, 0, 499, 1, 1},        // never an empty picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.stretch ? " stretched" : ""));
        const Letterbox box = Letterbox::fit(c.w, c.h, c.stretch);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        // The bars and the picture cover the surface exactly once.
        long covered = static_cast<long>(box.width) * box.height;
        for (const platform::ColorRect& bar : box.bars()) {
            EXPECT_EQ(bar.rgb, Letterbox::BAR_COLOR);
            covered += static_cast<long>(bar.w) * bar.h;
        }
        EXPECT_EQ(covered, static_cast<long>(c.w) * c.h);
    }
}

TEST(LetterboxTest, PressesInTheBarsAreDroppedAndDragsOutOfThePictureAreClamped) {
    LetterboxInput input;
    input.setLetterbox(Letterbox::fit(1024, 768, false));  // picture 1024 x 599 at y 84
    using T = InputEvent::Type;
    struct Step {
        T type;
        double x, y;
        int32_t touch;
        bool delivered;
        double px, py;  // position in the picture when delivered
    };
    const Step steps[] = {
        {T::PointerMove, 512, 40, 0, true, 512, 0},      // hovering over the top bar: clamped
        {T::PointerDown, 100, 50, 0, false, 0, 0},       // a press in the bar is dropped,
        {T::PointerMove, 100, 200, 0, true, 100, 116},   // moves still arrive,
        {T::PointerUp, 100, 200, 0, false, 0, 0},        // and its release is dropped too
        {T::PointerDown, 300, 384, 0, true, 300, 300},   // a press in the picture,
        {T::PointerMove, 300, 760, 0, true, 300, 598},   // dragged into the bottom bar,
        {T::PointerUp, 1100, 760, 0, true, 1023, 598},   // ends at the picture's edge
        {T::TouchBegin, 10, 700, 3, false, 0, 0},        // a touch in the bottom bar: all of it dropped
        {T::TouchMove, 10, 400, 3, false, 0, 0},
        {T::TouchEnd, 10, 400, 3, false, 0, 0},
        {T::TouchBegin, 10, 400, 3, true, 10, 316},      // the same id again, in the picture
        {T::TouchEnd, 10, 0, 3, true, 10, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        InputEvent event;
        event.type = s.type;
        event.x = s.x;
        event.y = s.y;
        event.touchId = s.touch;
        ASSERT_EQ(input.map(event), s.delivered);
        if (!s.delivered) continue;
        EXPECT_DOUBLE_EQ(event.x, s.px);
        EXPECT_DOUBLE_EQ(event.y, s.py);
    }
    InputEvent key;
    key.type = T::KeyDown;
    key.key = 13;
    EXPECT_TRUE(input.map(key));
}

TEST(LetterboxTest, AWindowThatDoesNotFitTheUsableAreaShrinksWithItsProportionsAndItsFrame) {
    const WindowPlacement::Area usable{0, 28, 1366, 740};  // a 1366 x 768 display under a 28-pixel panel
    const WindowPlacement::Frame frame{30, 2, 2, 2};
    struct Case {
        const char* what;
        int w, h;
        WindowPlacement::Frame frame;
        bool shrunk;
        WindowPlacement::Area window;
    };
    const Case cases[] = {
        {"fits", 820, 480, frame, false, {273, 172, 820, 480}},
        {"the default is too tall with its title bar", 1230, 720, frame, true, {78, 58, 1209, 708}},
        {"without a frame it just fits in height", 1230, 720, {}, false, {68, 38, 1230, 720}},
        {"far too large", 4000, 3000, frame, true, {211, 58, 944, 708}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement p = WindowPlacement::place(c.w, c.h, usable, c.frame);
        EXPECT_EQ(p.shrunk, c.shrunk);
        EXPECT_EQ(p.window.x, c.window.x);
        EXPECT_EQ(p.window.y, c.window.y);
        EXPECT_EQ(p.window.width, c.window.width);
        EXPECT_EQ(p.window.height, c.window.height);
        // The window and its frame stay inside the usable area.
        EXPECT_GE(p.window.x - c.frame.left, usable.x);
        EXPECT_GE(p.window.y - c.frame.top, usable.y);
        EXPECT_LE(p.window.x + p.window.width + c.frame.right, usable.x + usable.width);
        EXPECT_LE(p.window.y + p.window.height + c.frame.bottom, usable.y + usable.height);
    }
}
