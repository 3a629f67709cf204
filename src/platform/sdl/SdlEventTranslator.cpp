/*
 * Sorts each SDL event by kind, turns pointer, wheel, finger and key events into InputEvents and
 * hands them to the deliver callback. Pointer and finger positions become drawable pixels first,
 * then pass through the letterbox's map(), which can reject them. Whether the pointer is over the
 * picture is remembered from motion events and decides both wheel delivery and the button's hand
 * cursor. The host has to supply sizes through setSizes() before positions mean anything.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/SdlKeyMap.h"

namespace platform {

SdlEventTranslator::SdlEventTranslator(LetterboxInput& input, std::function<void(const InputEvent&)> deliver,
                                       std::function<void()> toggleFullscreen)
    : input_(input), deliver_(std::move(deliver)), toggleFullscreen_(std::move(toggleFullscreen)) {}

// SDL frees every cursor itself when its video ends; before that they are this object's to free.
SdlEventTranslator::~SdlEventTranslator() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
}

// The outcome says who deals with the event, not whether the game got it: a right click or a
// rejected position still counts as Handled.
SdlEventTranslator::Outcome SdlEventTranslator::handle(const SDL_Event& event) {
    using T = InputEvent::Type;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL's mouse copy of the first finger is kept: the primary touch also acts as the pointer,
        // so buttons and scenes answer taps as they answer clicks.
        if (event.button.button == SDL_BUTTON_LEFT) {
            pointer(event.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, event.button.x, event.button.y);
        }
        return Outcome::Handled;
    case SDL_MOUSEMOTION: pointer(T::PointerMove, event.motion.x, event.motion.y); return Outcome::Handled;
    case SDL_MOUSEWHEEL: wheel(event.wheel); return Outcome::Handled;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(event.tfinger); return Outcome::Handled;
    case SDL_KEYDOWN: key(event.key, true); return Outcome::Handled;
    case SDL_KEYUP: key(event.key, false); return Outcome::Handled;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return Outcome::FocusChanged;
        case SDL_WINDOWEVENT_LEAVE:
            // No motion arrives from outside the window, so without this the picture would still
            // count as hovered. A paused game keeps its hand.
            pointerInPicture_ = false;
            showCursor();
            return Outcome::Handled;
        default: return Outcome::Other;
        }
    default: return Outcome::Other;
    }
}

// Until this is called all sizes are 0: pointer positions stay unscaled and every finger lands at
// 0, 0.
void SdlEventTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

void SdlEventTranslator::setHandCursor(bool hand) {
    pausedHand_ = hand;
    showCursor();
}

void SdlEventTranslator::setPointerOverButton(bool over) {
    overButton_ = over;
    showCursor();
}

void SdlEventTranslator::showCursor() {
    const bool hand = pausedHand_ || (overButton_ && pointerInPicture_);
    // A reference to the member, so a cursor is created on first use and kept; a failed creation
    // is tried again at the next call.
    SDL_Cursor*& cursor = hand ? handCursor_ : arrowCursor_;
    if (!cursor) cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
}

void SdlEventTranslator::pointer(InputEvent::Type type, int x, int y) {
    InputEvent event;
    event.type = type;
    // With a window 1000 wide and a drawable 2000 wide, x = 300 becomes 600.
    event.x = windowWidth_ > 0 ? x * static_cast<double>(drawableWidth_) / windowWidth_ : x;
    event.y = windowHeight_ > 0 ? y * static_cast<double>(drawableHeight_) / windowHeight_ : y;
    if (type == InputEvent::Type::PointerMove) {
        // Tested in drawable pixels, before map() sees the event.
        pointerInPicture_ = input_.letterbox().contains(event.x, event.y);
        showCursor();
    }
    if (input_.map(event)) deliver_(event);
}

// Only while the pointer is over the picture, as a wheel turns what lies under it.
void SdlEventTranslator::wheel(const SDL_MouseWheelEvent& event) {
    if (!pointerInPicture_) return;
    InputEvent turn;
    turn.type = InputEvent::Type::Wheel;
    // SDL negates the amounts when the direction is flipped; this turns them back, so -1.5 becomes
    // 1.5.
    const double flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    turn.wheelX = event.preciseX * flip;
    turn.wheelY = event.preciseY * flip;
    deliver_(turn);
}

void SdlEventTranslator::finger(const SDL_TouchFingerEvent& finger) {
    InputEvent event;
    // SDL gives finger positions as fractions of the window, so 0.5 on a 2000-pixel drawable is
    // 1000.
    event.x = finger.x * drawableWidth_;
    event.y = finger.y * drawableHeight_;
    auto known = fingers_.find(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) {
        // Touch ids are the smallest ones free, as phones hand them out.
        int32_t id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        // With ids 0, 1 and 2 down, lifting 1 makes the next finger 1 again. The id is taken even
        // if map() then rejects the touch.
        fingers_[finger.fingerId] = id;
        event.type = InputEvent::Type::TouchBegin;
        event.touchId = id;
    } else {
        // A move or lift whose start was never seen has no id to report.
        if (known == fingers_.end()) return;
        event.touchId = known->second;
        event.type = finger.type == SDL_FINGERUP ? InputEvent::Type::TouchEnd : InputEvent::Type::TouchMove;
        if (finger.type == SDL_FINGERUP) fingers_.erase(known);
    }
    if (input_.map(event)) deliver_(event);
}

void SdlEventTranslator::key(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode sym = key.keysym.sym;
    if (down) {
        // Comes before the fullscreen check, so holding F11 toggles only once.
        if (key.repeat) return;
        if (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT))) {
            // Remembered so that the release is withheld too, even when Alt is let go before
            // Enter.
            swallowedKeys_.insert(sym);
            if (toggleFullscreen_) toggleFullscreen_();
            return;
        }
    } else if (swallowedKeys_.erase(sym)) {
        return;
    }
    const int code = SdlKeyMap::toKeyCode(sym);
    // Keys the map gives no code for are dropped.
    if (code == 0) return;
    InputEvent event;
    event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    event.key = code;
    deliver_(event);
}

}  // namespace platform
