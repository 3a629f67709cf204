// SDL's events as the game's input, shared by the desktop's window and the page's canvas.

#include "platform/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <vector>

using platform::InputEvent;
using platform::SdlEventTranslator;
using Outcome = SdlEventTranslator::Outcome;

namespace {

// A window of 400 x 300 whose drawable has twice its pixels, with the design's picture letterboxed inside it.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    SdlEventTranslatorTest()
        : events(
              input, [this](const InputEvent& event) { delivered.push_back(event); }, [this] { ++toggles; }) {
        // The box is worked out in drawable pixels, not window units, and the same one goes to the
        // input, so tests can derive expected positions from it.
        box = platform::Letterbox::fit(800, 600, false);
        input.setLetterbox(box);
        events.setSizes(400, 300, 800, 600);
    }

    // Sends a mouse event at window coordinates. Motion and button events keep their position in
    // different members of SDL's event union, so the type decides which one is filled; button has
    // no effect on a motion.
    Outcome mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        return events.handle(event);
    }
    // SDL gives touch positions as fractions from 0 to 1, so the default is the centre of the
    // window.
    void finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.5f) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        events.handle(event);
    }
    void key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        events.handle(event);
    }
    // Only the precise amount is filled in; the whole-number y stays 0, so a translator reading
    // that one would deliver no turn.
    void wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = y;
        event.wheel.direction = direction;
        events.handle(event);
    }

    platform::LetterboxInput input;
    platform::Letterbox box;
    std::vector<InputEvent> delivered;
    int toggles = 0;
    // Declared last because it is built from input and from callbacks that write to delivered and
    // toggles, and members are constructed in the order of their declaration.
    SdlEventTranslator events;
};

TEST_F(SdlEventTranslatorTest, PointerPositionsAreDrawablePixelsInThePicture) {
    EXPECT_EQ(mouse(SDL_MOUSEBUTTONDOWN, 200, 150), Outcome::Handled);
    // The right button is reported as handled although nothing is delivered for it, so Handled
    // does not imply an event for the game.
    EXPECT_EQ(mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_BUTTON_RIGHT), Outcome::Handled);
    mouse(SDL_MOUSEBUTTONUP, 200, 150);
    ASSERT_EQ(delivered.size(), 2u) << "the right button is not the pointer";
    EXPECT_EQ(delivered[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(delivered[1].type, InputEvent::Type::PointerUp);
    // The window's centre is the drawable's, and that is the picture's.
    EXPECT_DOUBLE_EQ(delivered[0].x, 400 - box.x);
    // Window y 150 is doubled to 300 drawable pixels, then counted from the top edge of the
    // picture.
    EXPECT_DOUBLE_EQ(delivered[0].y, 300 - box.y);
}

TEST_F(SdlEventTranslatorTest, TouchesTakeTheSmallestFreeIdAndUnknownFingersAreIgnored) {
    finger(SDL_FINGERDOWN, 70);
    finger(SDL_FINGERDOWN, 71);
    finger(SDL_FINGERUP, 70);
    finger(SDL_FINGERMOTION, 99);
    // Fingers 70 and 71 took IDs 0 and 1. Lifting 70 freed 0, so 72 gets 0 again while 71 keeps
    // its 1; finger 99 never went down and leaves no event.
    finger(SDL_FINGERDOWN, 72);
    finger(SDL_FINGERMOTION, 71);
    using T = InputEvent::Type;
    const std::vector<std::pair<T, int>> expected = {
        {T::TouchBegin, 0}, {T::TouchBegin, 1}, {T::TouchEnd, 0}, {T::TouchBegin, 0}, {T::TouchMove, 1}};
    ASSERT_EQ(delivered.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(delivered[i].type, expected[i].first) << i;
        EXPECT_EQ(delivered[i].touchId, expected[i].second) << i;
    }
}

TEST_F(SdlEventTranslatorTest, FullscreenKeysToggleAndNeverReachTheGame) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        Uint16 mod;
        int toggles;
        // Counts the press, its repeat and the release together: Enter gives 2 because the repeat
        // is not delivered.
        int events;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, 1, 0},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, 1, 0},
        {"Enter", SDLK_RETURN, KMOD_NONE, 0, 2},
        {"a key the game has no code for", SDLK_F5, KMOD_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        delivered.clear();
        toggles = 0;
        key(SDL_KEYDOWN, c.sym, c.mod);
        key(SDL_KEYDOWN, c.sym, c.mod, true);
        // The release comes without the modifier, as when Alt is let go before Enter. It must
        // still stay away from the game, so the release's own modifiers cannot decide; the press
        // has to be remembered.
        key(SDL_KEYUP, c.sym);
        EXPECT_EQ(toggles, c.toggles) << c.name;
        EXPECT_EQ(static_cast<int>(delivered.size()), c.events) << c.name;
    }
    // Holds because the last entry of the table delivers nothing; the indexes below count from an
    // empty list.
    ASSERT_EQ(delivered.size(), 0u);
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(delivered[1].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(delivered[0].key, 13);
}

TEST_F(SdlEventTranslatorTest, TheWheelTurnsOnlyOverThePicture) {
    wheel(1);
    EXPECT_TRUE(delivered.empty()) << "no pointer has been over the picture yet";
    mouse(SDL_MOUSEMOTION, 200, 150);
    // The motion is itself delivered, so it is dropped before the wheel events are counted.
    delivered.clear();
    wheel(2);
    // A flipped wheel reports its amount with the opposite sign, so 2 has to arrive as -2.
    wheel(2, SDL_MOUSEWHEEL_FLIPPED);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_DOUBLE_EQ(delivered[0].wheelY, 2);
    EXPECT_DOUBLE_EQ(delivered[1].wheelY, -2);

    // The last known position is still over the picture; only this event tells the translator that
    // the pointer is no longer there.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    EXPECT_EQ(events.handle(leave), Outcome::Handled);
    wheel(1);
    EXPECT_EQ(delivered.size(), 2u) << "the pointer left the window";
}

TEST_F(SdlEventTranslatorTest, FocusIsTheTranslatorsAndOtherWindowEventsTheHosts) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(events.handle(event), Outcome::FocusChanged);
    // The new state can already be read when the call returns FocusChanged.
    EXPECT_FALSE(events.focused());
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(events.handle(event), Outcome::FocusChanged);
    EXPECT_TRUE(events.focused());
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Other means the translator took no charge of the event, so a caller has to deal with size
    // changes and quitting itself.
    EXPECT_EQ(events.handle(event), Outcome::Other);
    event.type = SDL_QUIT;
    EXPECT_EQ(events.handle(event), Outcome::Other);
}

}  // namespace
