#pragma once
// SDL's pointer, finger, wheel, key and focus events as the engine's input, the same way for every host on SDL
// (the desktop's window and the page's canvas): window coordinates scaled to the drawable's pixels and brought
// into the letterboxed picture, touch ids handed out as phones do, the wheel only over the picture, the
// fullscreen keys kept from the game, and the hand cursor over buttons.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/LetterboxInput.h"
#include "platform/Platform.h"

namespace platform {

class SdlEventTranslator {
public:
    enum class Outcome {
        // Not an event of input or focus: the host's own.
        Other,
        Handled,
        // The window gained or lost the focus; focused() tells which.
        FocusChanged,
    };

    // `deliver` gets each event for the game; `toggleFullscreen` runs on F11 and Alt+Enter, which the game never
    // sees (none where the page toggles full screen in the key's own handler, as browsers want a gesture for it).
    // Positions go through `input`, the host's letterbox.
    SdlEventTranslator(LetterboxInput& input, std::function<void(const InputEvent&)> deliver,
                       std::function<void()> toggleFullscreen);
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    Outcome handle(const SDL_Event& event);

    // The window's size in SDL's coordinates and its drawable's in pixels, which the picture is laid out in.
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    bool focused() const { return focused_; }
    // The paused game shows the hand everywhere; a button shows it while the pointer is over the picture.
    void setHandCursor(bool hand);
    void setPointerOverButton(bool over);

private:
    void pointer(InputEvent::Type type, int x, int y);
    void wheel(const SDL_MouseWheelEvent& event);
    void finger(const SDL_TouchFingerEvent& event);
    void key(const SDL_KeyboardEvent& event, bool down);
    void showCursor();

    LetterboxInput& input_;
    std::function<void(const InputEvent&)> deliver_;
    std::function<void()> toggleFullscreen_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool focused_ = true;
    std::map<SDL_FingerID, int32_t> fingers_;
    std::set<SDL_Keycode> swallowedKeys_;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    bool pausedHand_ = false;
    bool overButton_ = false;
    bool pointerInPicture_ = false;
};

}  // namespace platform
