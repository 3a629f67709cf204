#pragma once
// A sprite that reacts to the pointer and to one hot key. The buttons updated in a tick form the list
// that the next input events test, the one drawn last first, so hit testing follows the draw order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"

namespace engine {

class MTextField;

namespace system {
class TouchPoint;
}

class MButton : public MSprite {
public:
    static constexpr system::Rect DEFAULT_RECT{-70, -26, 140, 52};
    // A release closer than this to the press, in x and in y, is a click.
    static constexpr double CLICK_DISTANCE = 36;
    static constexpr double PRESSED_SCALE = 0.94;
    static constexpr const char* ESC_RESERVED_ERROR = "Esc key reserved to close current scene (back) button";

    MButton();
    ~MButton() override;
    MButton(const MButton&) = delete;
    MButton& operator=(const MButton&) = delete;

    // ---- data fields
    //
    // On reuse rect, onClick and clickCallback go back to their defaults and the slots and the wobble are
    // cleared; the other fields come from the template or keep the values they had.

    // Call path run on a click, with the button as "this".
    std::string onClick;
    // Named slot for the child "label"; code sets captions through it.
    MTextField* label = nullptr;
    // Hit area in the parent's units, relative to the button's position.
    system::Rect rect = DEFAULT_RECT;
    // Free for the game: levels, page numbers.
    int32_t tag = 0;
    bool enabled = true;
    // Key code that clicks the button; 0 for none.
    int32_t hotKey = 0;
    // Sound IDs; 0 plays nothing.
    int32_t clickSound = 0;
    int32_t overSound = 0;
    // Named slot for the child "tip", a tooltip faded in while hovered.
    MDisplayObject* tip = nullptr;

    system::TouchPoint* ownedTouch = nullptr;
    // Runs on a click, before the button's call path.
    std::function<void()> clickCallback;

    // ---- class-wide state

    // The button whose click is being run, so that click handlers can tell which one it was.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        MButton* clickedButton = nullptr;
        MButton* overedButton = nullptr;
        MButton* downedButton = nullptr;
        std::vector<MButton*> tickButtons_;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline MButton*& clickedButton = classState.clickedButton;
    static inline MButton*& overedButton = classState.overedButton;
    // Pressed and not yet released.
    static inline MButton*& downedButton = classState.downedButton;

    // ---- behaviour

    // Enabled and globally visible.
    bool isEnabled() const;
    // The pointer within rect, in the parent's space; never while a fader runs.
    bool isHit() const;
    // The same test at a design position other than the pointer's.
    bool isHitAt(double x, double y) const;
    virtual void onOver();
    virtual void onOut();
    virtual void onDown();
    // Clicks when the pointer is still near the press; the release itself is not hit tested.
    virtual void onUp();
    // Callback, call path, click sound; nothing while a fader runs.
    void executeOnClick();
    // Wobbles the button for 50 ticks.
    void highlight();
    void enable() { enabled = true; }
    void disable() { enabled = false; }
    // The code of the text's first character; Escape is refused, it belongs to the back action.
    void setHotKey(const std::string& text);

    void newPreConstruction() override;
    // Takes the scale the button was built with as its idle scale.
    void constructor() override;
    void update() override;
    void destructor() override;

    static void describe(system::ClassBuilder<MButton>& b);

    // ---- hooks of the scene stage

    static void clearAllButtonsList();
    // Entries of this tick's list.
    static size_t listedButtons() { return tickButtons_.size(); }
    static void onMouseDown();
    static void onMouseMove();
    static void onMouseUp();
    static void onKeyDown(int32_t code);
    // Every button loses its hover and press state.
    static void onSceneHide();
    static MButton* buttonUnderMouse();
    // The first button of the list hit at that design position, or none.
    static MButton* buttonAt(double x, double y);
    static void highlightAllButtons();

private:
    double highlightPhase_ = 0;
    // The idle look's scale; a press shrinks the button relative to it.
    double restScale_ = 1;

    // This tick's enabled buttons in update order; walked from the back, so the last drawn comes first.
    static inline std::vector<MButton*>& tickButtons_ = classState.tickButtons_;
    // Every button that exists, pooled ones included. Kept out of State: a button registers itself for its
    // whole life, and a reset must not forget one that still exists.
    static inline std::vector<MButton*> allButtons_;
};

inline MButton::State MButton::classState;

}  // namespace engine
